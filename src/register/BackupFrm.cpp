/*
 * Shows a backup reminder dialog and holds the application-wide exit hook. The backup button saves
 * a dated copy of the current account, refusing the account's own file and passing false as
 * CopyAccountFile's replace flag. The order button opens the paper order page. Close accepts the
 * dialog and then ends the program through TerminateApplication. TerminateApplication runs the
 * hook given to SetApplicationTerminator when one is set, otherwise it exits the Qt event loop.
 */
#include "register/BackupFrm.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "platform/DatabaseError.h"
#include "platform/ErrorBoundary.h"
#include "platform/FormWidgets.h"
#include "platform/Prompts.h"
#include "print/PrintBulk.h"
#include "store/AccountFiles.h"
#include "store/DataModule.h"

namespace penvora {

namespace {

std::function<void()>& terminator()
{
    // A function-local static, built on first use and empty until SetApplicationTerminator assigns
    // it.
    static std::function<void()> t;
    return t;
}

} // namespace

void TerminateApplication()
{
    // A set hook replaces the default exit completely; QCoreApplication::exit is not called
    // afterwards.
    if (terminator()) {
        terminator()();
        return;
    }
    // Leaves every event loop at once; quit() would ask the windows to
    // close first, and the main window answers that with this reminder.
    QCoreApplication::exit(0);
}

void SetApplicationTerminator(std::function<void()> t)
{
    terminator() = std::move(t);
}

TbackupFrm::TbackupFrm(TDataModule1& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("backupFrm"));
    setWindowTitle(QStringLiteral("Backup reminder"));
    setFixedSize(371, 232);

    Label1 = MakeLabel(QStringLiteral("Label1"), QStringLiteral("Do you want to backup database?"),
                       QRect(24, 18, 323, 24), this);
    Button1 = MakeButton(QStringLiteral("Button1"), QStringLiteral("Backup databases now"), QRect(48, 56, 275, 34),
                         this);
    Button2 = MakeButton(QStringLiteral("Button2"), QStringLiteral("Order check paper"), QRect(48, 102, 275, 34), this);
    btnclose = MakeButton(QStringLiteral("btnclose"), QStringLiteral("Close"), QRect(48, 170, 275, 34), this);

    // All three button handlers run through Guarded.
    connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Guarded([this] { Button2Click(); }); });
    connect(btnclose, &QPushButton::clicked, this, [this] { Guarded([this] { btncloseClick(); }); });
    CentreOnScreen(this);
}

void TbackupFrm::Button1Click()
{
    Prompts::FileDialogSetup setup;
    setup.folder = dm_.ProgramFolder();
    // This prefix differs from the one the account backup in AccountCopies proposes.
    setup.fileName = BackupFileName(QStringLiteral("ScrivoraDB_bk"), Today());
    setup.filter = QStringLiteral("DB Format(*.db)");
    // The reminder never replaces a file: no question of the dialog's own.
    setup.confirmOverwrite = false;
    const QString target = prompts().SaveFile(setup);
    if (target.isEmpty())
        return;
    try {
        // Checked inside the try, so this refusal and any AppError from the copy both end in the
        // one failure message, and the dialog stays open.
        if (SameFile(target, dm_.CurrentAccountPath()))
            throw AppError(QStringLiteral("\"%1\" is the current account's own file.").arg(target));
        CopyAccountFile(dm_, dm_.CurrentAccountPath(), target, false);
    } catch (const AppError& e) {
        prompts().ShowMessage(QStringLiteral("Backup finished fail!\n\n") + e.message());
        return;
    }
    prompts().ShowMessage(QStringLiteral("Backup finished successfully!"));
    // Success closes the reminder as rejected, so backing up does not end the program the way
    // Close does.
    reject();
}

void TbackupFrm::Button2Click()
{
    prompts().OpenUrl(QUrl(QString::fromLatin1(kOrderCheckPaperUrl)));
}

void TbackupFrm::btncloseClick()
{
    // The dialog is accepted before the program is terminated.
    accept();
    TerminateApplication();
}

} // namespace penvora
