/*
 * Copies a chosen backup file into the program folder as an account of its own; the current
 * account is not changed. restoreBackup asks for a file, lets restoreProblem refuse it, copies it
 * to the path restoredAccountPath gives, and reports the file name. Help opens the backup help
 * page through prompts.
 */
#include "accounts/RestoreAccountDialog.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "platform/ErrorBoundary.h"
#include "platform/Prompts.h"
#include "store/AccountCopy.h"
#include "store/AccountFiles.h"
#include "store/AccountRestore.h"
#include "store/AccountSession.h"
#include "store/WebAddresses.h"
#include "widgets/FormMakers.h"

namespace penvora {

RestoreAccountDialog::RestoreAccountDialog(AccountSession& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("RestoreDatabaseFrm"));
    setWindowTitle(QStringLiteral("Restore Database "));
    setFixedSize(557, 391);

    QLabel* intro =
        makeLabel(QStringLiteral("Label1"),
                  QStringLiteral("If your backup database file is in USB disk, CD or other folder, you can use "
                                 "this  function to the copy it back to current application folder."),
                  QRect(24, 20, 509, 64), this);
    // A bold 15-pixel heading font; word wrap lets the long text fill the label's 64-pixel height.
    QFont heading(QStringLiteral("Times New Roman"));
    heading.setBold(true);
    heading.setPixelSize(15);
    intro->setFont(heading);
    intro->setWordWrap(true);

    selectBackupButton_ = makeButton(QStringLiteral("Button1"),
                                     QStringLiteral("Select backup database to be restored."),
                                     QRect(24, 104, 509, 40), this);

    QLabel* afterwards =
        makeLabel(QStringLiteral("Label2"),
                  QStringLiteral("If you want to change current database to the restored database, please close  "
                                 "this dialog box and select from  ")
                      + QStringLiteral("\"Accounts\u2014>Select Account......\"") + QStringLiteral(" Menu."),
                  QRect(24, 176, 509, 80), this);
    afterwards->setWordWrap(true);

    helpButton_ = makeButton(QStringLiteral("btnHelp"), QStringLiteral("Help"), QRect(24, 330, 110, 34), this);
    closeButton_ = makeButton(QStringLiteral("btnClose"), QStringLiteral("Close"), QRect(423, 330, 110, 34), this);

    // Both actions run inside runGuarded, so an error they raise is reported there and does not
    // escape the slot.
    connect(selectBackupButton_, &QPushButton::clicked, this, [this] { runGuarded([this] { restoreBackup(); }); });
    connect(helpButton_, &QPushButton::clicked, this, [this] { runGuarded([this] { openBackupHelp(); }); });
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
    centreOnScreen(this);
}

void RestoreAccountDialog::restoreBackup()
{
    Prompts::FileDialogSetup setup;
    setup.title = QStringLiteral("select file");
    setup.folder = session_.programFolder();
    setup.filter = QStringLiteral("Databases Format(*.db)");
    // A name typed without an extension gets ".db". An empty result means the dialog was
    // cancelled, and nothing happens.
    const QString chosen = withDefaultExtension(prompts().openFile(setup), QStringLiteral("db"));
    if (chosen.isEmpty())
        return;

    // restoreProblem is asked before anything is copied, and its message is shown as it stands;
    // the dialog stays open for another choice.
    if (const QString problem = restoreProblem(session_, chosen); !problem.isEmpty()) {
        prompts().showMessage(problem);
        return;
    }
    // The message names the file as the user chose it, not the path it is copied to.
    const QString fileName = QFileInfo(chosen).fileName();
    // The source is the chosen file, not the current account; the last argument is false because
    // no replace question is asked here.
    copyAccountFile(session_, chosen, restoredAccountPath(session_, chosen), false);
    prompts().showMessage(QStringLiteral("The database ") + fileName + QStringLiteral(" has been")
                          + QStringLiteral(" successfully restored."));
}

void RestoreAccountDialog::openBackupHelp()
{
    prompts().openUrl(QUrl(QString::fromLatin1(web::kBackupHelp)));
}

} // namespace penvora
