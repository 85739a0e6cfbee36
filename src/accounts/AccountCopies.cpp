#include "accounts/AccountCopies.h"

#include <QFileInfo>

#include "platform/Prompts.h"
#include "store/AccountCopy.h"
#include "store/AccountFiles.h"
#include "store/AccountSession.h"
#include "store/WriteGuard.h"

namespace penvora {

bool saveCurrentAccountCopy(AccountSession& session, AccountCopyFileName& offered, AccountCopyKind kind)
{
    const bool backup = kind == AccountCopyKind::Backup;
    Prompts::FileDialogSetup setup;
    setup.title = QStringLiteral("Enter backup file name");
    setup.folder = session.programFolder();
    if (backup)
        offered.fileName = backupFileName(QStringLiteral("PenvoraDB_bk"), currentDate());
    setup.fileName = offered.fileName;
    setup.filter = QStringLiteral("DB Format(*.db)");
    // Our own replace question is the only one.
    setup.confirmOverwrite = false;
    const QString target = withDefaultExtension(prompts().saveFile(setup), QStringLiteral("db"));
    if (target.isEmpty())
        return false;
    offered.fileName = target;

    const QString source = session.currentAccountPath();
    // Before the replace question: a file the program never writes over is
    // not offered for replacing.
    if (const QString problem = writeTargetProblem(session, target, WrittenFile::AccountCopy); !problem.isEmpty()) {
        prompts().showMessage((backup ? QStringLiteral("Nothing was backed up: ")
                                      : QStringLiteral("Nothing was duplicated: "))
                              + problem);
        return false;
    }
    const bool exists = QFileInfo::exists(target) || QFileInfo(target).isSymLink();
    if (exists
        && !prompts().confirm(QStringLiteral("Confirmation save"),
                              QStringLiteral("The file already exist, are you sure replace?")))
        return false;
    // The old file stays whole until the copy takes its place.
    copyAccountFile(session, source, target, exists);
    prompts().showMessage(backup ? QStringLiteral("Backup success!") : QStringLiteral("Duplicate success!"));
    return true;
}

} // namespace penvora
