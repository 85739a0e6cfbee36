#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/SqliteDataset.h"

namespace penvora {

// The account session: lives for the whole run and holds the current account,
// the register's dataset and the values cached from the account's settings
// row, with the shared routines every window uses on account files.
class AccountSession {
public:
    // programFolder: the folder that holds the program, the settings file
    // and the account files (no trailing separator).
    explicit AccountSession(const QString& programFolder);

    // Opens the last used account, creating its file with the default rows
    // when it is missing. Raises when the settings file cannot be read, the
    // account name is not a plain file name, the account file cannot be made
    // or is not an account. Returns what the user must be told about an
    // account that opens but cannot print (no layout rows), else empty text.
    QString openLastAccount();

    // --- settings file ---------------------------------------------------
    QString settingsPath() const;
    QString readSetting(const QString& key) const;
    void replaceSettingValue(const QString& oldValue, const QString& newValue) const;

    // --- account files -----------------------------------------------------
    const QString& programFolder() const { return programFolder_; }
    // folder/account.db; raises when the name is not a plain file name.
    QString accountPath(const QString& account) const;
    QString currentAccountPath() const { return accountPath(currentAccount); }

    bool createTables(const QString& path);
    // A new account file at path: the six tables, the default layout rows and
    // the default settings row, built beside it under a temporary name and
    // renamed into place only when complete. Raises AppError naming the file
    // and the cause; a failure leaves nothing behind, and a file already at
    // path is never touched.
    void createAccountFile(const QString& path);
    // Appends every row of the six tables of source to target, exactly as
    // stored, in one transaction. Only the account's own columns are
    // copied, named as the program creates them; a source that lacks one is
    // refused with AppError before anything is written.
    void copyAccountRows(const QString& source, const QString& target);
    void writeDefaultSettingsRow(const QString& path);
    void writeDefaultLayoutRows(const QString& path);
    qint64 takeNextCheckNumber();
    void pointRegisterAt(const QString& path);

    // A logo or signature path as the account stores it: a bare file name
    // means the program folder.
    QString picturePath(const QString& stored) const;

    SqliteDataset registerRows;

    QString currentAccount;
    QString currentCheckNo;
    QString routingNumber;
    QString accountNumber;
    QString checkNumberPrefix;
    QString checkNumberSuffix;

private:
    QString programFolder_;
};


// The six tables of an account file, in the order they are created.
extern const char* const kAccountTables[6];
// The CREATE TABLE statement of one of them, as the file stores it.
QString createTableStatement(const QString& table);
// The columns of one of them, in table order, as that statement makes them.
QStringList accountTableColumns(const QString& table);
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

// The columns of the check table T104, in table order.
const QStringList& checkColumns();
// "<column> asc|desc" for ordering checks: the column must be one of the
// check table's (any letter case), the order "asc" or "desc"; anything else
// gives the register's first order, "CheckID desc". Nothing the user can
// change reaches the SQL text unchecked.
QString checkOrderClause(const QString& field, const QString& order);

// Shown for a stored CheckDate in the register: "MM/dd/yyyy", dashes
// ignored; empty text when the stored value is not a date.
QString checkDateDisplayText(const QString& stored);
// The date a stored CheckDate stands for (dashes ignored); invalid when it
// is not one.
QDate checkDateFromStored(const QString& stored);

// Every single quote doubled, for text inside an SQL string literal.
QString doubleSingleQuotes(const QString& text);
// An existing file (not a folder) whose extension is .gif, .jpg or .png.
bool isPictureFile(const QString& path);
// "C", the check number padded to nine digits with zeros, "C ".
QString onUsMicrPart(const QString& checkNo, const QString& routeNo, const QString& accountNo);
// "A", routing number, "A", account number.
QString transitMicrPart(const QString& checkNo, const QString& routeNo, const QString& accountNo);
// The MICR line: "A", routing number, "A ", account number, " ", prefix,
// check number and suffix.
QString micrLine(const QString& routeNo, const QString& accountNo, const QString& prefix,
                 const QString& checkNo, const QString& suffix);

} // namespace penvora
