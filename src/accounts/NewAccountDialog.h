#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace penvora {

class AccountSession;

// Asks for a new account's name, makes its file with the default rows,
// makes it the current account and opens its check setup. Ends with OK once
// an account was made.
class NewAccountDialog : public QDialog {
    Q_OBJECT
public:
    // Runs the check setup of the account just made current.
    using CheckSetupRunner = std::function<void(AccountSession&)>;

    explicit NewAccountDialog(AccountSession& session, QWidget* parent = nullptr);

    // By default the check setup window, owned by the application; tests
    // may put their own here.
    void setCheckSetupRunner(CheckSetupRunner runner) { runCheckSetup_ = std::move(runner); }

    QLineEdit* accountNameEdit() const { return accountNameEdit_; }
    QPushButton* addButton() const { return addButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

private:
    void addAccount();

    AccountSession& session_;
    CheckSetupRunner runCheckSetup_;
    QLineEdit* accountNameEdit_;
    QPushButton* addButton_;
    QPushButton* cancelButton_;
    QPushButton* okButton_;   // hidden under Add Account: ends the dialog with OK
};

} // namespace penvora
