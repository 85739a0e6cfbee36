#pragma once

#include <QString>
#include <optional>

#include "platform/SqliteDataset.h"
#include "store/AccountSettings.h"
#include "store/SettingsFile.h"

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
    const SettingsFile& settingsFile() const { return settingsFile_; }
    QString settingsPath() const { return settingsFile_.path(); }

    // --- the current account -----------------------------------------------
    const QString& programFolder() const { return programFolder_; }
    // folder/account.db; raises when the name is not a plain file name.
    QString accountPath(const QString& account) const;
    // The current account's name: its file's name without ".db".
    const QString& currentAccount() const { return currentAccount_; }
    QString currentAccountPath() const { return accountPath(currentAccount_); }
    // The rows of the current account's checks that the register shows.
    SqliteDataset& registerRows() { return registerRows_; }
    const SqliteDataset& registerRows() const { return registerRows_; }
    // The account becomes the session's: the register reads its file, and
    // the values below are read from its settings row (none while the file
    // has none or is not there yet). The settings file is left as it is.
    // Raises, changing nothing, when the name is not a plain file name.
    void useAccount(const QString& name);
    // useAccount, and the settings file's lastAccounts then names the
    // account, so that the next start opens it. When the settings file
    // cannot be rewritten, the account that was current stays current (the
    // register reads its file again) and the error is raised.
    void switchTo(const QString& name);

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
    std::optional<AccountSettings> readSettings();
    // The same, but a lost settings row is first written again as a new
    // account starts with it.
    AccountSettings readOrRestoreSettings();
    // Takes the account's current check number and stores the next one in
    // one write transaction; raises, handing out nothing, when it cannot.
    qint64 takeNextCheckNumber();
    // The current check number a write of the caller's (a check saved, an
    // import) has just committed.
    void noteStoredCheckNumber(qint64 current);

private:
    // The account file at path becomes the one the register reads, and the
    // values above are read from its settings row.
    void pointAtAccountFile(const QString& path);
    // Every value or, when the row cannot give one, none changes.
    void cacheSettings(const std::optional<AccountSettings>& settings);

    QString programFolder_;
    SettingsFile settingsFile_;
    QString currentAccount_;
    SqliteDataset registerRows_;
    QString currentCheckNo_;
    QString routingNumber_;
    QString accountNumber_;
    QString checkNumberPrefix_;
    QString checkNumberSuffix_;
};

} // namespace penvora
