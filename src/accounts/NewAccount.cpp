/*
 * Judges a proposed account name by the rules in order and returns the first refusal, or nothing
 * when the name may become an account file.
 */
#include "accounts/NewAccount.h"

#include <QFileInfo>

#include "store/AccountFiles.h"
#include "store/AccountSession.h"

namespace penvora {

std::optional<NewAccountProblem> newAccountProblem(const AccountSession& session, const QString& name)
{
    if (name.isEmpty())
        return NewAccountProblem{QStringLiteral("Account is not blank."), false};
    // Only a plain file name may become the account's file.
    if (const QString problem = accountNameProblem(name); !problem.isEmpty())
        return NewAccountProblem{problem, false};
    const QString path = session.accountPath(name);
    // A dangling link counts too: QFileInfo::exists follows links and is false for one whose
    // target is gone, so isSymLink is asked as well; only this rule sets nameInUse.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return NewAccountProblem{QStringLiteral("The database for ") + name
                                     + QStringLiteral(".db exists, Please open it for editing."),
                                 true};
    return std::nullopt;
}

} // namespace penvora
