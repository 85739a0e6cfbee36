#pragma once

#include <QString>

// Copies of a whole account file: backups, duplicates and restores.

namespace penvora {

class AccountSession;

// Appends every row of the six tables of source to target, exactly as
// stored, in one transaction. Every column of the source's tables is
// copied, named as the source declares it: a column the target lacks (one a
// user added) is added to it first with its declared type. A source that
// lacks a column of the account, or holds a table the program cannot safely
// work on, is refused with AppError before anything is written. The target
// must keep its texts in the source's encoding.
void copyAccountRows(const QString& source, const QString& target);

// A complete copy of the account file source at target: the six tables
// made as the program makes them, in the source's text encoding, and every
// row of every table copied exactly as stored, with every column of the
// source's tables, in a file beside target renamed into place only when
// complete. With replace, a file
// at target is replaced and stays whole until the copy is; without, an
// existing target is refused. A target writeTargetProblem refuses is never
// written, and the lock of the folder it goes into is held while the copy is
// made when another copy of the program may run there. Raises AppError with
// the cause; nothing is left behind.
void copyAccountFile(AccountSession& session, const QString& source, const QString& target, bool replace);

} // namespace penvora
