#pragma once

#include <QString>

namespace penvora {

// One copy of the program per program folder. Two copies on the same
// accounts would each act on rows and numbers the other has changed since,
// so a second copy is refused before it opens or creates an account.
//
// The lock is an flock(2) on a hidden file of the folder, which the kernel
// drops however the holder ends: a copy that was killed or crashed never
// stops the next start. The file itself stays; its name does not end in
// ".db", so it is never taken for an account.
class ProgramLock {
public:
    ProgramLock() = default;
    ~ProgramLock();
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;

    // Takes the lock of the folder for as long as this object lives. Raises
    // AppError naming the folder when another copy holds it, or when the
    // lock file cannot be made or is not a plain file.
    void take(const QString& folder);
    // Takes the lock of a folder that another copy of the program may be
    // running on, for as long as this object lives, while this copy writes
    // into it. No lock file is made: false when the folder has none, or has
    // something no copy could lock, so no copy runs there. Raises AppError
    // naming the folder when another copy holds the lock, or when its lock
    // file cannot be looked at.
    bool takeExisting(const QString& folder);
    bool held() const { return fd_ >= 0; }
    void release();

    // The lock file's name inside the program folder.
    static QString fileName();

private:
    int fd_ = -1;
};

} // namespace penvora
