#pragma once

#include <QDialog>
#include <functional>

class QPushButton;

namespace penvora {

class AccountSession;

// Ends the program without asking the main window again (its close only
// shows the reminder). Tests put a recorder in its place.
void endProgram();
void setEndProgramHandler(std::function<void()> handler);   // empty: the real one

// The reminder the main window shows instead of closing: back the current
// account up, order check paper, or end the program.
class BackupReminderDialog : public QDialog {
    Q_OBJECT
public:
    explicit BackupReminderDialog(AccountSession& session, QWidget* parent = nullptr);

    QPushButton* backupButton() const { return backupButton_; }
    QPushButton* orderPaperButton() const { return orderPaperButton_; }
    QPushButton* closeButton() const { return closeButton_; }

private:
    void backUpCurrentAccount();
    void orderCheckPaper();
    void closeAndEndProgram();

    AccountSession& session_;
    QPushButton* backupButton_;       // Backup databases now
    QPushButton* orderPaperButton_;   // Order check paper
    QPushButton* closeButton_;        // Close: ends the program
};

} // namespace penvora
