#include "accounts/NewAccountDialog.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ErrorBoundary.h"
#include "widgets/FormMakers.h"
#include "platform/Prompts.h"
#include "setup/CheckSetupDialog.h"
#include "store/AccountFiles.h"
#include "store/AccountSession.h"

namespace penvora {

void runCheckSetupForNewAccount(AccountSession& session)
{
    // Without a parent: the application owns it, not this dialog.
    CheckSetupDialog form(session, nullptr);
    form.exec();
}

NewAccountDialog::NewAccountDialog(AccountSession& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("newAccountFrm"));
    setWindowTitle(QStringLiteral("Add New Account"));
    setFixedSize(378, 201);

    Label1 = makeLabel(QStringLiteral("Label1"), QStringLiteral("Account Name:"), QRect(24, 52, 100, 24), this);
    EdtName = makeEdit(QStringLiteral("EdtName"), QRect(128, 50, 226, 26), this);
    labelFor(Label1, EdtName);

    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("OK"), QRect(64, 132, 120, 32), this);
    Button1->hide();
    btnAdd = makeButton(QStringLiteral("btnAdd"), QStringLiteral("Add Account"), QRect(64, 132, 120, 32), this);
    Button2 = makeButton(QStringLiteral("Button2"), QStringLiteral("Cancel"), QRect(196, 132, 120, 32), this);

    connect(btnAdd, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAddClick(); }); });
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    centreOnScreen(this);
}

void NewAccountDialog::btnAddClick()
{
    const QString name = EdtName->text().trimmed();
    if (name.isEmpty()) {
        prompts().showMessage(QStringLiteral("Account is not blank."));
        EdtName->setFocus();
        return;
    }
    // Only a plain file name may become the account's file.
    const QString problem = accountNameProblem(name);
    if (!problem.isEmpty()) {
        prompts().showMessage(problem);
        EdtName->setFocus();
        return;
    }
    const QString path = session_.accountPath(name);
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        prompts().showMessage(QStringLiteral("The database for ") + name
                              + QStringLiteral(".db exists, Please open it for editing."));
        EdtName->clear();
        EdtName->setFocus();
        return;
    }
    session_.createAccountFile(path);
    switchAccount(session_, name);
    checkSetup(session_);
    // Whatever the check setup ended with, the account is there: OK.
    Button1->click();
}

} // namespace penvora
