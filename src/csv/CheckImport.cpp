#include "csv/CheckImport.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

#include "platform/AppError.h"
#include "platform/SqliteDataset.h"
#include "csv/ImportRules.h"
#include "platform/WriteTransaction.h"
#include "store/CheckNumbers.h"
#include "store/AccountSession.h"
#include "check/AmountInWords.h"

namespace penvora {

std::optional<ImportRow> judgeRecord(const CsvRecord& record, const ImportMapping& map, const QDate& today)
{
    if (record.unclosed || !map.hasRequired())
        return std::nullopt;
    const int have = int(record.fields.size());
    for (int col : {map.payee, map.amount, map.checkNo, map.checkDate, map.memo, map.note})
        if (col >= have)
            return std::nullopt;

    const QByteArray& amount = record.fields[map.amount];
    if (!isDigit(amount))
        return std::nullopt;
    ImportRow row;
    row.payee = record.fields[map.payee];
    row.amount = decimalValue(QByteArrayView(amount)).value_or(0.0);
    if (map.checkNo >= 0) {
        row.checkNo = importCheckNo(record.fields[map.checkNo]);
        if (!row.checkNo)
            return std::nullopt;
    }
    if (map.checkDate >= 0) {
        const auto d = importDate(record.fields[map.checkDate], today.year());
        if (!d)
            return std::nullopt;
        row.checkDate = *d;
    } else {
        row.checkDate = today;
    }
    if (map.memo >= 0)
        row.memo = record.fields[map.memo];
    if (map.note >= 0)
        row.note = record.fields[map.note];
    return row;
}

QString importResultMessage(const ImportCounts& counts)
{
    return QStringLiteral("Import To Datebase Completed With the following results:\r\n Successful row count:%1"
                          "\r\n Failed row count:%2\r\n Toatal Rows Proccessed:%3")
        .arg(counts.successful)
        .arg(counts.failed)
        .arg(counts.successful + counts.failed);
}

namespace {

template <class OnRecord>
void walkRecords(const CsvText& text, int startLine, const CsvDelimiter& delimiter, const ImportMapping& map,
                 OnRecord onRecord)
{
    // Fields past the last mapped column are not kept: a line of a million
    // delimiters costs no million fields.
    const int keep = 1 + std::max({map.payee, map.amount, map.checkNo, map.checkDate, map.memo, map.note});
    for (int k = std::max(startLine - 1, 0); k < text.lineCount();) {
        const CsvRecord rec = splitCsvRecord(text, k, delimiter, keep);
        k += rec.lines;
        onRecord(rec);
    }
}

// One prepared statement for the life of the import.
class Prepared {
public:
    Prepared(SqliteConnection& conn, const char* sql) : conn_(conn), st_(conn.handle(), sql) {}

    sqlite3_stmt* get() const { return st_.stmt; }
    // Runs a statement that returns no row.
    void run()
    {
        const int rc = sqlite3_step(st_.stmt);
        sqlite3_reset(st_.stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            conn_.raise();
    }
    void bindText(int i, QByteArrayView text)
    {
        // An empty text is stored as NULL, as every appended row stores it.
        const int rc = text.isEmpty()
                           ? sqlite3_bind_null(st_.stmt, i)
                           : sqlite3_bind_text(st_.stmt, i, text.data(), int(text.size()), SQLITE_TRANSIENT);
        if (rc != SQLITE_OK)
            conn_.raise();
    }

private:
    SqliteConnection& conn_;
    SqliteStatement st_;
};

// "YYYYMMDD" into buf (16 bytes): the date split once, the digits written
// by hand for the years a file can hold.
QByteArrayView storedDate(const QDate& date, char* buf)
{
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    if (y < 0 || y > 9999)
        return QByteArrayView(buf, std::snprintf(buf, 16, "%04d%02d%02d", y, m, d));
    const int digits[] = {y / 1000, y / 100 % 10, y / 10 % 10, y % 10, m / 10, m % 10, d / 10, d % 10};
    for (int i = 0; i < 8; ++i)
        buf[i] = char('0' + digits[i]);
    return QByteArrayView(buf, 8);
}

} // namespace

ImportCounts TestImport(const CsvText& text, int startLine, const CsvDelimiter& delimiter, const ImportMapping& map,
                        const QDate& today)
{
    ImportCounts counts;
    walkRecords(text, startLine, delimiter, map, [&](const CsvRecord& rec) {
        if (judgeRecord(rec, map, today))
            ++counts.successful;
        else
            ++counts.failed;
    });
    return counts;
}

ImportCounts importChecks(AccountSession& session, const CsvText& text, int startLine, const CsvDelimiter& delimiter,
                          const ImportMapping& map, const QDateTime& now)
{
    ImportCounts counts;
    if (!map.hasRequired())
        return counts;
    SqliteConnection conn(session.currentAccountPath(), false);
    WriteTransaction transaction(conn);
    std::optional<qint64> nextCheckNo;
    {
        qint64 serial = nextCheckSerial(conn.handle());
        // Numbers come from the stored current number, read and advanced
        // inside this transaction: another writer can neither take them too
        // nor hand out one this import took.
        std::optional<CheckNumberTaker> numbers;
        std::optional<qint64> firstCheckNo;

        Prepared insert(conn, "insert into T104 (CheckID,CheckNo,Payee,CheckDate,Amount,Memo,Note1,AddDate,ExField2,"
                              "checked) values(?1,?2,?3,?4,?5,?6,?7,?8,'0','0')");
        Prepared savepoint(conn, "SAVEPOINT import_record");
        Prepared release(conn, "RELEASE import_record");
        Prepared rollbackTo(conn, "ROLLBACK TO import_record");
        const QByteArray addDate = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toLatin1();
        const QDate today = now.date();

        walkRecords(text, startLine, delimiter, map, [&](const CsvRecord& rec) {
            const auto row = judgeRecord(rec, map, today);
            if (!row) {
                ++counts.failed;
                return;
            }
            const qint64 takenBefore = numbers ? numbers->taken() : 0;
            savepoint.run();
            try {
                qint64 checkNo;
                if (row->checkNo) {
                    checkNo = *row->checkNo;
                } else {
                    if (!numbers)
                        numbers.emplace(conn.handle());
                    checkNo = numbers->take();
                    if (!firstCheckNo)
                        firstCheckNo = checkNo;
                }
                sqlite3_stmt* s = insert.get();
                sqlite3_bind_int64(s, 1, serial);
                sqlite3_bind_int64(s, 2, checkNo);
                insert.bindText(3, row->payee);
                char date[16];
                insert.bindText(4, storedDate(row->checkDate, date));
                sqlite3_bind_double(s, 5, row->amount);
                if (row->memo)
                    insert.bindText(6, *row->memo);
                else
                    sqlite3_bind_null(s, 6);
                if (row->note)
                    insert.bindText(7, *row->note);
                else
                    sqlite3_bind_null(s, 7);
                sqlite3_bind_text(s, 8, addDate.constData(), int(addDate.size()), SQLITE_STATIC);
                insert.run();
                release.run();
            } catch (const DatabaseError&) {
                // A full disk or an I/O error has rolled back the whole
                // transaction: its own cause ends the import.
                if (sqlite3_get_autocommit(conn.handle()))
                    throw;
                // This record leaves nothing behind and takes no number; the
                // import goes on.
                rollbackTo.run();
                release.run();
                if (numbers)
                    numbers->rewind(takenBefore);
                ++counts.failed;
                return;
            }
            ++serial;
            ++counts.successful;
        });
        if (numbers && numbers->taken() > 0) {
            numbers->Store();
            nextCheckNo = *firstCheckNo + numbers->taken();
        }
    }
    transaction.commit();
    // The window's copy follows the account only once the numbers are its.
    if (nextCheckNo)
        session.currentCheckNo = QString::number(*nextCheckNo);
    return counts;
}

} // namespace penvora
