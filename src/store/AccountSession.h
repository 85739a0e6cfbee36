#pragma once

#include <QString>
#include <optional>

#include "platform/SqliteDataset.h"
#include "store/AccountSettings.h"

namespace penvora {

// The account session: lives for the whole run and holds the current account,
// the register's dataset, the settings file that names the account, and the
// values of the account's settings row every check is numbered and its MICR
// line made with.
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
    // The value on the first line that holds key, between 'value="' and its
    // closing quote (one that a blank, "/", ">" or the line's end follows);
    // empty when no line holds key or that line holds no value.
    QString readSetting(const QString& key) const;
    // Puts value, raw, in place of the value readSetting(key) reads; every
    // other byte of the file stays as it was. The file is rewritten through
    // a temporary one. Raises AppError, the file unchanged, when it holds no
    // such value, cannot be written, or value holds a quote or a line break.
    void writeSetting(const QString& key, const QString& value) const;

    // --- the current account -----------------------------------------------
    const QString& programFolder() const { return programFolder_; }
    // folder/account.db; raises when the name is not a plain file name.
    QString accountPath(const QString& account) const;
    QString currentAccountPath() const { return accountPath(currentAccount); }
    // The account file at path becomes the session's: the register reads
    // it, and the values below are read from its settings row.
    void pointAtAccountFile(const QString& path);

    // A logo or signature path as the account stores it: a bare file name
    // means the program folder.
    QString picturePath(const QString& stored) const;

    // --- the account's numbering and MICR line -------------------------------
    // As the settings row stored them when the session last read it, the
    // check number as the program last stored it; empty for an account
    // without the row.
    const QString& currentCheckNo() const { return currentCheckNo_; }
    const QString& routingNumber() const { return routingNumber_; }
    const QString& accountNumber() const { return accountNumber_; }
    const QString& checkNumberPrefix() const { return checkNumberPrefix_; }
    const QString& checkNumberSuffix() const { return checkNumberSuffix_; }
    // Reads the current account's settings row and the values above from
    // it. Returns the row; nothing when the account has none.
    std::optional<AccountSettings> refreshSettings();
    // The same, but a lost settings row is first written again as a new
    // account starts with it.
    AccountSettings reloadSettings();
    // Takes the account's current check number and stores the next one in
    // one write transaction; raises, handing out nothing, when it cannot.
    qint64 takeNextCheckNumber();
    // The current check number a write of the caller's (a check saved, an
    // import) has just committed.
    void noteStoredCheckNumber(qint64 current);

    SqliteDataset registerRows;

    QString currentAccount;

private:
    // Every value or, when the row cannot give one, none changes.
    void cacheSettings(const std::optional<AccountSettings>& settings);

    QString programFolder_;
    QString currentCheckNo_;
    QString routingNumber_;
    QString accountNumber_;
    QString checkNumberPrefix_;
    QString checkNumberSuffix_;
};

} // namespace penvora
