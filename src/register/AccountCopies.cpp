/*
 * Saves a copy of the open account's database to a file the user picks, either as a dated backup
 * or as a duplicate. The name comes from the save prompt, and ".db" is added when it lacks an
 * extension. The account's own file is refused, and replacing an existing file needs confirmation.
 * The copy then runs and success is reported. The return value says whether a copy was made.
 */
#include "register/AccountCopies.h"

#include <QFileInfo>

#include "platform/Prompts.h"
#include "store/AccountFiles.h"
#include "store/DataModule.h"

namespace penvora {

bool SaveCurrentAccountCopy(TDataModule1& dm, AccountSaveDialog& dialog, AccountCopyKind kind)
{
    const bool backup = kind == AccountCopyKind::Backup;
    Prompts::FileDialogSetup setup;
    setup.title = QStringLiteral("Enter backup file name");
    setup.folder = dm.ProgramFolder();
    if (backup)
        dialog.FileName = BackupFileName(QStringLiteral("PenvoraDB_bk"), Today());
    setup.fileName = dialog.FileName;
    setup.filter = QStringLiteral("DB Format(*.db)");
    // Our own replace question is the only one.
    setup.confirmOverwrite = false;
    const QString target = WithDefaultExtension(prompts().SaveFile(setup), QStringLiteral("db"));
    // An empty name means the user cancelled the prompt.
    if (target.isEmpty())
        return false;
    // Kept before the checks below, so the next call proposes this name even when the save is
    // refused.
    dialog.FileName = target;

    const QString source = dm.CurrentAccountPath();
    if (SameFile(target, source)) {
        prompts().ShowMessage(QStringLiteral("\"%1\" is the current account's own file. Choose another file name "
                                             "for the %2.")
                                  .arg(target, backup ? QStringLiteral("backup") : QStringLiteral("duplicate")));
        return false;
    }
    // A dangling symlink also counts as existing, because exists() follows the link and would
    // return false for it.
    const bool exists = QFileInfo::exists(target) || QFileInfo(target).isSymLink();
    if (exists
        && !prompts().Confirm(QStringLiteral("Confirmation save"),
                              QStringLiteral("The file already exist, are you sure replace?")))
        return false;
    // The old file stays whole until the copy takes its place.
    CopyAccountFile(dm, source, target, exists);
    prompts().ShowMessage(backup ? QStringLiteral("Backup success!") : QStringLiteral("Duplicate success!"));
    return true;
}

} // namespace penvora
