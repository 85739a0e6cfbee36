#include "accounts/RestoreAccountDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "platform/ErrorBoundary.h"
#include "platform/Prompts.h"
#include "store/AccountCopy.h"
#include "store/AccountFiles.h"
#include "store/AccountSession.h"
#include "store/WebAddresses.h"
#include "store/WriteGuard.h"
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
    const QString chosen = withDefaultExtension(prompts().openFile(setup), QStringLiteral("db"));
    if (chosen.isEmpty())
        return;

    const QFileInfo chosenInfo(chosen);
    const QString fileName = chosenInfo.fileName();
    if (sameFile(chosenInfo.absolutePath(), session_.programFolder())
        || accountFileExists(session_.programFolder(), fileName)) {
        prompts().showMessage(QStringLiteral("File ") + fileName
                              + QStringLiteral(" exists in application folder, Please Change the backup")
                              + QStringLiteral("  file name and try agin."));
        return;
    }
    // The copy becomes an account under its file's name: that must be one.
    if (!fileName.endsWith(QStringLiteral(".db"))) {
        prompts().showMessage(QStringLiteral("\"%1\" cannot be restored: an account file's name ends in \".db\".")
                                  .arg(fileName));
        return;
    }
    const QString nameProblem = accountNameProblem(fileName.left(fileName.size() - 3));
    if (!nameProblem.isEmpty()) {
        prompts().showMessage(nameProblem);
        return;
    }
    // Nothing that is not an account reaches the program folder.
    const QString problem = copySourceProblem(chosen);
    if (!problem.isEmpty()) {
        prompts().showMessage(problem + QStringLiteral("\n\nNothing was restored."));
        return;
    }

    const QString target = session_.programFolder() + QLatin1Char('/') + fileName;
    if (const QString refused = writeTargetProblem(session_, target, WrittenFile::AccountCopy); !refused.isEmpty()) {
        prompts().showMessage(QStringLiteral("Nothing was restored: ") + refused);
        return;
    }
    copyAccountFile(session_, chosen, target, false);
    prompts().showMessage(QStringLiteral("The database ") + fileName + QStringLiteral(" has been")
                          + QStringLiteral(" successfully restored."));
}

void RestoreAccountDialog::openBackupHelp()
{
    prompts().openUrl(QUrl(QString::fromLatin1(web::kBackupHelp)));
}

} // namespace penvora
