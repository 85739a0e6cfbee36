#pragma once

#include <QString>

// Copies of a whole account file: backups, duplicates and restores.

namespace penvora {

class AccountSession;

// Appends every row of the six tables of source to target, exactly as
// stored, in one transaction. Only the account's own columns are copied,
// named as the program creates them; a source that lacks one is refused
// with AppError before anything is written.
void copyAccountRows(const QString& source, const QString& target);

// A complete copy of the account file source at target: the six tables
// made and every row of every table copied exactly as stored, in a file
// beside target renamed into place only when complete. With replace, a file
// at target is replaced and stays whole until the copy is; without, an
// existing target is refused. A target writeTargetProblem refuses is never
// written, and the lock of the folder it goes into is held while the copy is
// made when another copy of the program may run there. Raises AppError with
// the cause; nothing is left behind.
void copyAccountFile(AccountSession& session, const QString& source, const QString& target, bool replace);

} // namespace penvora
