#include "accounts/BackupReminderDialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "platform/AppError.h"
#include "platform/ErrorBoundary.h"
#include "widgets/FormMakers.h"
#include "platform/Prompts.h"
#include "print/BlankChecks.h"
#include "store/AccountFiles.h"
#include "store/AccountSession.h"
#include "store/WebAddresses.h"

namespace penvora {

namespace {

std::function<void()>& terminator()
{
    static std::function<void()> t;
    return t;
}

} // namespace

void terminateApplication()
{
    if (terminator()) {
        terminator()();
        return;
    }
    // Leaves every event loop at once; quit() would ask the windows to
    // close first, and the main window answers that with this reminder.
    QCoreApplication::exit(0);
}

void setApplicationTerminator(std::function<void()> t)
{
    terminator() = std::move(t);
}

BackupReminderDialog::BackupReminderDialog(AccountSession& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("backupFrm"));
    setWindowTitle(QStringLiteral("Backup reminder"));
    setFixedSize(371, 232);

    Label1 = makeLabel(QStringLiteral("Label1"), QStringLiteral("Do you want to backup database?"),
                       QRect(24, 18, 323, 24), this);
    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("Backup databases now"), QRect(48, 56, 275, 34),
                         this);
    Button2 = makeButton(QStringLiteral("Button2"), QStringLiteral("Order check paper"), QRect(48, 102, 275, 34), this);
    btnclose = makeButton(QStringLiteral("btnclose"), QStringLiteral("Close"), QRect(48, 170, 275, 34), this);

    connect(Button1, &QPushButton::clicked, this, [this] { runGuarded([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { runGuarded([this] { Button2Click(); }); });
    connect(btnclose, &QPushButton::clicked, this, [this] { runGuarded([this] { btncloseClick(); }); });
    centreOnScreen(this);
}

void BackupReminderDialog::Button1Click()
{
    Prompts::FileDialogSetup setup;
    setup.folder = session_.programFolder();
    setup.fileName = backupFileName(QStringLiteral("ScrivoraDB_bk"), currentDate());
    setup.filter = QStringLiteral("DB Format(*.db)");
    // The reminder never replaces a file: no question of the dialog's own.
    setup.confirmOverwrite = false;
    const QString target = prompts().saveFile(setup);
    if (target.isEmpty())
        return;
    try {
        if (sameFile(target, session_.currentAccountPath()))
            throw AppError(QStringLiteral("\"%1\" is the current account's own file.").arg(target));
        copyAccountFile(session_, session_.currentAccountPath(), target, false);
    } catch (const AppError& e) {
        prompts().showMessage(QStringLiteral("Backup finished fail!\n\n") + e.message());
        return;
    }
    prompts().showMessage(QStringLiteral("Backup finished successfully!"));
    reject();
}

void BackupReminderDialog::Button2Click()
{
    prompts().openUrl(QUrl(QString::fromLatin1(web::kOrderCheckPaper)));
}

void BackupReminderDialog::btncloseClick()
{
    accept();
    terminateApplication();
}

} // namespace penvora
