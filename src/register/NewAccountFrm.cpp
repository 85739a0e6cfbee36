/*
 * A dialog that creates a new account file from a typed name and then takes the user into its
 * check setup. Add refuses an empty name, a name AccountNameProblem objects to, or a path already
 * in use. Otherwise it creates the file, switches to the account and runs the check setup. The
 * hidden OK button, placed under Add, is how the dialog closes with accept once the account
 * exists.
 */
#include "register/NewAccountFrm.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ErrorBoundary.h"
#include "platform/FormWidgets.h"
#include "platform/Prompts.h"
#include "register/ChkSetupFrm.h"
#include "store/AccountFiles.h"
#include "store/DataModule.h"

namespace penvora {

void RunCheckSetupForNewAccount(TDataModule1& dm)
{
    // Without a parent: the application owns it, not this dialog.
    TchkSetupFrm form(dm, nullptr);
    form.exec();
}

TnewAccountFrm::TnewAccountFrm(TDataModule1& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("newAccountFrm"));
    setWindowTitle(QStringLiteral("Add New Account"));
    setFixedSize(378, 201);

    Label1 = MakeLabel(QStringLiteral("Label1"), QStringLiteral("Account Name:"), QRect(24, 52, 100, 24), this);
    EdtName = MakeEdit(QStringLiteral("EdtName"), QRect(128, 50, 226, 26), this);
    LabelFor(Label1, EdtName);

    Button1 = MakeButton(QStringLiteral("Button1"), QStringLiteral("OK"), QRect(64, 132, 120, 32), this);
    // Kept hidden and clicked from code, so a successful add closes through the same accept
    // connection a visible OK would use.
    Button1->hide();
    btnAdd = MakeButton(QStringLiteral("btnAdd"), QStringLiteral("Add Account"), QRect(64, 132, 120, 32), this);
    Button2 = MakeButton(QStringLiteral("Button2"), QStringLiteral("Cancel"), QRect(196, 132, 120, 32), this);

    connect(btnAdd, &QPushButton::clicked, this, [this] { Guarded([this] { btnAddClick(); }); });
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    CentreOnScreen(this);
}

void TnewAccountFrm::btnAddClick()
{
    const QString name = EdtName->text().trimmed();
    if (name.isEmpty()) {
        prompts().ShowMessage(QStringLiteral("Account is not blank."));
        EdtName->setFocus();
        return;
    }
    // Only a plain file name may become the account's file.
    const QString problem = AccountNameProblem(name);
    if (!problem.isEmpty()) {
        prompts().ShowMessage(problem);
        EdtName->setFocus();
        return;
    }
    const QString path = dm_.AccountPath(name);
    // isSymLink catches a link whose target is missing, which exists alone would report as free.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        prompts().ShowMessage(QStringLiteral("The database for ") + name
                              + QStringLiteral(".db exists, Please open it for editing."));
        EdtName->clear();
        EdtName->setFocus();
        return;
    }
    // SwitchAccount and CheckSetup come only after the file is created, so both act on the new
    // account.
    dm_.CreateAccountFile(path);
    SwitchAccount(dm_, name);
    CheckSetup(dm_);
    // Whatever the check setup ended with, the account is there: OK.
    Button1->click();
}

} // namespace penvora
