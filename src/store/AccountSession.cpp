#include "store/AccountSession.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/AppError.h"
#include "platform/WriteTransaction.h"
#include "store/AccountFiles.h"
#include "store/AccountSettings.h"
#include "store/CheckNumbers.h"
#include "store/CheckTable.h"

namespace penvora {

namespace {

// No settings file is anywhere near this; a larger one is not ours.
constexpr qint64 kMaxSettingsBytes = 1024 * 1024;

QByteArray loadSettingsBytes(const QString& path)
{
    // A pipe would block the start for ever and a device never ends: only a
    // plain file is read, and only as far as a settings file can go.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        throw AppError(QStringLiteral("The settings file \"%1\" is not a plain file, so it cannot be read.").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Unable to open file \"%1\"").arg(path));
    const QByteArray bytes = file.read(kMaxSettingsBytes + 1);
    if (bytes.size() > kMaxSettingsBytes)
        throw AppError(QStringLiteral("The settings file \"%1\" is larger than 1 MiB, so it is not a settings file "
                                      "this program wrote; it was not read.")
                           .arg(path));
    return bytes;
}

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// A quote ends the value only where the attribute can end: before a blank,
// "/", ">" or the line's end. A quote inside the value stays in it, so such
// a name is refused rather than a shorter one opened.
bool endsAttribute(QByteArrayView line, qsizetype quote)
{
    if (quote + 1 >= line.size())
        return true;
    const QChar after = QString::fromUtf8(line.sliced(quote + 1, qMin<qsizetype>(4, line.size() - quote - 1))).at(0);
    return after.isSpace() || after == QLatin1Char('/') || after == QLatin1Char('>');
}

// Where the value of a key stands in the settings file's bytes: on the first
// line that holds the key (a line ends at LF, CR or CR LF), between
// 'value="' and its closing quote. The reader and the writer both find it
// here, so the writer changes exactly what the reader reads.
struct SettingValueSpan {
    enum class Found {
        NoLine,  // no line holds the key
        NoValue, // the first that does holds no 'value="'
        NoEnd,   // its value has no closing quote
        Value,   // the value lies at [start, end)
    };
    Found found = Found::NoLine;
    qsizetype start = 0;
    qsizetype end = 0;
};

SettingValueSpan findSettingValue(const QByteArray& bytes, const QByteArray& key)
{
    static const QByteArray marker("value=\"");
    qsizetype lineStart = 0;
    while (lineStart < bytes.size()) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < bytes.size() && !isLineEnd(bytes[lineEnd]))
            ++lineEnd;
        const QByteArrayView line(bytes.constData() + lineStart, lineEnd - lineStart);
        if (line.contains(key)) {
            const qsizetype at = line.indexOf(marker);
            if (at < 0)
                return {SettingValueSpan::Found::NoValue};
            const qsizetype valueStart = at + marker.size();
            for (qsizetype quote = line.indexOf('"', valueStart); quote >= 0; quote = line.indexOf('"', quote + 1))
                if (endsAttribute(line, quote))
                    return {SettingValueSpan::Found::Value, lineStart + valueStart, lineStart + quote};
            return {SettingValueSpan::Found::NoEnd};
        }
        lineStart = lineEnd + 1;
        if (lineEnd + 1 < bytes.size() && bytes[lineEnd] == '\r' && bytes[lineEnd + 1] == '\n')
            ++lineStart;
    }
    return {};
}

} // namespace

AccountSession::AccountSession(const QString& programFolder) : programFolder_(programFolder)
{
    registerRows.setSql(QString::fromLatin1(kAllChecksSql));
}

QString AccountSession::openLastAccount()
{
    const QString name = readSetting(QStringLiteral("lastAccounts"));
    // A damaged settings file: the user must learn which file lacks what.
    if (name.isEmpty())
        throw AppError(QStringLiteral("No account name is given in the settings file \"%1\": its lastAccounts line "
                                      "is missing or empty, so no account was opened.")
                           .arg(settingsPath()));
    const QString path = accountPath(name);
    currentAccount = name;
    AccountFileState state = inspectAccountFile(path);
    if (state.kind == AccountFileState::Kind::Missing) {
        createAccountFile(path);
        state = inspectAccountFile(path);
    }
    if (state.kind == AccountFileState::Kind::NotAnAccount)
        throw AppError(state.message);
    pointAtAccountFile(path);
    return state.message;
}

QString AccountSession::settingsPath() const
{
    return programFolder_ + QStringLiteral("/settings.xml");
}

QString AccountSession::readSetting(const QString& key) const
{
    const QByteArray bytes = loadSettingsBytes(settingsPath());
    const SettingValueSpan span = findSettingValue(bytes, key.toUtf8());
    if (span.found == SettingValueSpan::Found::NoEnd)
        throw AppError(QStringLiteral("The settings file \"%1\" cannot be read: the value on its %2 line has no "
                                      "closing quote, so no account was opened.")
                           .arg(settingsPath(), key));
    if (span.found != SettingValueSpan::Found::Value)
        return {};
    return QString::fromUtf8(bytes.sliced(span.start, span.end - span.start));
}

void AccountSession::writeSetting(const QString& key, const QString& value) const
{
    const QString path = settingsPath();
    // The line holds the value between quotes: a quote or a line break would
    // end it early.
    if (value.contains(QLatin1Char('"')) || value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n')))
        throw AppError(QStringLiteral("The settings file \"%1\" cannot hold the value \"%2\" on its %3 line: it "
                                      "contains a double quote or a line break.")
                           .arg(path, value, key));
    QByteArray bytes = loadSettingsBytes(path);
    const SettingValueSpan span = findSettingValue(bytes, key.toUtf8());
    if (span.found != SettingValueSpan::Found::Value)
        throw AppError(QStringLiteral("The settings file \"%1\" %2, so the account could not be remembered for the "
                                      "next start.")
                           .arg(path, span.found == SettingValueSpan::Found::NoEnd
                                          ? QStringLiteral("cannot be rewritten: the value on its %1 line has no "
                                                           "closing quote")
                                                .arg(key)
                                          : QStringLiteral("has no %1 value to change").arg(key)));
    // Only the value changes: every other byte, line ends included, stays.
    bytes.replace(span.start, span.end - span.start, value.toUtf8());

    // Through a temporary file: a failure never leaves the settings empty or
    // cut short. Unbuffered, so a short write (a full disk, a size limit) is
    // seen here; the buffered path lets it pass.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size()
        || !file.commit()) {
        const QString cause = file.errorString();
        file.cancelWriting();
        throw AppError(QStringLiteral("Unable to write file \"%1\": %2").arg(path, cause));
    }
}

QString AccountSession::accountPath(const QString& account) const
{
    checkAccountName(account);
    return programFolder_ + QLatin1Char('/') + account + QStringLiteral(".db");
}

qint64 AccountSession::takeNextCheckNumber()
{
    SqliteConnection conn(currentAccountPath(), false);
    // A number is handed out only when the next one is safely stored.
    WriteTransaction tx(conn);
    const qint64 n = takeCheckNumber(conn.handle());
    tx.commit();
    noteStoredCheckNumber(n + 1);
    return n;
}

void AccountSession::noteStoredCheckNumber(qint64 current)
{
    currentCheckNo_ = QString::number(current);
}

void AccountSession::pointAtAccountFile(const QString& path)
{
    if (registerRows.active())
        registerRows.close();
    registerRows.setFileName(path);
    // An account whose settings row cannot be read still opens, so that the
    // user can turn to another one: the window that shows the account names
    // the fault. Until then nothing of the old account stays cached.
    try {
        cacheSettings(readAccountSettings(path));
    } catch (const AppError&) {
        cacheSettings(std::nullopt);
    }
}

std::optional<AccountSettings> AccountSession::refreshSettings()
{
    std::optional<AccountSettings> settings = readAccountSettings(currentAccountPath());
    cacheSettings(settings);
    return settings;
}

AccountSettings AccountSession::reloadSettings()
{
    const AccountSettings settings = readOrRestoreAccountSettings(currentAccountPath());
    cacheSettings(settings);
    return settings;
}

void AccountSession::cacheSettings(const std::optional<AccountSettings>& settings)
{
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
    if (QFileInfo(stored).fileName() == stored)
        return programFolder_ + QLatin1Char('/') + stored;
    return stored;
}

} // namespace penvora
