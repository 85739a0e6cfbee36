#pragma once

#include <QDialog>

class QPushButton;

namespace penvora {

class AccountSession;

// Copies a backup from elsewhere into the program folder as an account of
// its own; the current account stays.
class RestoreAccountDialog : public QDialog {
    Q_OBJECT
public:
    explicit RestoreAccountDialog(AccountSession& session, QWidget* parent = nullptr);

    QPushButton* selectBackupButton() const { return selectBackupButton_; }
    QPushButton* helpButton() const { return helpButton_; }
    QPushButton* closeButton() const { return closeButton_; }

private:
    void restoreBackup();
    void openBackupHelp();

    AccountSession& session_;
    QPushButton* selectBackupButton_;   // Select backup database to be restored.
    QPushButton* helpButton_;
    QPushButton* closeButton_;
};

} // namespace penvora
