#include "csv/CsvExport.h"

#include <QSaveFile>
#include <algorithm>
#include <iterator>

#include "check/Amount.h"
#include "platform/AppError.h"
#include "platform/TextExcerpt.h"
#include "platform/TextFormats.h"
#include "store/CheckTable.h"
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
    return QStringLiteral("Penvora") + fileNameDate(today) + QStringLiteral(".csv");
}

namespace {

// One check as one line of the file; an AppError when a stored date is not
// a date.
QByteArray checkLine(const ExportedCheckRow& check)
{
    // A check number as its INTEGER column reads: empty when no whole number.
    const QByteArray checkNo = check.checkNo ? QByteArray::number(*check.checkNo) : QByteArray();
    const QByteArray& storedDate = check.checkDate;
    const QByteArray& storedAdd = check.addDate;
    const auto date = exportCheckDate(storedDate);
    const auto added = exportAddDate(storedAdd);
    if (!date || !added) {
        const bool dateBad = !date;
        throw AppError(QStringLiteral("Nothing was exported: check %1 has a stored %2 \"%3\" that is not a date.")
                           .arg(textExcerpt(QByteArrayView(checkNo)),
                                dateBad ? QStringLiteral("check date") : QStringLiteral("date added"),
                                textExcerpt(QByteArrayView(dateBad ? storedDate : storedAdd))));
    }
    // An amount that is no number is written empty.
    const QByteArray amount = check.amount ? exportAmount(*check.amount) : QByteArray();
    const QByteArray fields[] = {checkNo, *date, check.payee, amount, check.memo, check.note, *added};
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
    ExportedChecks checks(accountPath, from, to);
    // The header: the read's column names as SQLite reports them.
    QByteArray out = checks.columnNames().join(',') + '\n';
    ExportedCheckRow check;
    while (checks.next(check))
        out += checkLine(check);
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
