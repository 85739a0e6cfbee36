#include "csv/CheckImport.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

#include "check/Amount.h"
#include "csv/ImportRules.h"
#include "platform/AppError.h"
#include "platform/SqliteDataset.h"
#include "platform/TextFormats.h"
#include "platform/WriteTransaction.h"
#include "store/AccountSession.h"
#include "store/CheckNumbers.h"

namespace penvora {

std::optional<ImportRow> judgeRecord(const CsvRecord& record, const ImportMapping& mapping, const QDate& today)
{
    if (record.unclosed || !mapping.hasRequired())
        return std::nullopt;
    const int fieldCount = int(record.fields.size());
    for (int column : {mapping.payee, mapping.amount, mapping.checkNo, mapping.checkDate, mapping.memo, mapping.note})
        if (column >= fieldCount)
            return std::nullopt;

    const QByteArray& amount = record.fields[mapping.amount];
    if (!isValidImportAmount(amount))
        return std::nullopt;
    ImportRow row;
    row.payee = record.fields[mapping.payee];
    row.amount = decimalValue(QByteArrayView(amount)).value_or(0.0);
    if (mapping.checkNo >= 0) {
        row.checkNo = parseImportCheckNo(record.fields[mapping.checkNo]);
        if (!row.checkNo)
            return std::nullopt;
    }
    if (mapping.checkDate >= 0) {
        const auto date = parseImportDate(record.fields[mapping.checkDate], today.year());
        if (!date)
            return std::nullopt;
        row.checkDate = *date;
    } else {
        row.checkDate = today;
    }
    if (mapping.memo >= 0)
        row.memo = record.fields[mapping.memo];
    if (mapping.note >= 0)
        row.note = record.fields[mapping.note];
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
void walkRecords(const CsvText& text, int startLine, const CsvDelimiter& delimiter, const ImportMapping& mapping,
                 OnRecord onRecord)
{
    // Fields past the last mapped column are not kept: a line of a million
    // delimiters costs no million fields.
    const int fieldsKept = 1 + std::max({mapping.payee, mapping.amount, mapping.checkNo, mapping.checkDate,
                                         mapping.memo, mapping.note});
    for (int line = std::max(startLine - 1, 0); line < text.lineCount();) {
        const CsvRecord record = splitCsvRecord(text, line, delimiter, fieldsKept);
        line += record.lines;
        onRecord(record);
    }
}

// One prepared statement for the life of the import.
class ReusedStatement {
public:
    ReusedStatement(SqliteConnection& connection, const char* sql)
        : connection_(connection), statement_(connection.handle(), sql)
    {
    }

    SqliteStatement& statement() { return statement_; }
    // Runs a statement that returns no row.
    void run()
    {
        const int rc = sqlite3_step(statement_.stmt);
        // The reset gives the step's result again, which is looked at here.
        sqlite3_reset(statement_.stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            connection_.raise();
    }
    // A text cut to its column's declared length, as a table-mode append
    // cuts it; a column of no declared length keeps the whole text. A column
    // that is not mapped stays NULL.
    void bindText(int i, QByteArrayView text, std::optional<int> declaredLength)
    {
        bindText(i, declaredLength ? text.first(declaredLengthCut(text, *declaredLength)) : text);
    }
    void bindOptionalText(int i, const std::optional<QByteArray>& text, std::optional<int> declaredLength)
    {
        if (text)
            bindText(i, *text, declaredLength);
        else
            statement_.bindNull(i);
    }
    void bindText(int i, QByteArrayView text)
    {
        // An empty text is stored as NULL, as every appended row stores it.
        if (text.isEmpty())
            statement_.bindNull(i);
        else
            statement_.bindText(i, text);
    }

private:
    SqliteConnection& connection_;
    SqliteStatement statement_;
};

// "YYYYMMDD" into buffer (16 bytes): the date split once, the digits
// written by hand for the years a file can hold, for import_bench (1.50,
// goal 3), which stores a date for each of its 100,000 records.
QByteArrayView storedCheckDate(const QDate& date, char* buffer)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (year < 0 || year > 9999)
        return QByteArrayView(buffer, std::snprintf(buffer, 16, "%04d%02d%02d", year, month, day));
    const int digits[] = {year / 1000, year / 100 % 10, year / 10 % 10, year % 10,
                          month / 10,  month % 10,      day / 10,       day % 10};
    for (int i = 0; i < 8; ++i)
        buffer[i] = char('0' + digits[i]);
    return QByteArrayView(buffer, 8);
}

// Writes the judged rows of one import inside its transaction, each under a
// savepoint of its own.
class RowWriter {
public:
    RowWriter(SqliteConnection& connection, const QDateTime& now)
        : connection_(connection), serial_(nextCheckSerial(connection.handle())),
          insert_(connection, "insert into T104 (CheckID,CheckNo,Payee,CheckDate,Amount,Memo,Note1,AddDate,ExField2,"
                              "checked) values(?1,?2,?3,?4,?5,?6,?7,?8,'0','0')"),
          savepoint_(connection, "SAVEPOINT import_record"), release_(connection, "RELEASE import_record"),
          rollbackTo_(connection, "ROLLBACK TO import_record"), addDate_(storedAddDate(now).toLatin1()),
          payeeLength_(declaredTextLength(connection.handle(), "T104", "Payee")),
          memoLength_(declaredTextLength(connection.handle(), "T104", "Memo")),
          noteLength_(declaredTextLength(connection.handle(), "T104", "Note1"))
    {
    }

    // False when the file refused the row: it leaves nothing behind and
    // takes no number.
    bool write(const ImportRow& row)
    {
        const qint64 takenBefore = numbers_ ? numbers_->taken() : 0;
        savepoint_.run();
        try {
            insert(row, checkNoFor(row));
            release_.run();
        } catch (const DatabaseError&) {
            // A full disk or an I/O error has rolled back the whole
            // transaction: its own cause ends the import.
            if (sqlite3_get_autocommit(connection_.handle()))
                throw;
            rollbackTo_.run();
            release_.run();
            if (numbers_)
                numbers_->rewind(takenBefore);
            return false;
        }
        ++serial_;
        return true;
    }

    // Stores the number after the last one taken; that number, when any
    // was taken.
    std::optional<qint64> storeNumbers() { return numbers_ ? numbers_->storeNumber() : std::nullopt; }

private:
    // The file's number, else the account's next one.
    qint64 checkNoFor(const ImportRow& row)
    {
        if (row.checkNo)
            return *row.checkNo;
        if (!numbers_)
            numbers_.emplace(connection_.handle());
        return numbers_->take();
    }

    void insert(const ImportRow& row, qint64 checkNo)
    {
        SqliteStatement& statement = insert_.statement();
        statement.bindInteger(1, serial_);
        statement.bindInteger(2, checkNo);
        insert_.bindText(3, row.payee, payeeLength_);
        char date[16];
        insert_.bindText(4, storedCheckDate(row.checkDate, date));
        statement.bindReal(5, row.amount);
        insert_.bindOptionalText(6, row.memo, memoLength_);
        insert_.bindOptionalText(7, row.note, noteLength_);
        statement.bindTextInPlace(8, addDate_);   // kept for the whole import
        insert_.run();
    }

    SqliteConnection& connection_;
    qint64 serial_;
    // Numbers come from the stored current number, read and advanced
    // inside this transaction: another writer can neither take them too
    // nor hand out one this import took.
    std::optional<CheckNumberTaker> numbers_;
    ReusedStatement insert_;
    ReusedStatement savepoint_;
    ReusedStatement release_;
    ReusedStatement rollbackTo_;
    const QByteArray addDate_;
    // What the account's check table declares: Payee 100, Memo 200 and
    // Note1 100 in every file the program makes.
    const std::optional<int> payeeLength_;
    const std::optional<int> memoLength_;
    const std::optional<int> noteLength_;
};

} // namespace

ImportCounts dryRunImport(const CsvText& text, int startLine, const CsvDelimiter& delimiter,
                          const ImportMapping& mapping, const QDate& today)
{
    ImportCounts counts;
    walkRecords(text, startLine, delimiter, mapping, [&](const CsvRecord& record) {
        if (judgeRecord(record, mapping, today))
            ++counts.successful;
        else
            ++counts.failed;
    });
    return counts;
}

ImportCounts importChecks(AccountSession& session, const CsvText& text, int startLine, const CsvDelimiter& delimiter,
                          const ImportMapping& mapping, const QDateTime& now)
{
    ImportCounts counts;
    if (!mapping.hasRequired())
        return counts;
    SqliteConnection connection(session.currentAccountPath(), false);
    WriteTransaction transaction(connection);
    std::optional<qint64> nextCheckNo;
    {
        RowWriter writer(connection, now);
        const QDate today = now.date();
        walkRecords(text, startLine, delimiter, mapping, [&](const CsvRecord& record) {
            const auto row = judgeRecord(record, mapping, today);
            if (row && writer.write(*row))
                ++counts.successful;
            else
                ++counts.failed;
        });
        nextCheckNo = writer.storeNumbers();
    }
    transaction.commit();
    // The window's copy follows the account only once the numbers are its.
    if (nextCheckNo)
        session.noteStoredCheckNumber(*nextCheckNo);
    return counts;
}

} // namespace penvora
