/*
 * Decides where a restored backup goes and whether it may be restored at all. restoredAccountPath
 * keeps only the chosen file's name and puts it in the program folder. restoreProblem runs its
 * checks in order and returns the first refusal, so the name checks come before copySourceProblem
 * looks at the file, and the write guard judges the very path restoredAccountPath gives.
 */
#include "store/AccountRestore.h"

#include <QFileInfo>

#include "store/AccountFileNames.h"
#include "store/AccountFiles.h"
#include "store/AccountSession.h"
#include "store/WriteGuard.h"

namespace penvora {

QString restoredAccountPath(const AccountSession& session, const QString& chosen)
{
    return session.programFolder() + QLatin1Char('/') + QFileInfo(chosen).fileName();
}

QString restoreProblem(const AccountSession& session, const QString& chosen)
{
    const QFileInfo chosenInfo(chosen);
    const QString fileName = chosenInfo.fileName();
    // Refused when the chosen file's folder is the program folder itself, or when an account file
    // of that name is already there, because the copy would then land on itself or on an existing
    // account.
    if (sameFile(chosenInfo.absolutePath(), session.programFolder())
        || accountFileExists(session.programFolder(), fileName))
        return QStringLiteral("File ") + fileName
               + QStringLiteral(" exists in application folder, Please Change the backup")
               + QStringLiteral("  file name and try agin.");
    // The copy becomes an account under its file's name: that must be one.
    if (!isAccountFileName(fileName))
        return QStringLiteral("\"%1\" cannot be restored: an account file's name ends in \".db\".").arg(fileName);
    if (const QString nameProblem = accountNameProblem(accountNameOfFile(fileName)); !nameProblem.isEmpty())
        return nameProblem;
    if (const QString problem = copySourceProblem(chosen); !problem.isEmpty())
        return problem + QStringLiteral("\n\nNothing was restored.");
    if (const QString refused =
            writeTargetProblem(session, restoredAccountPath(session, chosen), WrittenFile::AccountCopy);
        !refused.isEmpty())
        return QStringLiteral("Nothing was restored: ") + refused;
    return QString();
}

} // namespace penvora
