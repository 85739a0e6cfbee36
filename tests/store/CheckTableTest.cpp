/*
 * Tests for reading and changing the check table T104. checkOrderClause turns a sort column and
 * direction into an ORDER BY clause, falling back to "CheckID desc" for anything else.
 * readCheckRow reads one check by serial. ExportedChecks streams checks dated within a range,
 * typed for export. deleteCheckRows removes given rows, passed both as a list and as runs of
 * consecutive rows, under an optional extra condition.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/SqliteDataset.h"
#include "platform/WriteTransaction.h"
#include "store/CheckTable.h"
#include "store/DefaultRows.h"
#include "support/AccountFixture.h"

using namespace penvora;
using penvora::test::AccountFixture;

TEST(CheckTable, AnOrderNamesAColumnOfTheCheckTableInAnyLetterCaseOrFallsBack)
{
    // Every real column of T104 must be accepted, so adding a column to the table needs no change
    // here.
    for (const QString& column : accountTableColumns(QStringLiteral("T104"))) {
        SCOPED_TRACE(column.toStdString());
        // The column is matched without regard to case and comes back spelled as the table
        // declares it; the direction is lowercased.
        EXPECT_EQ(checkOrderClause(column.toLower(), QStringLiteral("ASC")), column + QStringLiteral(" asc"));
        // Surrounding spaces on both the column and the direction are ignored.
        EXPECT_EQ(checkOrderClause(QLatin1Char(' ') + column.toUpper(), QStringLiteral("desc ")),
                  column + QStringLiteral(" desc"));
    }
    // Refused inputs: rowid, which is not a declared column; two columns; text after the
    // direction; an empty direction or field; a trailing semicolon; and BankName, a column of T100
    // only.
    const char* const refused[][2] = {{"rowid", "asc"}, {"Payee, CheckID", "asc"}, {"Payee", "asc, 1"}, {"Payee", ""},
                                      {"", "asc"},      {"Payee;", "asc"},         {"BankName", "desc"}};
    for (const auto& [field, order] : refused)
        EXPECT_EQ(checkOrderClause(QString::fromLatin1(field), QString::fromLatin1(order)),
                  QStringLiteral("CheckID desc"))
            << field << " " << order;
}

TEST(CheckTable, OneCheckReadsAsStoredAndAMissingOneAsNothing)
{
    AccountFixture a;
    a.exec(
        QStringLiteral("insert into T104 (CheckID,CheckNo,Payee,CheckDate,Amount,Memo,Note1,ExField2) values "
                       "(1,101,'Gas','20140307',10.555,'m','n','2'),(2,102,'Rent','2014-03-08','abc',NULL,NULL,'x')"));

    // Each field comes back as the file stores it: the amount keeps its three decimals, the date
    // keeps its own format, and the category is read from ExField2.
    const std::optional<StoredCheckRow> gas = readCheckRow(a.path(), 1);
    ASSERT_TRUE(gas);
    EXPECT_EQ(gas->checkNo, QStringLiteral("101"));
    EXPECT_EQ(gas->payee, QStringLiteral("Gas"));
    EXPECT_EQ(gas->amount, QVariant(10.555));
    EXPECT_EQ(gas->checkDate, QStringLiteral("20140307"));
    EXPECT_EQ(gas->memo, QStringLiteral("m"));
    EXPECT_EQ(gas->note, QStringLiteral("n"));
    EXPECT_EQ(gas->category, QStringLiteral("2"));

    // A text in the amount column stays that text, not a number read from it.
    const std::optional<StoredCheckRow> rent = readCheckRow(a.path(), 2);
    ASSERT_TRUE(rent);
    EXPECT_EQ(rent->amount, QVariant(QStringLiteral("abc")));
    EXPECT_EQ(rent->checkDate, QStringLiteral("2014-03-08"));
    EXPECT_EQ(rent->category, QStringLiteral("x"));

    // A serial with no row gives an empty optional, not an error.
    EXPECT_FALSE(readCheckRow(a.path(), 3));
}

namespace {

struct ExportedValueCase {
    const char* checkNo; // SQL literal stored
    const char* amount;  // SQL literal stored
    std::optional<qint64> readCheckNo;
    std::optional<double> readAmount;
};

// The literals are stored as written, so each row mixes storage types. Text with spaces around a
// whole number reads as that number, and a real such as 10.0 reads as 10 while 10.5 reads as no
// check number. An empty text or non-numeric text reads as no amount.
const ExportedValueCase kExportedValueCases[] = {
    {"105", "12.5", 105, 12.5},
    {"' 106 '", "7", 106, 7.0},
    {"10.0", "' 3.25 '", 10, 3.25},
    {"'107x'", "'abc'", std::nullopt, std::nullopt},
    {"10.5", "''", std::nullopt, std::nullopt},
    {"NULL", "NULL", std::nullopt, std::nullopt},
};

} // namespace

// The export reads the number columns as they read elsewhere: a check number
// only where it is a whole number, an amount only where it is a number.
TEST(CheckTable, TheExportReadsEachColumnAsItsTypeReads)
{
    AccountFixture a;
    int serial = 0;
    for (const ExportedValueCase& c : kExportedValueCases)
        a.exec(QStringLiteral("insert into T104 (CheckID,CheckNo,Payee,CheckDate,Amount,AddDate) values "
                              "(%1,%2,'P%1','20140619',%3,'2014-06-19 10:00:00')")
                   .arg(++serial)
                   .arg(QLatin1String(c.checkNo), QLatin1String(c.amount)));
    // This row is dated in July, outside the export range, so it must not appear.
    a.exec(QStringLiteral("insert into T104 (CheckID,Payee,CheckDate) values (99,'Later','20140701')"));

    // The range covers June 2014, so only the six rows dated 20140619 are read.
    ExportedChecks checks(a.path(), QDate(2014, 6, 1), QDate(2014, 6, 30));
    EXPECT_EQ(checks.columnNames(),
              (QList<QByteArray>{"CheckNo", "CheckDate", "Payee", "Amount", "Memo", "Note1", "AddDate"}));
    ExportedCheckRow row;
    for (const ExportedValueCase& c : kExportedValueCases) {
        SCOPED_TRACE(std::string(c.checkNo) + " " + c.amount);
        // The rows are expected in the order they were inserted, one per case.
        ASSERT_TRUE(checks.next(row));
        EXPECT_EQ(row.checkNo, c.readCheckNo);
        EXPECT_EQ(row.amount, c.readAmount);
        EXPECT_EQ(row.checkDate, QByteArray("20140619"));
        EXPECT_EQ(row.addDate, QByteArray("2014-06-19 10:00:00"));
        // No memo was stored, so the byte array must be null rather than empty.
        EXPECT_TRUE(row.memo.isNull());
    }
    EXPECT_FALSE(checks.next(row));
}

namespace {

struct DeleteRowsCase {
    const char* name;
    // Each pair is an inclusive first and last serial.
    CheckRowRuns runs; // the rows given, as runs
    const char* alsoWhere;
    // Serials among those given that the extra condition must leave in place.
    QList<qint64> keptOfGiven; // given rows the condition keeps
};

constexpr qint64 kChecks = 40;

// Forty checks, one a row; those of rows 3, 10 and 30 are paid to "Keep". A
// few runs over many rows go as ranges, scattered rows as one list.
const DeleteRowsCase kDeleteRowsCases[] = {
    {"OneRunGoesAsARange", {{5, 24}}, "", {}},
    {"TwoRunsGoAsRanges", {{1, 10}, {21, 30}}, "", {}},
    {"ScatteredRowsGoAsAList", {{2, 2}, {6, 6}, {37, 37}}, "", {}},
    {"ARangeKeepsRowsTheConditionRefuses", {{1, 20}}, "Payee <> 'Keep'", {3, 10}},
    {"AListKeepsRowsTheConditionRefuses", {{3, 3}, {5, 5}, {30, 30}}, "Payee <> 'Keep'", {3, 30}},
    {"RowsNoLongerThereAreNoError", {{35, 50}}, "", {}},
    {"NoRowsDeleteNothing", {}, "", {}},
};

class DeleteCheckRows : public ::testing::TestWithParam<DeleteRowsCase> {};

} // namespace

TEST_P(DeleteCheckRows, DeletesExactlyTheRowsGiven)
{
    const DeleteRowsCase& c = GetParam();
    AccountFixture a;
    // Serial n gets check number 100 + n, and serials 3, 10 and 30 are paid to "Keep".
    for (qint64 serial = 1; serial <= kChecks; ++serial)
        a.addCheck(100 + serial,
                   serial == 3 || serial == 10 || serial == 30 ? QStringLiteral("Keep") : QStringLiteral("Pay"), 1);
    QList<qint64> given;
    for (const auto& [from, to] : c.runs)
        for (qint64 id = from; id <= to; ++id)
            given << id;
    QStringList left;
    // Worked example: the run 1–20 with 3 and 10 kept leaves 3, 10 and 21 through 40.
    for (qint64 id = 1; id <= kChecks; ++id)
        if (!given.contains(id) || c.keptOfGiven.contains(id))
            left << QString::number(id);
    // Confirms that rowids 1 to 40 all exist, so a rowid here is the same as the serial.
    ASSERT_EQ(
        a.scalar(QStringLiteral("select count(*) from T104 where rowid between 1 and %1").arg(kChecks)).toLongLong(),
        kChecks);

    SqliteConnection connection(a.path(), false);
    WriteTransaction transaction(connection);
    deleteCheckRows(connection, given, c.runs, QByteArray(c.alsoWhere));
    transaction.commit();

    // group_concat over rowid order is compared with the expected list, so both a missing row and
    // an extra row are caught.
    EXPECT_EQ(
        a.scalar(QStringLiteral("select group_concat(rowid) from (select rowid from T104 order by rowid)")).toString(),
        left.join(QLatin1Char(',')));
}

INSTANTIATE_TEST_SUITE_P(CheckTable, DeleteCheckRows, ::testing::ValuesIn(kDeleteRowsCases),
                         [](const ::testing::TestParamInfo<DeleteRowsCase>& i) { return std::string(i.param.name); });
