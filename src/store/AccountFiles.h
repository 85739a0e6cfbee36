#pragma once

#include <QString>

// Account names, account files and files that must appear whole or not at
// all.

namespace penvora {

// Why a name cannot be an account (its file would not be the plain file
// "<name>.db" in the program folder), or the empty text when it can. Refused:
// the empty name, "/", "\\", ":", "..", control characters (NUL included), a
// leading "." and names too long for a file name (with room for the
// journal SQLite keeps beside the file).
QString AccountNameProblem(const QString& name);
// Raises AppError with a message naming the account when it is refused.
void CheckAccountName(const QString& name);

// What an existing file is, seen as an account file.
struct AccountFileState {
    enum class Kind {
        Sound,          // the six tables and layout rows
        Missing,        // no file at the path
        NotAnAccount,   // not a database, or without one of the six tables
        NoLayoutRows,   // the six tables, but nothing to lay a check out by
    };
    Kind kind = Kind::Sound;
    QString message;   // what is wrong and which file; empty when sound
};
AccountFileState InspectAccountFile(const QString& path);
// Raises AppError naming the file and what is wrong unless it is sound.
// Nothing is printed from a file that does not pass.
void CheckAccountFile(const QString& path);

// A file built under a temporary name beside its target and renamed into
// place only when complete. The temporary file (and any journal SQLite left
// beside it) is removed unless Commit succeeded, so a failure leaves nothing
// behind and a replaced target stays whole until the new copy is.
class StagedFile {
public:
    // Raises AppError when no temporary file can be made in the target's
    // folder.
    explicit StagedFile(const QString& target);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    const QString& Path() const { return temp_; }
    const QString& Target() const { return target_; }
    // Renames the file into place. Without replace, a file already at the
    // target is never overwritten. Raises AppError with the cause.
    void Commit(bool replace);

private:
    void removeTemp() const;

    QString target_;
    QString temp_;
    bool committed_ = false;
};

} // namespace penvora
