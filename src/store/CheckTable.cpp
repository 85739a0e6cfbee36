/*
 * Builds and runs the statements on the check table T104. These cover single-row reads and the
 * payee list for the entry window, inserts and partial updates, the serial for a new check, and an
 * insert prepared once and reused for a whole CSV import. They also cover the register and report
 * SQL, bulk deletes and a streamed export read. insertCheck holds its own WriteTransaction across
 * the serial, the check number and the insert. The import insert and deleteCheckRows run inside a
 * transaction the caller holds. The sort order reaches the SQL text only through
 * checkOrderClause's match against the table's columns.
 */
#include "store/CheckTable.h"

#include <sqlite3.h>

#include <QStringList>
#include <cstdio>
#include <limits>

#include "platform/AppError.h"
#include "platform/TextFormats.h"
#include "platform/WriteTransaction.h"
#include "store/AccountSession.h"
#include "store/CheckNumbers.h"
#include "store/DefaultRows.h"
#include "store/RowIds.h"

namespace penvora {

namespace {

// The columns every new check is given, in the order both inserts bind them.
constexpr char kNewCheckInsert[] =
    "insert into T104 (CheckID,CheckNo,Payee,CheckDate,Amount,Memo,Note1,AddDate,ExField2,checked) ";

} // namespace

std::optional<StoredCheckRow> readCheckRow(const QString& accountPath, qint64 rowId)
{
    SqliteDataset row(accountPath);
    // The unary plus gives Amount again under another name, so StoredAmount carries the value with
    // its stored type next to the plain column.
    row.open(QStringLiteral("select *, +Amount as StoredAmount from T104 where rowid=?1"), {QVariant(rowId)});
    // A rowid with no check gives nothing rather than an empty check.
    if (row.isEmpty())
        return std::nullopt;
    row.first();
    StoredCheckRow check;
    check.checkNo = row.fieldByName(QStringLiteral("CheckNo")).asString();
    check.payee = row.fieldByName(QStringLiteral("Payee")).asString();
    check.memo = row.fieldByName(QStringLiteral("Memo")).asString();
    check.note = row.fieldByName(QStringLiteral("Note1")).asString();
    // Kept as a variant, so a stored text that is no number is not turned into 0.
    check.amount = row.fieldByName(QStringLiteral("StoredAmount")).value();
    check.checkDate = row.fieldByName(QStringLiteral("CheckDate")).asString();
    check.category = row.fieldByName(QStringLiteral("ExField2")).asString();
    return check;
}

QList<QString> payeeList(const QString& accountPath)
{
    SqliteDataset payees(accountPath);
    payees.open(QStringLiteral("select DISTINCT(Payee) from T104"), {});
    QList<QString> out;
    for (payees.first(); !payees.eof(); payees.next()) {
        // The entry window's list already starts with its one empty entry.
        const QString payee = payees.fieldByName(QStringLiteral("Payee")).asString();
        // Empty payees are dropped, so every returned payee is non-empty.
        if (!payee.isEmpty())
            out << payee;
    }
    return out;
}

SavedCheck insertCheck(AccountSession& session, const CheckEntry& check, const QDateTime& now)
{
    SqliteConnection connection(session.currentAccountPath(), false);
    // Serial, number and row in one write transaction: two windows (or two
    // programs) saving at once never share either, and a failed insert uses
    // no number.
    WriteTransaction transaction(connection);
    // Both values are read inside the transaction, so no other writer can take the same serial or
    // number before the commit.
    const qint64 serial = nextCheckSerial(connection.handle());
    const qint64 checkNo = takeCheckNumber(connection.handle());
    // The category bound, unticked.
    connection.exec(QString::fromLatin1(kNewCheckInsert) + QLatin1String("values(?1,?2,?3,?4,?5,?6,?7,?8,?9,0)"),
                    {QVariant(serial), QString::number(checkNo), check.payee,
                     storedCheckDate(check.checkDate), check.amount, check.memo, check.note,
                     storedAddDate(now), QString::number(check.categoryIndex)});
    // An exception before this line skips the commit, so neither the row nor the advanced check
    // number is committed.
    transaction.commit();
    // takeCheckNumber stored the taken number plus one, so the session learns the same next
    // number; a saved check 1041 leaves 1042.
    session.noteStoredCheckNumber(checkNo + 1);
    return {serial, checkNo};
}

bool updateCheck(const QString& accountPath, qint64 rowId, const CheckChanges& changes, const QDateTime& now)
{
    // Only what changed is named: a column left out keeps its value byte for
    // byte (a NULL, a number in a text column, text that is not UTF-8), which
    // no value read back and bound again could promise.
    QStringList assignments;
    QVariantList values;
    // The value is appended before its placeholder is written, so the placeholder's number is the
    // list's new size. Payee and amount changed give Payee=?1, Amount=?2, AddDate=?3 and rowid=?4.
    auto setColumn = [&assignments, &values](const char* column, const QVariant& value) {
        values << value;
        assignments << QStringLiteral("%1=?%2").arg(QLatin1String(column)).arg(values.size());
    };
    if (changes.payee)
        setColumn("Payee", *changes.payee);
    if (changes.checkDate)
        setColumn("CheckDate", storedCheckDate(*changes.checkDate));
    if (changes.amount)
        setColumn("Amount", *changes.amount);
    if (changes.memo)
        setColumn("Memo", *changes.memo);
    if (changes.note)
        setColumn("Note1", *changes.note);
    // AddDate is always set, so the SET list is never empty, even when no field changed.
    setColumn("AddDate", storedAddDate(now));
    if (changes.categoryIndex)
        setColumn("ExField2", QString::number(*changes.categoryIndex));
    // The rowid goes last, and the WHERE clause below takes its number from values.size().
    values << QVariant(rowId);

    SqliteConnection connection(accountPath, false);
    connection.exec(QStringLiteral("update T104 set %1,checked=0  where rowid=?%2")
                        .arg(assignments.join(QLatin1Char(',')))
                        .arg(values.size()),
                    values);
    // sqlite3_changes counts the rows changed by this connection's last statement; 0 means no
    // check has that rowid.
    return sqlite3_changes(connection.handle()) > 0;
}

qint64 nextCheckSerial(sqlite3* db)
{
    // The typeof filter keeps text and real IDs out of max. SQLite ranks any text above any
    // number, so a text '900' would otherwise beat an integer 12; here the result is 12.
    SqliteStatement read(db, "select max(CheckID) from T104 where typeof(CheckID)='integer'");
    // An empty table, or one with no integer ID, still gives one row holding NULL, so the first
    // serial is 1.
    if (!read.step() || sqlite3_column_type(read.stmt, 0) == SQLITE_NULL)
        return 1;
    const qint64 highest = sqlite3_column_int64(read.stmt, 0);
    // Adding one to the largest 64-bit value would overflow, so saving stops here instead.
    if (highest == std::numeric_limits<qint64>::max())
        throw AppError(QStringLiteral("The checks' serial numbers have reached %1, so no new check can be "
                                      "saved.")
                           .arg(highest));
    return highest + 1;
}

namespace {

// "YYYYMMDD" into buffer (16 bytes): the date split once, the digits
// written by hand for the years a file can hold, for import_bench (1.50,
// goal 3), which stores a date for each of its 100,000 records.
QByteArrayView storedCheckDate(const QDate& date, char* buffer)
{
    // Years outside 0 to 9999 go through snprintf, which writes a sign or a fifth digit; the
    // 16-byte buffer holds that, and the returned length covers it.
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (year < 0 || year > 9999)
        return QByteArrayView(buffer, std::snprintf(buffer, 16, "%04d%02d%02d", year, month, day));
    // Each digit is a quotient or remainder by a power of ten; year 2024 gives 2, 0, 2, 4, and
    // month and day give two digits each.
    const int digits[] = {year / 1000, year / 100 % 10, year / 10 % 10, year % 10,
                          month / 10,  month % 10,      day / 10,       day % 10};
    for (int i = 0; i < 8; ++i)
        buffer[i] = char('0' + digits[i]);
    return QByteArrayView(buffer, 8);
}

// A text bound as an appended row stores it: an empty text as NULL.
void bindTextOrNull(SqliteStatement& statement, int i, QByteArrayView text)
{
    // An empty text is bound as NULL, not as an empty string.
    if (text.isEmpty())
        statement.bindNull(i);
    else
        statement.bindText(i, text);
}

// A text cut to its column's declared length, as a table-mode append cuts
// it; a column of no declared length keeps the whole text.
void bindCutText(SqliteStatement& statement, int i, QByteArrayView text, std::optional<int> declaredLength)
{
    // The view is shortened to the count declaredLengthCut gives for the declared length; with no
    // declared length the whole text is bound.
    bindTextOrNull(statement, i, declaredLength ? text.first(declaredLengthCut(text, *declaredLength)) : text);
}

// The same for a column that may not be mapped: it stays NULL.
void bindOptionalCutText(SqliteStatement& statement, int i, const std::optional<QByteArray>& text,
                         std::optional<int> declaredLength)
{
    // An unmapped column is bound as NULL, the same as an empty text.
    if (text)
        bindCutText(statement, i, *text, declaredLength);
    else
        statement.bindNull(i);
}

// Uncategorised and unticked, as texts.
QByteArray importedCheckInsertSql()
{
    // ExField2 and checked are literal texts '0' here, while insertCheck binds the category's
    // number text and an integer 0.
    return kNewCheckInsert + QByteArrayLiteral("values(?1,?2,?3,?4,?5,?6,?7,?8,'0','0')");
}

} // namespace

// The insert is prepared and the add date and column lengths are read once per import, not once
// per row. The members are initialised in declaration order, and statement_ needs the connection
// handle.
ImportedCheckInsert::ImportedCheckInsert(SqliteConnection& connection, const QDateTime& addedAt)
    : connection_(connection), statement_(connection.handle(), importedCheckInsertSql().constData()),
      addDate_(storedAddDate(addedAt).toLatin1()),
      payeeLength_(declaredTextLength(connection.handle(), "T104", "Payee")),
      memoLength_(declaredTextLength(connection.handle(), "T104", "Memo")),
      noteLength_(declaredTextLength(connection.handle(), "T104", "Note1"))
{
}

void ImportedCheckInsert::insert(qint64 serial, qint64 checkNo, QByteArrayView payee, const QDate& checkDate,
                                 double amount, const std::optional<QByteArray>& memo,
                                 const std::optional<QByteArray>& note)
{
    statement_.bindInteger(1, serial);
    statement_.bindInteger(2, checkNo);
    bindCutText(statement_, 3, payee, payeeLength_);
    // The date view points into this stack buffer, and the buffer is still in scope when the
    // statement steps at the line below.
    char date[16];
    bindTextOrNull(statement_, 4, storedCheckDate(checkDate, date));
    statement_.bindReal(5, amount);
    bindOptionalCutText(statement_, 6, memo, memoLength_);
    bindOptionalCutText(statement_, 7, note, noteLength_);
    // addDate_ lives as long as the object, so binding it in place stays valid for every row.
    statement_.bindTextInPlace(8, addDate_);
    const int rc = sqlite3_step(statement_.stmt);
    // The reset gives the step's result again, which is looked at here.
    sqlite3_reset(statement_.stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        connection_.raise();
}

QString checkOrderClause(const QString& field, const QString& order)
{
    // The columns of the check table, in table order.
    static const QStringList columns = accountTableColumns(QStringLiteral("T104"));
    // Matching ignores case and surrounding spaces, and the column's own spelling is returned. "
    // payee " with "DESC" gives "Payee desc" if the table spells it that way.
    const QString direction = order.trimmed().toLower();
    if (direction != QLatin1String("asc") && direction != QLatin1String("desc"))
        return QStringLiteral("CheckID desc");
    for (const QString& column : columns)
        if (column.compare(field.trimmed(), Qt::CaseInsensitive) == 0)
            return column + QLatin1Char(' ') + direction;
    // A field that names no column of the table gets the same fallback.
    return QStringLiteral("CheckID desc");
}

QString registerRowsSql()
{
    // RowID comes first so the register can find each row's identity at a fixed column.
    return QStringLiteral("select rowid as RowID, +Amount as StoredAmount, * from T104 where CheckDate>=?1");
}

QString orderedRegisterRowsSql(const QString& orderClause)
{
    return registerRowsSql() + QStringLiteral(" order by ") + orderClause;
}

QString registerRowIdsSql(const QString& orderClause)
{
    return QStringLiteral("select rowid from T104 where CheckDate>=?1 order by ") + orderClause;
}

void openChecksByRowId(SqliteDataset& checks, const QList<qint64>& rowIds, const QString& orderClause)
{
    // All the row identities go in as the one bound value rowIdList builds.
    checks.open(QStringLiteral("select *, +Amount as StoredAmount from T104 where ") + QLatin1String(kRowIdIn)
                    + QStringLiteral(" order by ") + orderClause,
                {rowIdList(rowIds)});
}

void deleteCheckRows(SqliteConnection& connection, const QList<qint64>& rowIds, const CheckRowRuns& runs,
                     const QByteArray& alsoWhere)
{
    if (rowIds.isEmpty())
        return;
    // alsoWhere is SQL text joined to the statement as it is.
    const QByteArray also = alsoWhere.isEmpty() ? QByteArray() : " and " + alsoWhere;
    // A list is chosen when there are more than one run per eight rows. 100 rows in 2 runs (16
    // against 100) delete as ranges; 10 rows in 5 runs (40 against 10) go as one list.
    if (runs.size() * 8 > size_t(rowIds.size())) {
        connection.exec(QString::fromUtf8("delete from T104 where " + QByteArray(kRowIdIn) + also),
                        {rowIdList(rowIds)});
        return;
    }
    SqliteStatement statement(connection.handle(),
                              ("delete from T104 where rowid between ?1 and ?2" + also).constData());
    for (const auto& [from, to] : runs) {
        statement.bindInteger(1, from);
        statement.bindInteger(2, to);
        statement.step();
        // After a step that ran to its end, a reset has nothing to report.
        sqlite3_reset(statement.stmt);
    }
}

CheckReportQuery checkReportQuery(const CheckReportConditions& conditions)
{
    CheckReportQuery query;
    // The dates are bound as ?1 and ?2 in their stored text form, so "on or before to" compares
    // the texts.
    QString where = QStringLiteral(" where  CheckDate>=?1 and CheckDate<=?2");
    query.params << storedCheckDate(conditions.from)
                 << storedCheckDate(conditions.to);
    if (!conditions.payeeContains.isEmpty()) {
        where += QStringLiteral(" and payee like ?3");
        // The payee text is wrapped in % so LIKE matches it anywhere in the payee.
        query.params << QStringLiteral("%") + conditions.payeeContains + QStringLiteral("%");
    }
    if (conditions.category)
        where += QStringLiteral(" and ExField2= ") + QString::number(*conditions.category);

    // UNION ALL keeps two identical checks as two rows; the marker column puts
    // the grand total after every check whatever its number holds.
    query.sql = QStringLiteral("select checkNo, CheckDate, payee, Amount, Memo, g from ("
                               "SELECT checkNo, CheckDate, payee, Amount,Memo, 0 as g from T104 ")
                + where + QStringLiteral(" UNION ALL select '','','Grand Total:',sum(amount),'', 1 from T104 ") + where
                + QStringLiteral(") order by g, 1, 2, 3, 4, 5");
    return query;
}

QList<CheckReportRow> readCheckReport(const QString& accountPath, const CheckReportConditions& conditions)
{
    const CheckReportQuery query = checkReportQuery(conditions);
    SqliteDataset dataset(accountPath);
    dataset.open(query.sql, query.params);
    QList<CheckReportRow> rows;
    // recordCount is known once the dataset is open, so the list is reserved in one step.
    rows.reserve(dataset.recordCount());
    for (int record = 0; record < dataset.recordCount(); ++record) {
        CheckReportRow row;
        // Column 5 is the marker g: 1 only on the grand-total row.
        row.grandTotal = dataset.value(record, 5).toLongLong() == 1;
        const QVariant& checkNo = dataset.value(record, 0);
        // checkNo also stays null for a check whose stored number is NULL.
        if (!row.grandTotal && !checkNo.isNull())
            row.checkNo = checkNo;
        row.checkDate = dataset.value(record, 1).toString();
        row.payee = dataset.value(record, 2).toString();
        const QVariant& amount = dataset.value(record, 3);
        if (!amount.isNull()) {
            bool ok = false;
            const double value = amount.toDouble(&ok);
            if (ok)
                row.amount = value;
        }
        row.memo = dataset.value(record, 4).toString();
        rows << row;
    }
    return rows;
}

namespace {

// The byte count keeps the text whole, embedded NULs included. A NULL value gives a null
// QByteArray.
QByteArray rawText(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // sqlite3_column_text is called before sqlite3_column_bytes, so the count measures the text
    // form just made.
    return text ? QByteArray(text, sqlite3_column_bytes(stmt, column)) : QByteArray();
}

// A stored amount as its FLOAT column reads: nothing when it is no number.
std::optional<double> storedAmount(sqlite3_stmt* stmt, int column)
{
    // Numbers are read as doubles. A text such as " 12.5 " is trimmed and parsed, and a text that
    // does not parse, such as "abc", gives nothing.
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, column);
    case SQLITE_NULL: return std::nullopt;
    default: {
        bool ok = false;
        const double value = rawText(stmt, column).trimmed().toDouble(&ok);
        return ok ? std::optional<double>(value) : std::nullopt;
    }
    }
}

} // namespace

// fromText_ and toText_ are declared before statement_, so they outlive the statement that binds
// them in place.
ExportedChecks::ExportedChecks(const QString& accountPath, const QDate& from, const QDate& to)
    : connection_(accountPath, false), fromText_(storedCheckDate(from).toLatin1()),
      toText_(storedCheckDate(to).toLatin1())
{
    const QByteArray sql = "SELECT CheckNo, CheckDate, payee, Amount,Memo, Note1,AddDate from T104 "
                           " where  CheckDate>=?1 and CheckDate<=?2";
    if (sqlite3_prepare_v2(connection_.handle(), sql.constData(), int(sql.size()), &statement_.stmt, nullptr)
        != SQLITE_OK)
        connection_.raise();
    statement_.bindTextInPlace(1, fromText_);
    statement_.bindTextInPlace(2, toText_);
}

QList<QByteArray> ExportedChecks::columnNames() const
{
    QList<QByteArray> names;
    // sqlite3_column_count works on the prepared statement, so the header is known before the
    // first step.
    const int columns = sqlite3_column_count(statement_.stmt);
    for (int c = 0; c < columns; ++c)
        names << QByteArray(sqlite3_column_name(statement_.stmt, c));
    return names;
}

bool ExportedChecks::next(ExportedCheckRow& row)
{
    const int rc = sqlite3_step(statement_.stmt);
    if (rc == SQLITE_DONE)
        return false;
    // Any result other than a row or the end raises through the connection.
    if (rc != SQLITE_ROW)
        connection_.raise();
    sqlite3_stmt* stmt = statement_.stmt;
    row.checkNo = storedWholeNumber(stmt, 0);
    row.checkDate = rawText(stmt, 1);
    row.payee = rawText(stmt, 2);
    row.amount = storedAmount(stmt, 3);
    row.memo = rawText(stmt, 4);
    row.note = rawText(stmt, 5);
    row.addDate = rawText(stmt, 6);
    return true;
}

} // namespace penvora
