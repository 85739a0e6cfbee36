#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/AppError.h"

// Account names, account files and files that must appear whole or not at
// all.

struct sqlite3;

namespace penvora {

class AccountSession;

// Why a name cannot be an account (its file would not be the plain file
// "<name>.db" in the program folder), or the empty text when it can. Refused:
// the empty name, "/", "\\", ":", "..", control characters (NUL included), a
// leading ".", the double quote (the settings file holds the name raw
// between quotes; "&", "<" and ">" are plain name characters) and names too
// long for a file name (with room for the journal SQLite keeps beside the
// file).
QString accountNameProblem(const QString& name);
// Raises AppError with a message naming the account when it is refused.
void checkAccountName(const QString& name);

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
AccountFileState inspectAccountFile(const QString& path);
// A new account file at path: the six tables, the default layout rows and
// the default settings row, built beside it under a temporary name and
// renamed into place only when complete. Raises AppError naming the file
// and the cause; a failure leaves nothing behind, and a file already at
// path is never touched.
void createAccountFile(const QString& path);
// Raises AppError naming the file and what is wrong unless it is sound.
// Nothing is printed from a file that does not pass.
void checkAccountFile(const QString& path);
// The one judge of an account file's tables, whichever way the file is to
// become an account (named in the settings, selected, restored, copied).
// Each fault is a text to follow "it ..." in a message naming the file.
// Only the schema is read: nothing of it runs, no row is read.
struct AccountSchemaFaults {
    // Every fault in table order: a table of the six it lacks ("it has no
    // table T104"; a view of that name is no table), columns of the account
    // a table lacks (columns of its own beyond those are no fault), and
    // every unsafe one below.
    QStringList all;
    // The names of the tables it lacks.
    QStringList missingTables;
    // What the program cannot safely work on: a table that is no plain
    // table, has no row identity (WITHOUT ROWID) or a column that would
    // hide it ("rowid", "_rowid_", "oid" in any letter case), or a generated
    // or hidden column, which computes a value of the file's making at
    // every read.
    QStringList unsafe;
};
// Raises DatabaseError when the file cannot be read.
AccountSchemaFaults judgeAccountSchema(sqlite3* db, const char* schema);
// Why the file at `path`, open on db under `schema` ("main", "src"), is not
// an account file that can be copied: the message names the file and every
// fault the judge finds. Empty text when there is none. Raises DatabaseError
// when the file cannot be read.
QString accountSchemaProblem(sqlite3* db, const char* schema, const QString& path);
// Why the file at path cannot be copied as an account: it is missing, no
// database, or lacks one of the six tables or one of their columns. The
// empty text when it can.
QString copySourceProblem(const QString& path);

// A file built under a temporary name beside its target and renamed into
// place only when complete. The temporary file (and any journal SQLite left
// beside it) is removed unless commit() succeeded, so a failure leaves nothing
// behind and a replaced target stays whole until the new copy is.
class StagedFile {
public:
    // Raises AppError when no temporary file can be made in the target's
    // folder.
    explicit StagedFile(const QString& target);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    const QString& path() const { return temp_; }
    const QString& target() const { return target_; }
    // Syncs the file to the disk and renames it into place, then syncs the
    // folder. Without replace, a file already at the target is never
    // overwritten; with it, any journal SQLite left beside the target goes
    // just before the rename. Raises AppError with the cause: before the rename, with
    // the temporary file removed and the target as it was; after it, with
    // the file in place but its folder not known to be on the disk.
    void commit(bool replace);

    // Tests only: syncs go through `sync` instead of fsync(2) (nullptr:
    // fsync again), so that a test can make one fail. The program never
    // sets it.
    static void setSyncForTesting(int (*sync)(int fd));

private:
    void removeTemp() const;

    QString target_;
    QString temp_;
    bool committed_ = false;
};

// Whether a file name is of the form StagedFile gives its temporary files
// (".penvora-" and six letters or digits, then ".tmp"), or that of a journal
// SQLite keeps beside one ("-journal", "-wal", "-shm" added).
bool isStagedFileName(const QString& name);
// Removes what a copy of the program that was killed while it built a file
// left in the program folder: plain files whose names are of the staged
// form, and nothing else (no account file, no account's journal, no folder
// or link, nothing in another folder). Call it only while holding the
// folder's ProgramLock, so that no running copy's file is removed. Returns
// the names removed.
QStringList removeStagedLeftovers(const QString& folder);

// --- managing accounts ----------------------------------------------------

// The accounts of a folder: its files matching mask ("*.db", letter case
// counting) less their last three characters, in name order, all but the
// file skip + ".db". Files whose name cannot be an account are left out.
QStringList accountNames(const QString& folder, const QString& mask, const QString& skip);
// True when the folder holds an entry matching "*.db" of exactly this name.
bool accountFileExists(const QString& folder, const QString& name);
// Both paths lead to the same file (links followed); false when either is
// missing.
bool sameFile(const QString& a, const QString& b);
// A name as a dialog returned it, with "." + ext added when it has none.
QString withDefaultExtension(const QString& path, const QString& ext);
// prefix + day as yyyy-mm-dd + ".db".
QString backupFileName(const QString& prefix, const QDate& day);

// Makes name the current account: the session's account and its file, then
// lastAccounts in the settings file (AccountSession::switchTo). A file that
// is missing or is not an account is refused before anything changes; when
// the settings file cannot be rewritten, the previous account stays current.
// Both raise AppError. Returns what the user must be told about an account
// that opens but cannot print, else empty text.
QString switchAccount(AccountSession& session, const QString& name);

// The account file is gone, but a journal SQLite kept beside it stays: the
// message names it and the cause.
class JournalLeftError : public AppError {
public:
    using AppError::AppError;
};

// Deletes an account file with any journal SQLite left beside it. Returns
// false when there was no file to delete (it was already gone); raises
// AppError with the cause when the file stays, and JournalLeftError when the
// file is gone but a journal (one that is there) could not be removed.
bool deleteAccountFile(const QString& path);

} // namespace penvora
