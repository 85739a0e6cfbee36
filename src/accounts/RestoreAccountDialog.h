#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace penvora {

class AccountSession;

// Copies a backup from elsewhere into the program folder as an account of
// its own; the current account stays.
class RestoreAccountDialog : public QDialog {
    Q_OBJECT
public:
    explicit RestoreAccountDialog(AccountSession& session, QWidget* parent = nullptr);

    QLabel* Label1;
    QPushButton* Button1;   // Select backup database to be restored.
    QLabel* Label2;
    QPushButton* btnClose;
    QPushButton* btnHelp;

    void Button1Click();
    void btnHelpClick();

private:
    AccountSession& session_;
};

} // namespace penvora
