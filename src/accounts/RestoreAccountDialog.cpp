#include "accounts/RestoreAccountDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "platform/ErrorBoundary.h"
#include "widgets/FormMakers.h"
#include "platform/Prompts.h"
#include "store/AccountFiles.h"
#include "store/AccountSession.h"
#include "store/WebAddresses.h"

namespace penvora {

RestoreAccountDialog::RestoreAccountDialog(AccountSession& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("RestoreDatabaseFrm"));
    setWindowTitle(QStringLiteral("Restore Database "));
    setFixedSize(557, 391);

    Label1 = makeLabel(QStringLiteral("Label1"),
                       QStringLiteral("If your backup database file is in USB disk, CD or other folder, you can use "
                                      "this  function to the copy it back to current application folder."),
                       QRect(24, 20, 509, 64), this);
    QFont heading(QStringLiteral("Times New Roman"));
    heading.setBold(true);
    heading.setPixelSize(15);
    Label1->setFont(heading);
    Label1->setWordWrap(true);

    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("Select backup database to be restored."),
                         QRect(24, 104, 509, 40), this);

    Label2 = makeLabel(QStringLiteral("Label2"),
                       QStringLiteral("If you want to change current database to the restored database, please close  "
                                      "this dialog box and select from  ")
                           + QStringLiteral("\"Accounts\u2014>Select Account......\"") + QStringLiteral(" Menu."),
                       QRect(24, 176, 509, 80), this);
    Label2->setWordWrap(true);

    btnHelp = makeButton(QStringLiteral("btnHelp"), QStringLiteral("Help"), QRect(24, 330, 110, 34), this);
    btnClose = makeButton(QStringLiteral("btnClose"), QStringLiteral("Close"), QRect(423, 330, 110, 34), this);

    connect(Button1, &QPushButton::clicked, this, [this] { runGuarded([this] { Button1Click(); }); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { runGuarded([this] { btnHelpClick(); }); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    centreOnScreen(this);
}

void RestoreAccountDialog::Button1Click()
{
    Prompts::FileDialogSetup setup;
    setup.title = QStringLiteral("select file");
    setup.folder = session_.programFolder();
    setup.filter = QStringLiteral("Databases Format(*.db)");
    const QString chosen = withDefaultExtension(prompts().openFile(setup), QStringLiteral("db"));
    if (chosen.isEmpty())
        return;

    const QFileInfo fi(chosen);
    const QString bare = fi.fileName();
    if (sameFile(fi.absolutePath(), session_.programFolder()) || accountFileExists(session_.programFolder(), bare)) {
        prompts().showMessage(QStringLiteral("File ") + bare
                              + QStringLiteral(" exists in application folder, Please Change the backup")
                              + QStringLiteral("  file name and try agin."));
        return;
    }
    // The copy becomes an account under its file's name: that must be one.
    if (!bare.endsWith(QStringLiteral(".db"))) {
        prompts().showMessage(QStringLiteral("\"%1\" cannot be restored: an account file's name ends in \".db\".")
                                  .arg(bare));
        return;
    }
    const QString nameProblem = accountNameProblem(bare.left(bare.size() - 3));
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

    copyAccountFile(session_, chosen, session_.programFolder() + QLatin1Char('/') + bare, false);
    prompts().showMessage(QStringLiteral("The database ") + bare + QStringLiteral(" has been")
                          + QStringLiteral(" successfully restored."));
}

void RestoreAccountDialog::btnHelpClick()
{
    prompts().openUrl(QUrl(QString::fromLatin1(web::kBackupHelp)));
}

} // namespace penvora
