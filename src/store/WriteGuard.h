#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

// The one guard every file the program writes passes before anything is
// written: an export, a printout to a file, a backup, a duplicate and a
// restore's new account.

namespace penvora {

class AccountSession;
class ProgramLock;

// What a write puts at its target.
enum class WrittenFile {
    // An export or a printout: never a file of the program folder named like
    // an account, which the next account list would offer, and never an
    // SQLite database or its journal anywhere (every account file is one).
    Other,
    // A backup, duplicate or restored account: it may add an account file to
    // the program folder or, once the user said so, replace one that is not
    // the current account.
    AccountCopy,
};

// Why the program must not write the file target, as a sentence naming the
// file and what it is; the empty text when it may. Never written:
// - the current account's file, or a journal SQLite keeps beside an
//   account file of the program folder ("-journal", "-wal", "-shm"),
// - by an export or a printout: any "*.db" of the program folder, and any
//   file whose first bytes show an SQLite database or journal, wherever it
//   lies,
// - the settings file and the program folder's lock file,
// - a picture the current account uses (its logo and signature),
// - the program itself,
// - anything in a folder where another copy of the program holds the lock.
// Links are followed: a file that is there is compared by device and inode
// (hard links, linked folders), one that is not there yet by the folder its
// name resolves to and its name.
QString writeTargetProblem(const AccountSession& session, const QString& target,
                           WrittenFile kind = WrittenFile::Other);

// Holds, while it lives, the lock of each folder a write to target lands in
// that another copy of the program may be running on. The program's own
// folder needs nothing: this copy holds its lock already. Raises AppError
// naming the folder when another copy holds its lock. A folder without a lock
// file is left as it is.
class WriteFolderLock {
public:
    WriteFolderLock(const AccountSession& session, const QString& target);
    ~WriteFolderLock();
    WriteFolderLock(const WriteFolderLock&) = delete;
    WriteFolderLock& operator=(const WriteFolderLock&) = delete;

private:
    std::vector<std::unique_ptr<ProgramLock>> locks_;
};

// The check every print to a file passes: writeTargetProblem for the
// session's account as it stands when the file is printed to. Printing lives
// below the store: the window that starts a print gives this check with its
// report, and nothing else lets a file be printed to.
std::function<QString(const QString& path)> printFileCheckFor(const AccountSession& session);

} // namespace penvora
