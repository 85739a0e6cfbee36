#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace penvora {

class AccountSession;

// Ends the program without asking the main window again (its close only
// shows the reminder). Tests put a recorder here.
void terminateApplication();
void setApplicationTerminator(std::function<void()> terminator);   // empty: the real one

// The reminder the main window shows instead of closing: back the current
// account up, order check paper, or end the program.
class BackupReminderDialog : public QDialog {
    Q_OBJECT
public:
    explicit BackupReminderDialog(AccountSession& session, QWidget* parent = nullptr);

    QLabel* Label1;
    QPushButton* Button1;    // Backup databases now
    QPushButton* Button2;    // Order check paper
    QPushButton* btnclose;   // Close: ends the program

    void Button1Click();
    void Button2Click();
    void btncloseClick();

private:
    AccountSession& session_;
};

} // namespace penvora
