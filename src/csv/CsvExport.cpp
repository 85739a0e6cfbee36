#include "csv/CsvExport.h"

#include <sqlite3.h>

#include <QSaveFile>
#include <algorithm>
#include <iterator>

#include "check/Amount.h"
#include "platform/AppError.h"
#include "platform/SqliteDataset.h"
#include "platform/TextExcerpt.h"
#include "platform/TextFormats.h"
#include "store/StoredDates.h"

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

// The export reads a stored date more strictly than the register shows it:
// the places of the year (the first four characters of the dash-free
// text), the month (the fifth and sixth) and the day (two at dayAt) hold
// digits only.
bool datePlacesAreDigits(const QByteArray& dashFree, qsizetype dayAt)
{
    if (dashFree.size() < 6 || dayAt < 6 || dayAt + 2 > dashFree.size())
        return false;
    auto digits = [](QByteArrayView text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return digits(QByteArrayView(dashFree).first(6)) && digits(QByteArrayView(dashFree).sliced(dayAt, 2));
}

} // namespace

std::optional<QByteArray> exportCheckDate(const QByteArray& stored)
{
    if (stored.isEmpty())
        return QByteArray();
    QByteArray dashFree = stored;
    dashFree.replace("-", "");
    if (!datePlacesAreDigits(dashFree, dashFree.size() - 2))
        return std::nullopt;
    // With its places all digits, the date is the one the register shows.
    const QString shown = checkDateDisplayText(QString::fromUtf8(stored));
    if (shown.isEmpty())
        return std::nullopt;
    return shown.toLatin1();
}

std::optional<QByteArray> exportAddDate(const QByteArray& stored)
{
    if (stored.isEmpty())
        return QByteArray();
    QByteArray dashFree = stored;
    dashFree.replace("-", "");
    // The day follows the month, the time after it.
    if (!datePlacesAreDigits(dashFree, 6))
        return std::nullopt;
    const QDate date(dashFree.left(4).toInt(), dashFree.mid(4, 2).toInt(), dashFree.mid(6, 2).toInt());
    if (!date.isValid())
        return std::nullopt;
    QByteArray text = shownDate(date).toLatin1();
    if (dashFree.size() > 8)
        text += dashFree.right(std::min<qsizetype>(9, dashFree.size() - 8));
    return text;
}

QString exportFileName(const QDate& today)
{
    return QStringLiteral("Penvora") + today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".csv");
}

namespace {

QByteArray rawText(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? QByteArray(text, sqlite3_column_bytes(stmt, column)) : QByteArray();
}

// A stored check number as its INTEGER column reads: a whole number, or
// empty when the stored value is not one.
QByteArray checkNoText(sqlite3_stmt* stmt, int column)
{
    const std::optional<qint64> number = storedWholeNumber(stmt, column);
    return number ? QByteArray::number(*number) : QByteArray();
}

// A stored amount as its FLOAT column reads: empty when it is no number.
QByteArray amountText(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return exportAmount(sqlite3_column_double(stmt, column));
    case SQLITE_NULL: return {};
    default: {
        bool ok = false;
        const double value = rawText(stmt, column).trimmed().toDouble(&ok);
        return ok ? exportAmount(value) : QByteArray();
    }
    }
}

// The column names as SQLite reports them, joined by ",".
QByteArray headerLine(sqlite3_stmt* stmt)
{
    QByteArray line;
    const int columns = sqlite3_column_count(stmt);
    for (int c = 0; c < columns; ++c) {
        if (c)
            line += ',';
        line += sqlite3_column_name(stmt, c);
    }
    return line + '\n';
}

// The check of the current row as one line of the file; an AppError when a
// stored date is not a date.
QByteArray checkLine(sqlite3_stmt* stmt)
{
    const QByteArray checkNo = checkNoText(stmt, 0);
    const QByteArray storedDate = rawText(stmt, 1);
    const QByteArray storedAdd = rawText(stmt, 6);
    const auto date = exportCheckDate(storedDate);
    const auto added = exportAddDate(storedAdd);
    if (!date || !added) {
        const bool dateBad = !date;
        throw AppError(QStringLiteral("Nothing was exported: check %1 has a stored %2 \"%3\" that is not a date.")
                           .arg(textExcerpt(QByteArrayView(checkNo)),
                                dateBad ? QStringLiteral("check date") : QStringLiteral("date added"),
                                textExcerpt(QByteArrayView(dateBad ? storedDate : storedAdd))));
    }
    const QByteArray fields[] = {checkNo, *date, rawText(stmt, 2), amountText(stmt, 3), rawText(stmt, 4),
                                 rawText(stmt, 5), *added};
    QByteArray line;
    for (qsizetype i = 0; i < std::ssize(fields); ++i) {
        if (i)
            line += ',';
        line += csvQuoteField(fields[i]);
    }
    return line + '\n';
}

} // namespace

QByteArray buildExportCsv(const QString& accountPath, const QDate& from, const QDate& to)
{
    SqliteConnection connection(accountPath, false);
    const QByteArray sql = "SELECT CheckNo, CheckDate, payee, Amount,Memo, Note1,AddDate from T104 "
                           " where  CheckDate>=?1 and CheckDate<=?2";
    SqliteStatement statement;
    if (sqlite3_prepare_v2(connection.handle(), sql.constData(), int(sql.size()), &statement.stmt, nullptr)
        != SQLITE_OK)
        connection.raise();
    const QByteArray fromText = from.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    const QByteArray toText = to.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    statement.bindTextInPlace(1, fromText);
    statement.bindTextInPlace(2, toText);

    QByteArray out = headerLine(statement.stmt);
    int rc;
    while ((rc = sqlite3_step(statement.stmt)) == SQLITE_ROW)
        out += checkLine(statement.stmt);
    if (rc != SQLITE_DONE)
        connection.raise();
    return out;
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
