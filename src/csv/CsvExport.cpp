#include "csv/CsvExport.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <vector>

#include "platform/AppError.h"
#include "platform/SqliteDataset.h"
#include "store/AccountFiles.h"

namespace penvora {

QByteArray csvQuoteField(const QByteArray& text)
{
    QByteArray out = text;
    out.replace("\"", "\"\"");
    if (out.contains(',') || out.contains('"') || out.contains('\r') || out.contains('\n'))
        return '"' + out + '"';
    return out;
}

namespace {

// year = first four characters, month = fifth and sixth, day = dayAt..+2 of
// the dash-free text.
std::optional<QByteArray> datePart(const QByteArray& s, qsizetype dayAt)
{
    if (s.size() < 6 || dayAt < 6 || dayAt + 2 > s.size())
        return std::nullopt;
    auto number = [](const QByteArray& t) -> int {
        for (char c : t)
            if (c < '0' || c > '9')
                return -1;
        return t.toInt();
    };
    const int year = number(s.left(4)), month = number(s.mid(4, 2)), day = number(s.mid(dayAt, 2));
    const QDate d(year, month, day);
    if (year < 0 || month < 0 || day < 0 || !d.isValid())
        return std::nullopt;
    return d.toString(QStringLiteral("MM/dd/yyyy")).toLatin1();
}

} // namespace

std::optional<QByteArray> exportCheckDate(const QByteArray& stored)
{
    if (stored.isEmpty())
        return QByteArray();
    QByteArray s = stored;
    s.replace("-", "");
    return datePart(s, s.size() - 2);
}

std::optional<QByteArray> exportAddDate(const QByteArray& stored)
{
    if (stored.isEmpty())
        return QByteArray();
    QByteArray s = stored;
    s.replace("-", "");
    auto date = datePart(s, 6);
    if (!date)
        return std::nullopt;
    if (s.size() > 8)
        *date += s.right(std::min<qsizetype>(9, s.size() - 8));
    return date;
}

QByteArray exportAmount(double amount)
{
    return QByteArray::number(amount, 'g', 15);
}

QString exportFileName(const QDate& today)
{
    return QStringLiteral("Penvora") + today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".csv");
}

namespace {

QByteArray rawText(sqlite3_stmt* stmt, int col)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    return p ? QByteArray(p, sqlite3_column_bytes(stmt, col)) : QByteArray();
}

// A stored check number as its INTEGER column reads: a whole number, or
// empty when the stored value is not one.
QByteArray checkNoText(sqlite3_stmt* stmt, int col)
{
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER: return QByteArray::number(sqlite3_column_int64(stmt, col));
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(stmt, col);
        return d == double(qint64(d)) ? QByteArray::number(qint64(d)) : QByteArray();
    }
    case SQLITE_NULL: return {};
    default: {
        bool ok = false;
        const qint64 v = rawText(stmt, col).trimmed().toLongLong(&ok);
        return ok ? QByteArray::number(v) : QByteArray();
    }
    }
}

// A stored amount as its FLOAT column reads: empty when it is no number.
QByteArray amountText(sqlite3_stmt* stmt, int col)
{
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return exportAmount(sqlite3_column_double(stmt, col));
    case SQLITE_NULL: return {};
    default: {
        bool ok = false;
        const double v = rawText(stmt, col).trimmed().toDouble(&ok);
        return ok ? exportAmount(v) : QByteArray();
    }
    }
}

} // namespace

QByteArray buildExportCsv(const QString& accountPath, const QDate& from, const QDate& to)
{
    SqliteConnection conn(accountPath, false);
    const QByteArray sql = "SELECT CheckNo, CheckDate, payee, Amount,Memo, Note1,AddDate from T104 "
                           " where  CheckDate>=?1 and CheckDate<=?2";
    SqliteStatement st;
    if (sqlite3_prepare_v2(conn.handle(), sql.constData(), int(sql.size()), &st.stmt, nullptr) != SQLITE_OK)
        conn.raise();
    const QByteArray f = from.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    const QByteArray t = to.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    if (sqlite3_bind_text(st.stmt, 1, f.constData(), int(f.size()), SQLITE_STATIC) != SQLITE_OK
        || sqlite3_bind_text(st.stmt, 2, t.constData(), int(t.size()), SQLITE_STATIC) != SQLITE_OK)
        conn.raise();

    QByteArray out;
    const int columns = sqlite3_column_count(st.stmt);
    for (int c = 0; c < columns; ++c) {
        if (c)
            out += ',';
        out += sqlite3_column_name(st.stmt, c);
    }
    out += '\n';

    int rc;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
        const QByteArray checkNo = checkNoText(st.stmt, 0);
        const QByteArray storedDate = rawText(st.stmt, 1);
        const QByteArray storedAdd = rawText(st.stmt, 6);
        const auto date = exportCheckDate(storedDate);
        const auto added = exportAddDate(storedAdd);
        if (!date || !added) {
            const bool dateBad = !date;
            throw AppError(QStringLiteral("Nothing was exported: check %1 has a stored %2 \"%3\" that is not a date.")
                               .arg(QString::fromUtf8(checkNo),
                                    dateBad ? QStringLiteral("check date") : QStringLiteral("date added"),
                                    QString::fromUtf8(dateBad ? storedDate : storedAdd)));
        }
        out += csvQuoteField(checkNo);
        out += ',';
        out += csvQuoteField(*date);
        out += ',';
        out += csvQuoteField(rawText(st.stmt, 2));
        out += ',';
        out += csvQuoteField(amountText(st.stmt, 3));
        out += ',';
        out += csvQuoteField(rawText(st.stmt, 4));
        out += ',';
        out += csvQuoteField(rawText(st.stmt, 5));
        out += ',';
        out += csvQuoteField(*added);
        out += '\n';
    }
    if (rc != SQLITE_DONE)
        conn.raise();
    return out;
}

namespace {

// Where a write to path lands: links followed the way the save file follows
// them, also to a file that is not there yet.
QFileInfo writtenFile(const QString& path)
{
    QFileInfo fi(path);
    for (int depth = 0; depth < 128 && fi.isSymLink(); ++depth)
        fi.setFile(fi.symLinkTarget());
    return fi;
}

const QStringList& accountFilePatterns()
{
    static const QStringList patterns{QStringLiteral("*.db"), QStringLiteral("*.db-journal"),
                                      QStringLiteral("*.db-wal"), QStringLiteral("*.db-shm")};
    return patterns;
}

bool isAccountFileName(const QString& name)
{
    for (const QString& pattern : accountFilePatterns())
        if (name.endsWith(pattern.mid(1), Qt::CaseInsensitive))
            return true;
    return false;
}

QString refusal(const QString& target, const QString& accountFile)
{
    const bool same = QFileInfo(target).absoluteFilePath() == QFileInfo(accountFile).absoluteFilePath();
    return QStringLiteral("Nothing was exported: \"%1\" %2 the account file \"%3\", and an export would "
                          "overwrite it. Choose another file name.")
        .arg(target, same ? QStringLiteral("is") : QStringLiteral("leads to"), accountFile);
}

} // namespace

QString exportTargetProblem(const QString& target, const QString& programFolder, const QString& currentAccountPath)
{
    if (sameFile(target, currentAccountPath))
        return refusal(target, currentAccountPath);
    // A name the export would create or replace among the accounts, also
    // through a link that leads there.
    const QFileInfo landing = writtenFile(target);
    if (isAccountFileName(landing.fileName()) && sameFile(landing.absolutePath(), programFolder))
        return refusal(target, landing.absoluteFilePath());
    // An account file under another name or in another folder (a hard link,
    // a linked folder).
    const QFileInfoList accounts = QDir(programFolder).entryInfoList(
        accountFilePatterns(), QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& account : accounts)
        if (sameFile(target, account.absoluteFilePath()))
            return refusal(target, account.absoluteFilePath());
    return {};
}

void writeExportFile(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    // Unbuffered: a write cut short by a full disk is seen here. Buffered,
    // the last bytes go out in commit(), which does not report their failure
    // and would put a cut file in place of the earlier one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throw AppError(QStringLiteral("Could not write %1: %2").arg(fileName, file.errorString()));
    }
    auto fail = [&](const QString& cause) {
        file.cancelWriting();
        throw AppError(QStringLiteral("Could not write %1: %2").arg(fileName, cause));
    };
    // A write the disk cuts short counts the part that fit as written and
    // says nothing; the system names the cause when the rest is tried.
    qsizetype written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            fail(file.errorString());
        written += n;
    }
    if (!file.commit())
        fail(file.errorString());
}

} // namespace penvora
