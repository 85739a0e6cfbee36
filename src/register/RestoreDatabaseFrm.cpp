/*
 * A dialog that copies a chosen backup database into the program folder as a new account under the
 * file's own name. Button1Click runs its checks in order and stops at the first failure, showing a
 * message: a cancelled choice, a file in the program folder itself or one whose name is already
 * taken there, a name without ".db", a name the account rules refuse, and a source that
 * CopySourceProblem rejects. Only then does it copy the file. It does not make the copy the
 * current account; the text of Label2 points the user to the account menu for that.
 */
#include "register/RestoreDatabaseFrm.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "platform/ErrorBoundary.h"
#include "platform/FormWidgets.h"
#include "platform/Prompts.h"
#include "store/AccountFiles.h"
#include "store/DataModule.h"

namespace penvora {

TRestoreDatabaseFrm::TRestoreDatabaseFrm(TDataModule1& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("RestoreDatabaseFrm"));
    setWindowTitle(QStringLiteral("Restore Database "));
    setFixedSize(557, 391);

    Label1 = MakeLabel(QStringLiteral("Label1"),
                       QStringLiteral("If your backup database file is in USB disk, CD or other folder, you can use "
                                      "this  function to the copy it back to current application folder."),
                       QRect(24, 20, 509, 64), this);
    QFont heading(QStringLiteral("Times New Roman"));
    heading.setBold(true);
    heading.setPixelSize(15);
    Label1->setFont(heading);
    Label1->setWordWrap(true);

    Button1 = MakeButton(QStringLiteral("Button1"), QStringLiteral("Select backup database to be restored."),
                         QRect(24, 104, 509, 40), this);

    Label2 = MakeLabel(QStringLiteral("Label2"),
                       QStringLiteral("If you want to change current database to the restored database, please close  "
                                      "this dialog box and select from  ")
                           + QStringLiteral("\"Accounts\u2014>Select Account......\"") + QStringLiteral(" Menu."),
                       QRect(24, 176, 509, 80), this);
    Label2->setWordWrap(true);

    btnHelp = MakeButton(QStringLiteral("btnHelp"), QStringLiteral("Help"), QRect(24, 330, 110, 34), this);
    btnClose = MakeButton(QStringLiteral("btnClose"), QStringLiteral("Close"), QRect(423, 330, 110, 34), this);

    // Both clicks run inside Guarded, so a failure in them is reported by the error boundary
    // rather than leaving the slot.
    connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { Guarded([this] { btnHelpClick(); }); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    CentreOnScreen(this);
}

void TRestoreDatabaseFrm::Button1Click()
{
    Prompts::FileDialogSetup setup;
    setup.title = QStringLiteral("select file");
    setup.folder = dm_.ProgramFolder();
    setup.filter = QStringLiteral("Databases Format(*.db)");
    // Cancelling yields an empty name, and the method returns before any check.
    const QString chosen = WithDefaultExtension(prompts().OpenFile(setup), QStringLiteral("db"));
    if (chosen.isEmpty())
        return;

    const QFileInfo fi(chosen);
    const QString bare = fi.fileName();
    // Refuses when the file already lies in the program folder, or when a file of the same name is
    // there, so no existing account is overwritten.
    if (SameFile(fi.absolutePath(), dm_.ProgramFolder()) || FileExsits(dm_.ProgramFolder(), bare)) {
        prompts().ShowMessage(QStringLiteral("File ") + bare
                              + QStringLiteral(" exists in application folder, Please Change the backup")
                              + QStringLiteral("  file name and try agin."));
        return;
    }
    // The copy becomes an account under its file's name: that must be one.
    if (!bare.endsWith(QStringLiteral(".db"))) {
        prompts().ShowMessage(QStringLiteral("\"%1\" cannot be restored: an account file's name ends in \".db\".")
                                  .arg(bare));
        return;
    }
    // Strips the ".db", so "savings.db" is checked as the account name "savings".
    const QString nameProblem = AccountNameProblem(bare.left(bare.size() - 3));
    if (!nameProblem.isEmpty()) {
        prompts().ShowMessage(nameProblem);
        return;
    }
    // Nothing that is not an account reaches the program folder.
    const QString problem = CopySourceProblem(chosen);
    if (!problem.isEmpty()) {
        prompts().ShowMessage(problem + QStringLiteral("\n\nNothing was restored."));
        return;
    }

    // The destination is the program folder joined with the chosen file's bare name.
    CopyAccountFile(dm_, chosen, dm_.ProgramFolder() + QLatin1Char('/') + bare, false);
    prompts().ShowMessage(QStringLiteral("The database ") + bare + QStringLiteral(" has been")
                          + QStringLiteral(" successfully restored."));
}

void TRestoreDatabaseFrm::btnHelpClick()
{
    prompts().OpenUrl(QUrl(QString::fromLatin1(kBackupHelpUrl)));
}

} // namespace penvora
