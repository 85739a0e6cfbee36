#include "csv/CheckImport.h"

#include <sqlite3.h>

#include <algorithm>

#include "check/Amount.h"
#include "csv/ImportRules.h"
#include "platform/AppError.h"
#include "platform/SqliteDataset.h"
#include "platform/WriteTransaction.h"
#include "store/AccountSession.h"
#include "store/CheckNumbers.h"
#include "store/CheckTable.h"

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

    // Runs a statement that returns no row.
    void run()
    {
        const int rc = sqlite3_step(statement_.stmt);
        // The reset gives the step's result again, which is looked at here.
        sqlite3_reset(statement_.stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            connection_.raise();
    }

private:
    SqliteConnection& connection_;
    SqliteStatement statement_;
};

// Writes the judged rows of one import inside its transaction, each under a
// savepoint of its own.
class RowWriter {
public:
    RowWriter(SqliteConnection& connection, const QDateTime& now)
        : connection_(connection), serial_(nextCheckSerial(connection.handle())), insert_(connection, now),
          savepoint_(connection, "SAVEPOINT import_record"), release_(connection, "RELEASE import_record"),
          rollbackTo_(connection, "ROLLBACK TO import_record")
    {
    }

    // False when the file refused the row: it leaves nothing behind and
    // takes no number.
    bool write(const ImportRow& row)
    {
        const qint64 takenBefore = numbers_ ? numbers_->taken() : 0;
        savepoint_.run();
        try {
            insert_.insert(serial_, checkNoFor(row), row.payee, row.checkDate, row.amount, row.memo, row.note);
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

    SqliteConnection& connection_;
    qint64 serial_;
    // Numbers come from the stored current number, read and advanced
    // inside this transaction: another writer can neither take them too
    // nor hand out one this import took.
    std::optional<CheckNumberTaker> numbers_;
    ImportedCheckInsert insert_;
    ReusedStatement savepoint_;
    ReusedStatement release_;
    ReusedStatement rollbackTo_;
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
