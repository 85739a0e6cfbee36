/*
 * Shows the reminder the main window opens in place of closing, with three buttons each run under
 * runGuarded: copy the current account to a file the user picks, open the check-paper ordering
 * page, or end the program. Ending goes through endProgram, which calls a replaceable handler held
 * in a function-local static, so tests can record the end instead of leaving the event loop. A
 * successful backup closes the reminder with reject and leaves the program running; only Close
 * ends it.
 */
#include "accounts/BackupReminderDialog.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QUrl>

#include "platform/AppError.h"
#include "platform/ErrorBoundary.h"
#include "platform/Prompts.h"
#include "store/AccountCopy.h"
#include "store/AccountFiles.h"
#include "store/AccountSession.h"
#include "store/WebAddresses.h"
#include "store/WriteGuard.h"
#include "widgets/FormMakers.h"

namespace penvora {

namespace {

// One handler for the whole program, made on first use. It stays empty until setEndProgramHandler
// stores one, and storing an empty function brings back the default exit.
std::function<void()>& endProgramHandler()
{
    static std::function<void()> handler;
    return handler;
}

} // namespace

void endProgram()
{
    if (endProgramHandler()) {
        endProgramHandler()();
        return;
    }
    // Leaves every event loop at once; quit() would ask the windows to
    // close first, and the main window answers that with this reminder.
    QCoreApplication::exit(0);
}

void setEndProgramHandler(std::function<void()> handler)
{
    endProgramHandler() = std::move(handler);
}

BackupReminderDialog::BackupReminderDialog(AccountSession& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("backupFrm"));
    setWindowTitle(QStringLiteral("Backup reminder"));
    setFixedSize(371, 232);

    makeLabel(QStringLiteral("Label1"), QStringLiteral("Do you want to backup database?"), QRect(24, 18, 323, 24),
              this);
    backupButton_ = makeButton(QStringLiteral("Button1"), QStringLiteral("Backup databases now"),
                               QRect(48, 56, 275, 34), this);
    orderPaperButton_ = makeButton(QStringLiteral("Button2"), QStringLiteral("Order check paper"),
                                   QRect(48, 102, 275, 34), this);
    closeButton_ = makeButton(QStringLiteral("btnclose"), QStringLiteral("Close"), QRect(48, 170, 275, 34), this);

    connect(backupButton_, &QPushButton::clicked, this, [this] { runGuarded([this] { backUpCurrentAccount(); }); });
    connect(orderPaperButton_, &QPushButton::clicked, this, [this] { runGuarded([this] { orderCheckPaper(); }); });
    connect(closeButton_, &QPushButton::clicked, this, [this] { runGuarded([this] { closeAndEndProgram(); }); });
    centreOnScreen(this);
}

void BackupReminderDialog::backUpCurrentAccount()
{
    Prompts::FileDialogSetup setup;
    setup.folder = session_.programFolder();
    // The reminder proposes the name under the program's earlier name, as it
    // always has; the Accounts menu's backup proposes "PenvoraDB_bk".
    setup.fileName = backupFileName(QStringLiteral("ScrivoraDB_bk"), currentDate());
    setup.filter = QStringLiteral("DB Format(*.db)");
    // The reminder never replaces a file: no question of the dialog's own.
    setup.confirmOverwrite = false;
    // Unlike the Accounts menu's backup, no default extension is added: the target is used exactly
    // as the dialog returned it, and an empty one means the dialog was cancelled.
    const QString target = prompts().saveFile(setup);
    if (target.isEmpty())
        return;
    // The write guard's refusal is thrown as an AppError, so it and any AppError raised while
    // copying end in the same failure message, and the reminder stays open for another try.
    try {
        if (const QString problem = writeTargetProblem(session_, target, WrittenFile::AccountCopy);
            !problem.isEmpty())
            throw AppError(problem);
        // The last argument says whether the target already exists; the reminder passes false
        // because it asks no replace question of its own.
        copyAccountFile(session_, session_.currentAccountPath(), target, false);
    } catch (const AppError& e) {
        prompts().showMessage(QStringLiteral("Backup finished fail!\n\n") + e.message());
        return;
    }
    prompts().showMessage(QStringLiteral("Backup finished successfully!"));
    // Rejected, not accepted: a successful backup closes the reminder without ending the program.
    reject();
}

void BackupReminderDialog::orderCheckPaper()
{
    prompts().openUrl(QUrl(QString::fromLatin1(web::kOrderCheckPaper)));
}

void BackupReminderDialog::closeAndEndProgram()
{
    // The dialog is accepted before the program ends, so its result is set even when a test
    // handler stands in for the exit.
    accept();
    endProgram();
}

} // namespace penvora
