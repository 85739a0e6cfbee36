/*
 * Keeps three things in step: the current account's name, the file the register dataset reads and
 * a cache of the account's settings-row values. Every change of account (openLastAccount,
 * useAccount, switchTo) ends in pointAtAccountFile, which closes the dataset, points it at the new
 * file and refreshes the cache. readSettings and readOrRestoreSettings refresh the cache as well.
 * Check numbers are taken in a write transaction on a connection of their own, and only after the
 * commit does the cache hold the next number.
 */
#include "store/AccountSession.h"

#include <QFileInfo>

#include "platform/AppError.h"
#include "platform/WriteTransaction.h"
#include "store/AccountFileNames.h"
#include "store/AccountFiles.h"
#include "store/AccountSettings.h"
#include "store/CheckNumbers.h"
#include "store/CheckTable.h"

namespace penvora {

AccountSession::AccountSession(const QString& programFolder)
    : programFolder_(programFolder), settingsFile_(programFolder + QStringLiteral("/settings.xml"))
{
    // The query is set once here; a change of account changes only the dataset's file.
    registerRows_.setSql(QString::fromLatin1(kAllChecksSql));
}

QString AccountSession::openLastAccount()
{
    const QString name = settingsFile_.lastAccount();
    // A damaged settings file: the user must learn which file lacks what.
    if (name.isEmpty())
        throw AppError(QStringLiteral("No account name is given in the settings file \"%1\": its lastAccounts line "
                                      "is missing or empty, so no account was opened.")
                           .arg(settingsPath()));
    const QString path = accountPath(name);
    currentAccount_ = name;
    AccountFileState state = inspectAccountFile(path);
    // A missing file is built and then inspected again, so the returned state describes the file
    // as it was actually made.
    if (state.kind == AccountFileState::Kind::Missing) {
        createAccountFile(path);
        state = inspectAccountFile(path);
    }
    // NoLayoutRows is not refused: the account opens and its message goes back to the caller for
    // the user.
    if (state.kind == AccountFileState::Kind::NotAnAccount)
        throw AppError(state.message);
    pointAtAccountFile(path);
    return state.message;
}

QString AccountSession::accountPath(const QString& account) const
{
    checkAccountName(account);
    return programFolder_ + QLatin1Char('/') + account + kAccountFileExtension;
}

qint64 AccountSession::takeNextCheckNumber()
{
    SqliteConnection conn(currentAccountPath(), false);
    // A number is handed out only when the next one is safely stored.
    WriteTransaction tx(conn);
    const qint64 n = takeCheckNumber(conn.handle());
    tx.commit();
    // Noted only after the commit succeeds, so a failed commit leaves the cached number as it was;
    // with n = 100 taken, the cache then holds "101".
    noteStoredCheckNumber(n + 1);
    return n;
}

void AccountSession::noteStoredCheckNumber(qint64 current)
{
    currentCheckNo_ = QString::number(current);
}

void AccountSession::useAccount(const QString& name)
{
    const QString path = accountPath(name);
    currentAccount_ = name;
    pointAtAccountFile(path);
}

void AccountSession::switchTo(const QString& name)
{
    const QString previousName = currentAccount_;
    // Taken from the dataset rather than rebuilt by accountPath(previousName), which raises on an
    // empty name, so the rollback works even when no account was current before.
    const QString previousPath = registerRows_.fileName();
    useAccount(name);
    try {
        settingsFile_.setLastAccount(name);
    } catch (...) {
        // Puts the name, the dataset's file and the cached values back as they were before
        // rethrowing.
        currentAccount_ = previousName;
        pointAtAccountFile(previousPath);
        throw;
    }
}

void AccountSession::pointAtAccountFile(const QString& path)
{
    // Closed before its file changes, so no rows of the old account stay open under the new file
    // name.
    if (registerRows_.active())
        registerRows_.close();
    registerRows_.setFileName(path);
    // An account whose settings row cannot be read still opens, so that the
    // user can turn to another one: the window that shows the account names
    // the fault. Until then nothing of the old account stays cached.
    try {
        cacheSettings(readAccountSettings(path));
    } catch (const AppError&) {
        cacheSettings(std::nullopt);
    }
}

std::optional<AccountSettings> AccountSession::readSettings()
{
    std::optional<AccountSettings> settings = readAccountSettings(currentAccountPath());
    cacheSettings(settings);
    return settings;
}

AccountSettings AccountSession::readOrRestoreSettings()
{
    const AccountSettings settings = readOrRestoreAccountSettings(currentAccountPath());
    cacheSettings(settings);
    return settings;
}

void AccountSession::cacheSettings(const std::optional<AccountSettings>& settings)
{
    // With no row, a default-constructed row supplies the values, so nothing of the previous
    // account survives.
    const AccountSettings row = settings.value_or(AccountSettings());
    // All read before any changes: a column the row lacks changes nothing.
    QString checkNo = row.currentCheckNo();
    QString routing = row.routingNumber();
    QString account = row.accountNumber();
    QString prefix = row.checkNumberPrefix();
    QString suffix = row.checkNumberSuffix();
    currentCheckNo_ = std::move(checkNo);
    routingNumber_ = std::move(routing);
    accountNumber_ = std::move(account);
    checkNumberPrefix_ = std::move(prefix);
    checkNumberSuffix_ = std::move(suffix);
}

QString AccountSession::picturePath(const QString& stored) const
{
    // "logo.png" is its own file name and becomes folder/logo.png, while "pics/logo.png" or
    // "/pics/logo.png" is returned as stored.
    if (QFileInfo(stored).fileName() == stored)
        return programFolder_ + QLatin1Char('/') + stored;
    return stored;
}

} // namespace penvora
