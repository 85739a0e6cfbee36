#pragma once

#include <QString>

// Restoring a backup: a file from elsewhere copied into the program folder
// as an account of its own.

namespace penvora {

class AccountSession;

// Where a restore of the file chosen puts it: the program folder, under the
// chosen file's own name.
QString restoredAccountPath(const AccountSession& session, const QString& chosen);

// The message that refuses restoring the file chosen (its name as the open
// dialog gave it, ".db" added), or the empty text when it may be restored.
// The first rule that refuses, in this order:
// 1. a file of the program folder, or one named like an account there;
// 2. a name that does not end in ".db", which no account file has;
// 3. a name that is no account's name (accountNameProblem);
// 4. a file that is not an account (copySourceProblem): nothing that is not
//    one reaches the program folder;
// 5. a target the write guard keeps (writeTargetProblem, as an account copy).
QString restoreProblem(const AccountSession& session, const QString& chosen);

} // namespace penvora
