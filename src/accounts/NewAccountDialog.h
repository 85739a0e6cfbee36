#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace penvora {

class AccountSession;

// Runs the check setup window for the account just made; the application
// owns that window. The new-account window calls this once the account is
// current.
void runCheckSetupForNewAccount(AccountSession& session);

// Asks for a new account's name, makes its file with the default rows,
// makes it the current account and opens its check setup. Ends with OK once
// an account was made.
class NewAccountDialog : public QDialog {
    Q_OBJECT
public:
    explicit NewAccountDialog(AccountSession& session, QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* EdtName;
    QPushButton* btnAdd;
    QPushButton* Button2;   // Cancel
    QPushButton* Button1;   // hidden under Add Account: ends the dialog with OK

    // What runs the check setup; tests may put their own here.
    std::function<void(AccountSession&)> checkSetup = runCheckSetupForNewAccount;

    void btnAddClick();

private:
    AccountSession& session_;
};

} // namespace penvora
