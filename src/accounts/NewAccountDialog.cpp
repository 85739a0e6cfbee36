/*
 * Takes an account name, checks it with newAccountProblem, creates the account's file, switches
 * the session to it, then runs the check setup through a replaceable runner. A hidden OK button
 * sits in the same place as Add Account; addAccount clicks it at the end, so the dialog always
 * closes through accept once an account exists.
 */
#include "accounts/NewAccountDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accounts/NewAccount.h"
#include "platform/ErrorBoundary.h"
#include "platform/Prompts.h"
#include "setup/CheckSetupDialog.h"
#include "store/AccountFiles.h"
#include "store/AccountSession.h"
#include "widgets/FormMakers.h"

namespace penvora {

namespace {

void openCheckSetupWindow(AccountSession& session)
{
    // Without a parent: the application owns it, not the new-account window.
    CheckSetupDialog setup(session, nullptr);
    setup.exec();
}

} // namespace

NewAccountDialog::NewAccountDialog(AccountSession& session, QWidget* parent)
    : QDialog(parent), session_(session), runCheckSetup_(openCheckSetupWindow)
{
    setObjectName(QStringLiteral("newAccountFrm"));
    setWindowTitle(QStringLiteral("Add New Account"));
    setFixedSize(378, 201);

    QLabel* nameLabel =
        makeLabel(QStringLiteral("Label1"), QStringLiteral("Account Name:"), QRect(24, 52, 100, 24), this);
    accountNameEdit_ = makeEdit(QStringLiteral("EdtName"), QRect(128, 50, 226, 26), this);
    labelFor(nameLabel, accountNameEdit_);

    okButton_ = makeButton(QStringLiteral("Button1"), QStringLiteral("OK"), QRect(64, 132, 120, 32), this);
    // Hidden, so the user only ever sees Add Account; the code clicks it once the account is made.
    okButton_->hide();
    addButton_ = makeButton(QStringLiteral("btnAdd"), QStringLiteral("Add Account"), QRect(64, 132, 120, 32), this);
    cancelButton_ = makeButton(QStringLiteral("Button2"), QStringLiteral("Cancel"), QRect(196, 132, 120, 32), this);

    connect(addButton_, &QPushButton::clicked, this, [this] { runGuarded([this] { addAccount(); }); });
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    centreOnScreen(this);
}

void NewAccountDialog::addAccount()
{
    // Outer blanks are cut before the check, so "  Home " is tested and created as "Home".
    const QString name = accountNameEdit_->text().trimmed();
    if (const std::optional<NewAccountProblem> problem = newAccountProblem(session_, name)) {
        prompts().showMessage(problem->message);
        if (problem->nameInUse)
            accountNameEdit_->clear();
        accountNameEdit_->setFocus();
        return;
    }
    // Order matters: the file is made before the switch, and the check setup runs after it so that
    // it edits the new account rather than the old one.
    createAccountFile(session_.accountPath(name));
    switchAccount(session_, name);
    runCheckSetup_(session_);
    // Whatever the check setup ended with, the account is there: OK.
    okButton_->click();
}

} // namespace penvora
