#include "store/AccountSession.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/AppError.h"
#include "platform/WriteTransaction.h"
#include "store/AccountFiles.h"
#include "store/AccountSettings.h"
#include "store/CheckNumbers.h"

namespace penvora {

namespace {

// Lines as the settings file holds them: a line ends at LF, CR or CR LF.
QStringList splitLines(const QString& text)
{
    QStringList lines;
    QString line;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << line;
            line.clear();
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// No settings file is anywhere near this; a larger one is not ours.
constexpr qint64 kMaxSettingsBytes = 1024 * 1024;

QStringList loadLines(const QString& path)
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
    return splitLines(QString::fromUtf8(bytes));
}

} // namespace

AccountSession::AccountSession(const QString& programFolder) : programFolder_(programFolder)
{
    registerRows.setSql(QStringLiteral("select * from T104"));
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
    static const QString marker = QStringLiteral("value=\"");
    for (const QString& line : loadLines(settingsPath())) {
        if (!line.contains(key))
            continue;
        // The value is what stands between the attribute's quotes, whatever
        // follows them on the line. A quote ends it only where the attribute
        // can end (a blank, "/", ">" or the line's end): a quote inside the
        // value stays in it, so the name is refused rather than a shorter
        // one opened.
        const int at = line.indexOf(marker);
        if (at < 0)
            return {};
        const int start = at + marker.size();
        for (int end = line.indexOf(QLatin1Char('"'), start); end >= 0;
             end = line.indexOf(QLatin1Char('"'), end + 1)) {
            const QChar after = end + 1 < line.size() ? line[end + 1] : QChar(QLatin1Char(' '));
            if (after.isSpace() || after == QLatin1Char('/') || after == QLatin1Char('>'))
                return line.mid(start, end - start);
        }
        throw AppError(QStringLiteral("The settings file \"%1\" cannot be read: the value on its %2 line has no "
                                      "closing quote, so no account was opened.")
                           .arg(settingsPath(), key));
    }
    return {};
}

void AccountSession::replaceSettingValue(const QString& oldValue, const QString& newValue) const
{
    const QString path = settingsPath();
    QString text;
    for (const QString& line : loadLines(path))
        text += line + QLatin1Char('\n');
    text.replace(QStringLiteral("value=\"") + oldValue + QLatin1Char('"'),
                 QStringLiteral("value=\"") + newValue + QLatin1Char('"'));

    QString out;
    for (const QString& line : splitLines(text))
        out += line + QLatin1Char('\n');

    // Through a temporary file: a failure never leaves the settings empty or
    // cut short. Unbuffered, so a short write (a full disk, a size limit) is
    // seen here; the buffered path lets it pass.
    const QByteArray bytes = out.toUtf8();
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
