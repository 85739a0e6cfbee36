/*
 * Exercises the check import from CSV text, both through the row-level functions dryRunImport,
 * importChecks and importResultMessage and through the ImportDialog window, which is driven by
 * scripted file answers and collected messages. Each fixture builds a fresh AccountFixture, and
 * its SetUp resets the shared scripted prompts so that queued answers and messages start empty. A
 * FixedClock pins the current moment, so AddDate and the default check date are predictable. The
 * tests check which records succeed or fail, what lands in T104, and how the stored CurrentCheckNo
 * in T100 and the session's cached copy move together. Parameterised suites cover numbering,
 * stored numbers that no check can carry, unreadable files, and disk faults struck at chosen
 * points of a large import.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

#include "platform/AppError.h"
#include "csv/CheckImport.h"
#include "csv/CsvExport.h"
#include "csv/ImportDialog.h"
#include "support/AccountFixture.h"
#include "support/FailingVfs.h"
#include "support/FileTriggersRun.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompts.h"
#include "support/TestNames.h"

using namespace penvora;
using penvora::test::AccountFixture;

namespace {

// The stamp "2014-06-25 14:05:09" and the default check date "20140625" that the tests expect both
// come from this moment.
const QDateTime kNow(QDate(2014, 6, 25), QTime(14, 5, 9));

// Reads a file from the folder PENVORA_TEST_FIXTURES names. A failed open is only a nonfatal
// failure naming the file; readAll then yields an empty array, so the calling test runs on with
// empty text.
QByteArray fixtureBytes(const char* name)
{
    QFile f(QStringLiteral(PENVORA_TEST_FIXTURES "/") + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// Payee, Amount, CheckNo, Date, Memo, Note
ImportMapping everyColumn()
{
    // Indexes are zero-based positions of fields within each record.
    ImportMapping m;
    m.payee = 0;
    m.amount = 1;
    m.checkNo = 2;
    m.checkDate = 3;
    m.memo = 4;
    m.note = 5;
    return m;
}

// Fixture for the direct-call and window tests. checks() orders by CheckID, so rows compare in the
// order the import stored them.
class CheckImport : public ::testing::Test {
protected:
    void SetUp() override { test::scripted().reset(); }
    QList<QVariantList> checks() const
    {
        return a.rows(QStringLiteral(
            "select CheckID, CheckNo, Payee, CheckDate, Amount, Memo, Note1, AddDate, ExField2, checked from T104 "
            "order by CheckID"));
    }
    AccountFixture a;
    // Declared after the account, so the clock already holds kNow when a test body runs, and every
    // import stamps AddDate from it.
    test::FixedClock clock{kNow};
};

// Exact text expected for the bad-record fixture: 4 stored plus 11 failed gives 15 processed. The
// \r\n breaks are compared byte for byte.
const char* const kEveryBadRecordResult = "Import To Datebase Completed With the following results:\r\n"
                                          " Successful row count:4\r\n Failed row count:11\r\n"
                                          " Toatal Rows Proccessed:15";

TEST_F(CheckImport, EveryKindOfBadRecordFailsAloneAndTheRestAreStoredAsTheFileHoldsThem)
{
    const CsvText text(fixtureBytes("import_every_bad_record.csv"));
    const ImportCounts tested = dryRunImport(text, 2, CsvDelimiter::fromChoice(","), everyColumn(), kNow.date());
    EXPECT_EQ(importResultMessage(tested), QString::fromLatin1(kEveryBadRecordResult));

    const ImportCounts done = importChecks(a.session, text, 2, CsvDelimiter::fromChoice(","), everyColumn(), kNow);
    EXPECT_EQ(importResultMessage(done), QString::fromLatin1(kEveryBadRecordResult));

    // CheckIDs run 1 to 4 with no gaps even though failed records lie between them, so failures
    // take no serial. Check numbers are the file's own, empty memo and note fields stay NULL, and
    // ExField2 and checked are stored as "0".
    const QVariant null;
    const QString added = QStringLiteral("2014-06-25 14:05:09");
    const QList<QVariantList> expected = {
        {1, 5001, "Good One", "20140619", 100.5, "memo a", "note a", added, "0", "0"},
        {2, 5002, "Smith, John", "20140609", 1000.0, "line1\nline2", "say \"hi\"", added, "0", "0"},
        {3, 5003, "Quote\"Inside", "20140620", 10.5, "plain", null, added, "0", "0"},
        {4, 5012, "Max", "20140621", 99999999.99, null, null, added, "0", "0"},
    };
    EXPECT_EQ(checks(), expected);
    // Numbers came from the file: the account's numbering is untouched.
    EXPECT_EQ(a.scalar(QStringLiteral("select CurrentCheckNo from T100")).toLongLong(), 101);
}

TEST_F(CheckImport, WithoutACheckNumberColumnChecksTakeTheAccountsNumbersAndFailedRecordsTakeNone)
{
    // Seven records follow the header: B fails on its negative amount and the blank line fails as
    // a record, so 5 are stored and 2 fail. The stored ones take 101 to 105 with no gaps, and the
    // account moves on to 106.
    const CsvText text(QByteArray("Payee,Amount\nA,1\nB,-2\nC,3\n\nD,4\nE,5\nF,6\n"));
    ImportMapping m;
    m.payee = 0;
    m.amount = 1;
    const ImportCounts c = importChecks(a.session, text, 2, CsvDelimiter::fromChoice(","), m, kNow);
    EXPECT_EQ(c.successful, 5);
    EXPECT_EQ(c.failed, 2);
    const auto rows = a.rows(QStringLiteral("select CheckNo, Payee, CheckDate from T104 order by CheckID"));
    QList<qint64> numbers;
    for (const auto& r : rows) {
        numbers << r[0].toLongLong();
        EXPECT_EQ(r[2].toString(), QStringLiteral("20140625")) << "today when no date column";
    }
    EXPECT_EQ(numbers, (QList<qint64>{101, 102, 103, 104, 105}));
    EXPECT_EQ(a.scalar(QStringLiteral("select CurrentCheckNo from T100")).toLongLong(), 106);
    // The session's cached copy follows the stored number once the import is stored.
    EXPECT_EQ(a.session.currentCheckNo(), QStringLiteral("106"));
}

TEST_F(CheckImport, SerialsContinueNumericallyFromTheHighestCheckId)
{
    // One earlier check whose CheckID is forced to 9. The new rows must take 10 and 11, one past
    // the highest CheckID, not a count of rows plus one, which would give 2.
    a.addCheck(7, QStringLiteral("earlier"), 1.0);
    a.exec(QStringLiteral("update T104 set CheckID=9"));
    ImportMapping m;
    m.payee = 0;
    m.amount = 1;
    importChecks(a.session, CsvText(QByteArray("P,A\nx,1\ny,2\n")), 2, CsvDelimiter::fromChoice(","), m, kNow);
    EXPECT_EQ(a.rows(QStringLiteral("select CheckID from T104 order by CheckID")),
              (QList<QVariantList>{{9}, {10}, {11}}));
}

// A trigger aborts the insert for payee "refused" alone. The records around it still store, x
// takes 101 and y takes 102, because the refused record gives its number back, and the account
// ends at 103.
TEST_F(CheckImport, ARecordTheFileRefusesLeavesNoRowAndTakesNoNumber)
{
    const penvora::test::FileTriggersRun triggersRun;
    // A trigger stands in for a write that fails for one record only.
    a.exec(QStringLiteral("create trigger refuse before insert on T104 when new.Payee='refused' "
                          "begin select raise(abort, 'refused'); end"));
    ImportMapping m;
    m.payee = 0;
    m.amount = 1;
    const ImportCounts c = importChecks(a.session, CsvText(QByteArray("P,A\nx,1\nrefused,2\ny,3\n")), 2,
                                        CsvDelimiter::fromChoice(","), m, kNow);
    EXPECT_EQ(c.successful, 2);
    EXPECT_EQ(c.failed, 1);
    EXPECT_EQ(a.rows(QStringLiteral("select CheckID, CheckNo, Payee from T104 order by CheckID")),
              (QList<QVariantList>{{1, 101, "x"}, {2, 102, "y"}}));
    EXPECT_EQ(a.scalar(QStringLiteral("select CurrentCheckNo from T100")).toLongLong(), 103);
}

TEST_F(CheckImport, AnUnusableAccountNumberStopsTheWholeImportAndLeavesTheAccountAsItWas)
{
    // A negative stored number is unusable, so importChecks throws before storing anything. No
    // checks appear, T100 keeps -4, and the cached copy keeps the fixture's "101".
    a.exec(QStringLiteral("update T100 set CurrentCheckNo=-4"));
    ImportMapping m;
    m.payee = 0;
    m.amount = 1;
    EXPECT_THROW(importChecks(a.session, CsvText(QByteArray("P,A\nx,1\n")), 2, CsvDelimiter::fromChoice(","), m, kNow),
                 AppError);
    EXPECT_EQ(a.scalar(QStringLiteral("select count(*) from T104")).toInt(), 0);
    EXPECT_EQ(a.scalar(QStringLiteral("select CurrentCheckNo from T100")).toLongLong(), -4);
    EXPECT_EQ(a.session.currentCheckNo(), QStringLiteral("101"));
}

TEST_F(CheckImport, ARefusedFirstRecordGivesBackTheNumberItTook)
{
    const penvora::test::FileTriggersRun triggersRun;
    // An empty cached copy makes the import rely on the stored number alone. The refused first
    // record must not hold on to 101, so x gets it and the account ends at 102.
    a.cacheCurrentCheckNo(QString());
    a.exec(QStringLiteral("create trigger refuse before insert on T104 when new.Payee='refused' "
                          "begin select raise(abort, 'refused'); end"));
    ImportMapping m;
    m.payee = 0;
    m.amount = 1;
    const ImportCounts c = importChecks(a.session, CsvText(QByteArray("P,A\nrefused,1\nx,2\n")), 2,
                                        CsvDelimiter::fromChoice(","), m, kNow);
    EXPECT_EQ(c.successful, 1);
    EXPECT_EQ(c.failed, 1);
    // As though the refused record had never been in the file.
    EXPECT_EQ(a.rows(QStringLiteral("select CheckNo, Payee from T104")), (QList<QVariantList>{{101, "x"}}));
    EXPECT_EQ(a.scalar(QStringLiteral("select CurrentCheckNo from T100")).toLongLong(), 102);
    EXPECT_EQ(a.session.currentCheckNo(), QStringLiteral("102"));
}

// Numbers come from the account's stored current number, whatever the
// window's copy of it says; the copy follows once the import is stored.
struct NumberingCase {
    // Used both as the printed parameter and, through caseName, as the instance's name.
    const char* name;
    const char* cached;   // the window's copy
    qint64 stored;        // T100.CurrentCheckNo as another writer left it
};

// gtest prints the parameter through this when a case fails, showing the case name instead of raw
// bytes.
void PrintTo(const NumberingCase& c, std::ostream* os)
{
    *os << c.name;
}

class ImportNumbering : public ::testing::TestWithParam<NumberingCase> {
protected:
    void SetUp() override { test::scripted().reset(); }
    AccountFixture a;
};

// The record "bad,-1" fails between x and y. x and y take stored and stored+1, and both T100 and
// the cached copy end at stored+2, whatever the copy held before. For example,
// AnotherWriterTookNumbers stores 150 and 151 and ends at 152.
TEST_P(ImportNumbering, TakesTheStoredCurrentNumberAndAdvancesItInTheSameTransaction)
{
    const NumberingCase& c = GetParam();
    a.cacheCurrentCheckNo(QString::fromLatin1(c.cached));
    a.exec(QStringLiteral("update T100 set CurrentCheckNo=%1").arg(c.stored));
    ImportMapping m;
    m.payee = 0;
    m.amount = 1;
    importChecks(a.session, CsvText(QByteArray("P,A\nx,1\nbad,-1\ny,2\n")), 2, CsvDelimiter::fromChoice(","), m, kNow);
    EXPECT_EQ(a.rows(QStringLiteral("select CheckNo, Payee from T104 order by CheckID")),
              (QList<QVariantList>{{c.stored, "x"}, {c.stored + 1, "y"}}));
    EXPECT_EQ(a.scalar(QStringLiteral("select CurrentCheckNo from T100")).toLongLong(), c.stored + 2);
    EXPECT_EQ(a.session.currentCheckNo(), QString::number(c.stored + 2));
}

// The cases cover a copy that agrees, is empty, or holds -4, and another writer that moved the
// number forward to 150 or back to 7 while the copy held 300.
INSTANTIATE_TEST_SUITE_P(Import, ImportNumbering,
                         ::testing::Values(NumberingCase{"CopyInStep", "101", 101},
                                           NumberingCase{"CopyEmpty", "", 101},
                                           NumberingCase{"CopyNoNumber", "-4", 101},
                                           NumberingCase{"AnotherWriterTookNumbers", "101", 150},
                                           NumberingCase{"AnotherWriterSetItBack", "300", 7}),
                         [](const auto& testCase) { return test::caseName(testCase.param.name); });

// Case in which the stored number cannot serve every record, so the whole import must throw.
struct StoredNumberCase {
    const char* name;
    const char* cached;   // the window's cached number
    const char* stored;   // T100.CurrentCheckNo as an SQL literal
    // How many valid records the generated file holds. With several records, the limit can be
    // crossed partway through.
    int records;
};

class ImportStoredNumber : public ::testing::TestWithParam<StoredNumberCase> {
protected:
    void SetUp() override { test::scripted().reset(); }
    AccountFixture a;
};

TEST_P(ImportStoredNumber, ThatNoCheckCanCarryStopsTheWholeImportAndLeavesTheAccountAsItWas)
{
    const StoredNumberCase& c = GetParam();
    a.cacheCurrentCheckNo(QString::fromLatin1(c.cached));
    a.exec(QStringLiteral("update T100 set CurrentCheckNo=%1").arg(QString::fromLatin1(c.stored)));
    // typeof records SQLite's storage class as well as the value. A rewrite that kept the value
    // but changed its type, such as a text 'abc' or the real 7.5, would therefore also fail the
    // comparison below.
    const QVariantList before = a.rows(QStringLiteral("select CurrentCheckNo, typeof(CurrentCheckNo) from T100"))[0];
    QByteArray csv = "P,A\n";
    // Every record is valid ("payee N,1"), so a failure can only come from numbering.
    for (int i = 0; i < c.records; ++i)
        csv += "payee " + QByteArray::number(i) + ",1\n";
    ImportMapping m;
    m.payee = 0;
    m.amount = 1;
    // Neither the check table, nor the stored number, nor the cached copy may change.
    EXPECT_THROW(importChecks(a.session, CsvText(csv), 2, CsvDelimiter::fromChoice(","), m, kNow), AppError);
    EXPECT_EQ(a.scalar(QStringLiteral("select count(*) from T104")).toInt(), 0);
    EXPECT_EQ(a.rows(QStringLiteral("select CurrentCheckNo, typeof(CurrentCheckNo) from T100"))[0], before);
    EXPECT_EQ(a.session.currentCheckNo(), QString::fromLatin1(c.cached));
}

// In LargestReachedMidImport, the three records would take ...998 and ...999, and the third would
// need one more. The test expects the whole import to throw, not to store the first two.
INSTANTIATE_TEST_SUITE_P(
    Import, ImportStoredNumber,
    ::testing::Values(StoredNumberCase{"TextWithEmptyCache", "", "'abc'", 1},
                      StoredNumberCase{"NegativeWithEmptyCache", "", "-1", 1},
                      StoredNumberCase{"FractionWithEmptyCache", "", "7.5", 1},
                      StoredNumberCase{"TextBehindACachedNumber", "101", "'abc'", 2},
                      // Counting up past the largest number stops where a stored one would.
                      StoredNumberCase{"LargestReachedMidImport", "", "999999999999999998", 3},
                      StoredNumberCase{"LargestReachedBehindACachedNumber", "101", "999999999999999999", 2}),
    [](const auto& testCase) { return test::caseName(testCase.param.name); });

// The amount is 400 zeros followed by "1.50", and the stored value must be 1.5.
TEST_F(CheckImport, ALongPlainAmountIsStoredAsItsValueNotAsZero)
{
    const QByteArray amount = QByteArray(400, '0') + "1.50";
    ImportMapping m;
    m.payee = 0;
    m.amount = 1;
    importChecks(a.session, CsvText("P,A\nx," + amount + "\n"), 2, CsvDelimiter::fromChoice(","), m, kNow);
    EXPECT_EQ(a.scalar(QStringLiteral("select Amount from T104")).toDouble(), 1.5);
}

// Decimals are counted by the digits written, not by value. 10.555 fails, and 7.000 fails too even
// though its extra digits are zeros, so only 10.55 is stored and it takes 101.
TEST_F(CheckImport, AnAmountWithMoreThanTwoDecimalsFailsAsTheEntryWindowRefusesIt)
{
    ImportMapping m;
    m.payee = 0;
    m.amount = 1;
    const ImportCounts c = importChecks(a.session, CsvText(QByteArray("P,A\nthree,10.555\ntwo,10.55\nzero,7.000\n")), 2,
                                        CsvDelimiter::fromChoice(","), m, kNow);
    EXPECT_EQ(c.successful, 1);
    EXPECT_EQ(c.failed, 2);
    EXPECT_EQ(a.rows(QStringLiteral("select Payee, Amount, CheckNo from T104")),
              (QList<QVariantList>{{"two", 10.55, 101}}));
}

// Payee 100, Memo 200, Note1 100: the lengths the check table declares.
TEST_F(CheckImport, TextsAreCutToTheLengthsTheirColumnsDeclareByCharacters)
{
    // 120 two-byte characters must be cut to 100 characters, not to 100 bytes, which would split
    // them.
    const QByteArray accented = QString(120, QChar(0x00E9)).toUtf8();   // two bytes each
    // Bytes that are not valid UTF-8. Note1 is compared through hex(), so the check sees the first
    // 100 raw bytes kept as they were.
    const QByteArray latin1(150, '\xE9');                                 // a file that is not UTF-8
    const QByteArray csv = "Payee,Amount,Memo,Note\n" + accented + ",1," + QByteArray(250, 'm') + "," + latin1
                           + "\nShort,2,memo,note\n" + QByteArray(40'000'000, 'P') + ",3,,\n";
    ImportMapping m;
    m.payee = 0;
    m.amount = 1;
    m.memo = 2;
    m.note = 3;
    const ImportCounts c = importChecks(a.session, CsvText(csv), 2, CsvDelimiter::fromChoice(","), m, kNow);
    EXPECT_EQ(c.successful, 3);
    const auto rows = a.rows(QStringLiteral("select Payee, Memo, hex(Note1), length(Payee), length(Memo) from T104 "
                                            "order by CheckID"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0][0].toString(), QString(100, QChar(0x00E9)));
    EXPECT_EQ(rows[0][1].toString(), QString(200, QLatin1Char('m')));
    EXPECT_EQ(rows[0][2].toString(), QString::fromLatin1(QByteArray(100, '\xE9').toHex().toUpper()));
    EXPECT_EQ(rows[1], (QVariantList{"Short", "memo", "6E6F7465", 5, 4}));
    EXPECT_EQ(rows[2][0].toString(), QString(100, QLatin1Char('P')));
    EXPECT_EQ(rows[2][1], QVariant());   // an empty text stays NULL
}

// A file whose check table declares other types is cut as a table-mode
// append cuts it: a TEXT column keeps the whole text.
TEST_F(CheckImport, TextsFollowTheDeclaredTypesOfTheAccountsOwnTable)
{
    // The old table is renamed away and a new T104 is built with Payee TEXT and Memo VARCHAR(3).
    // The limits must come from these declarations, so the 300-character payee is kept whole and
    // "memo" is cut to "mem".
    a.exec(QStringLiteral("alter table T104 rename to Old"));
    a.exec(QStringLiteral("create table T104 (CheckID INTEGER , CheckNo INTEGER , Payee TEXT , CheckDate VARCHAR(20) , "
                          "Amount FLOAT , Memo VARCHAR(3) , Note1 VARCHAR(100) , AddDate VARCHAR(20) , "
                          "ExField2 VARCHAR(50) , checked VARCHAR(2))"));
    ImportMapping m;
    m.payee = 0;
    m.amount = 1;
    m.memo = 2;
    importChecks(a.session, CsvText("P,A,M\n" + QByteArray(300, 'p') + ",1,memo\n"), 2, CsvDelimiter::fromChoice(","),
                 m, kNow);
    EXPECT_EQ(a.rows(QStringLiteral("select length(Payee), Memo from T104")), (QList<QVariantList>{{300, "mem"}}));
}

TEST_F(CheckImport, ShortRecordsAStartLinePastTheEndAndMissingColumns)
{
    // The one record lacks the note column the mapping asks for, so it fails. A start line past
    // the end processes nothing and reports 0, 0 and 0.
    const CsvText text(QByteArray("P,A,N\nx,1\n"));
    ImportMapping m;
    m.payee = 0;
    m.amount = 1;
    m.note = 2;
    EXPECT_EQ(dryRunImport(text, 2, CsvDelimiter::fromChoice(","), m, kNow.date()).failed, 1);
    const ImportCounts none = dryRunImport(text, 50, CsvDelimiter::fromChoice(","), m, kNow.date());
    EXPECT_EQ(importResultMessage(none), QStringLiteral("Import To Datebase Completed With the following results:\r\n"
                                                        " Successful row count:0\r\n Failed row count:0\r\n"
                                                        " Toatal Rows Proccessed:0"));
    ImportMapping noAmount;
    noAmount.payee = 0;
    // Without an amount column, the mapping lacks a required column.
    EXPECT_FALSE(noAmount.hasRequired());
}

TEST_F(CheckImport, ExportThenImportGivesBackEveryCheckEqual)
{
    a.addCheck(501, QStringLiteral("Smith, John"), 12.5, QStringLiteral("20140601"), QStringLiteral("line1\nline2"));
    a.addCheck(502, QStringLiteral("O'Brien \"Bob\""), 100, QStringLiteral("20140602"), QStringLiteral("a\r\nb, \"c\""));
    a.addCheck(503, QStringLiteral("  spaced  "), 1234.56, QStringLiteral("20140603"), QStringLiteral("caf\u00e9"));
    a.exec(QStringLiteral("update T104 set Note1='note, with \"quotes\"\nand a break' where CheckNo=501"));
    a.exec(QStringLiteral("update T104 set Note1=NULL where CheckNo=502"));

    // Checks 501 to 503 hold commas, quotes, embedded LF and CRLF, padding blanks and a non-ASCII
    // character, and each must survive the trip through the file.
    const QByteArray csv = buildExportCsv(a.path(), QDate(2014, 6, 1), QDate(2014, 6, 30));
    AccountFixture b;
    // The export header is CheckNo,CheckDate,Payee,Amount,Memo,Note1, so the indexes pick Payee 2,
    // Amount 3, CheckNo 0, CheckDate 1, Memo 4 and Note1 5.
    const ImportCounts c = importChecks(b.session, CsvText(csv), 2, CsvDelimiter::fromChoice(","),
                                        ImportMapping{2, 3, 0, 1, 4, 5}, kNow);
    EXPECT_EQ(c.successful, 3);
    EXPECT_EQ(c.failed, 0);
    // Dashes are removed from CheckDate and a NULL Note1 reads as '', so the two stored forms of a
    // date and of an empty note compare equal across the two accounts.
    const QString sql = QStringLiteral("select CheckNo, Payee, replace(CheckDate,'-',''), Amount, Memo, "
                                       "coalesce(Note1,'') from T104 order by CheckNo");
    EXPECT_EQ(b.rows(sql), a.rows(sql));
}

TEST_F(CheckImport, WindowOpensMapsTestsAndImportsAndSaysWhatItDid)
{
    // Fields are split by "|", and the second record's amount "x" is invalid.
    const QString file = a.folder.write(QStringLiteral("in.csv"), QByteArray("Name|Sum|Memo\nAcme|12.50|first\n"
                                                                                "Bad|x|second\nZed|7|third\n"));
    ImportDialog w(a.session);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Import Checks"));
    EXPECT_FALSE(w.testButton()->isEnabled());
    EXPECT_FALSE(w.importButton()->isEnabled());
    EXPECT_FALSE(w.payeeColumnCombo()->isEnabled());
    EXPECT_EQ(w.payeeColumnCombo()->placeholderText(), QStringLiteral("No Selection"));
    EXPECT_EQ(w.amountColumnCombo()->accessibleName(), QStringLiteral("* Amount(Decimal):"));

    // The delimiter is chosen before the file opens, so the header splits into three names and the
    // combos offer three items with none selected.
    w.delimiterCombo()->setCurrentText(QStringLiteral("|"));
    test::scripted().openFileAnswers.push_back(file);
    w.openFileButton()->click();
    EXPECT_EQ(w.filePathEdit()->text(), file);
    EXPECT_TRUE(w.testButton()->isEnabled());
    EXPECT_EQ(w.memoColumnCombo()->count(), 3);
    EXPECT_EQ(w.memoColumnCombo()->itemText(2), QStringLiteral("Memo"));
    EXPECT_EQ(w.memoColumnCombo()->currentIndex(), -1);

    // Test without the required columns shows kImportNeedsColumns and leaves Import disabled.
    w.testButton()->click();
    EXPECT_EQ(test::scripted().messages.value(0), QString::fromLatin1(kImportNeedsColumns));
    EXPECT_FALSE(w.importButton()->isEnabled());

    w.payeeColumnCombo()->setCurrentIndex(0);
    w.amountColumnCombo()->setCurrentIndex(1);
    w.memoColumnCombo()->setCurrentIndex(2);
    // With payee and amount mapped, Test runs a dry run that enables Import.
    w.testButton()->click();
    EXPECT_TRUE(w.importButton()->isEnabled());
    EXPECT_EQ(a.scalar(QStringLiteral("select count(*) from T104")).toInt(), 0) << "a test writes nothing";
    w.importButton()->click();
    // The dry run and the import report the same counts, so the message list ends with the same
    // text twice.
    const QString result = QStringLiteral("Import To Datebase Completed With the following results:\r\n"
                                          " Successful row count:2\r\n Failed row count:1\r\n"
                                          " Toatal Rows Proccessed:3");
    EXPECT_EQ(test::scripted().messages, (QStringList{QString::fromLatin1(kImportNeedsColumns), result, result}));
    EXPECT_EQ(a.rows(QStringLiteral("select Payee, Amount, Memo, CheckNo from T104 order by CheckID")),
              (QList<QVariantList>{{"Acme", 12.5, "first", 101}, {"Zed", 7.0, "third", 102}}));
    EXPECT_TRUE(test::scripted().errors.isEmpty());
}

TEST_F(CheckImport, WindowNamesAnEmptyFileAndKeepsTestDisabled)
{
    // An empty file gives exactly one error naming its path, and Test stays disabled.
    const QString file = a.folder.write(QStringLiteral("empty.csv"), QByteArray());
    ImportDialog w(a.session);
    test::scripted().openFileAnswers.push_back(file);
    w.openFileButton()->click();
    EXPECT_FALSE(w.testButton()->isEnabled());
    ASSERT_EQ(test::scripted().errors.size(), 1);
    EXPECT_TRUE(test::scripted().errors[0].contains(file));
}

// Should the window ever wait on a pipe, this hands the waiting reader an
// empty pipe after a while, so the test fails instead of hanging.
class PipeWatchdog {
public:
    // The thread waits up to 20 seconds for the destructor to set finished_. Only on timeout does
    // it open the FIFO for writing and close it at once. That lets a reader blocked opening the
    // pipe go on and then meet end of file, instead of waiting forever.
    explicit PipeWatchdog(const QString& fifo)
        : path_(QFile::encodeName(fifo)), thread_([this] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, std::chrono::seconds(20), [this] { return finished_; })) {
                  // Succeeds only while someone holds the pipe open for reading.
                  const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0)
                      ::close(fd);
              }
          })
    {
    }
    // finished_ is set under the lock so the predicate wait cannot miss it. The destructor then
    // wakes and joins the thread, so the thread never outlives the members it uses.
    ~PipeWatchdog()
    {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

private:
    QByteArray path_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    // Declared last, because members are built in declaration order. The path, mutex, condition
    // and flag must exist before the thread's lambda starts reading them.
    std::thread thread_;
};

struct UnreadableCase {
    const char* name;
    // Creates the unreadable target inside the given folder and returns its path.
    QString (*prepare)(const QString& folder);
    // A phrase the error message must contain, naming what kind of file was refused.
    const char* said;
};

void PrintTo(const UnreadableCase& c, std::ostream* os)
{
    *os << c.name;
}

class ImportUnreadable : public ::testing::TestWithParam<UnreadableCase> {
protected:
    void SetUp() override { test::scripted().reset(); }
    AccountFixture a;
};

// Refused at once with a message naming the file; the window keeps the file
// it had.
TEST_P(ImportUnreadable, IsRefusedNamingTheFileWithoutWaitingOrReading)
{
    // A good file opens first, so the test can show that a refused file leaves the window's state
    // alone: same path, its 2 lines, its 2 column names, and Test still enabled.
    const QString good = a.folder.write(QStringLiteral("good.csv"), "Payee,Amount\nAcme,1\n");
    const QString bad = GetParam().prepare(a.folder.path());
    ImportDialog w(a.session);
    test::scripted().openFileAnswers.push_back(good);
    w.openFileButton()->click();
    test::scripted().openFileAnswers.push_back(bad);
    {
        // The watchdog is scoped to the second click, so its thread is joined right after and
        // never runs past this test.
        PipeWatchdog watchdog(bad);
        w.openFileButton()->click();
    }

    ASSERT_EQ(test::scripted().errors.size(), 1);
    const QString& said = test::scripted().errors[0];
    EXPECT_TRUE(said.contains(bad)) << said.toStdString();
    EXPECT_TRUE(said.contains(QString::fromLatin1(GetParam().said))) << said.toStdString();
    EXPECT_EQ(w.filePathEdit()->text(), good);
    EXPECT_EQ(w.lines().lineCount(), 2);
    EXPECT_EQ(w.payeeColumnCombo()->count(), 2);
    EXPECT_TRUE(w.testButton()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Import, ImportUnreadable,
    ::testing::Values(UnreadableCase{"Fifo",
                                     [](const QString& f) {
                                         const QString p = f + QStringLiteral("/pipe.csv");
                                         ::mkfifo(QFile::encodeName(p).constData(), 0600);
                                         return p;
                                     },
                                     "a pipe"},
                      UnreadableCase{"LinkToDevZero",
                                     [](const QString& f) {
                                         const QString p = f + QStringLiteral("/zero.csv");
                                         // A symbolic link to /dev/zero, which never reaches end
                                         // of file when read.
                                         QFile::link(QStringLiteral("/dev/zero"), p);
                                         return p;
                                     },
                                     "a device"},
                      UnreadableCase{"Folder",
                                     [](const QString& f) {
                                         // A directory whose name ends in .csv.
                                         QDir(f).mkdir(QStringLiteral("folder.csv"));
                                         return f + QStringLiteral("/folder.csv");
                                     },
                                     "a folder"}),
    [](const auto& testCase) { return test::caseName(testCase.param.name); });

TEST_F(CheckImport, WindowReadsALongFirstLineOnlyUpToItsBoundAndShortensLongNames)
{
    // One name far longer than the bound: the names after it are never read.
    const QByteArray longName(1 << 20, 'x');
    const QString file = a.folder.write(QStringLiteral("long.csv"),
                                        "Payee,Amount," + longName + ",Memo\nAcme,12.50,n,m\n");
    ImportDialog w(a.session);
    w.show();
    test::scripted().openFileAnswers.push_back(file);
    w.openFileButton()->click();
    EXPECT_TRUE(test::scripted().errors.isEmpty());
    ASSERT_EQ(w.amountColumnCombo()->count(), 3);
    EXPECT_EQ(w.amountColumnCombo()->itemText(1), QStringLiteral("Amount"));
    // The long name is shown as its first kShownNameChars characters followed by "...".
    EXPECT_EQ(w.amountColumnCombo()->itemText(2), QString(kShownNameChars, QLatin1Char('x')) + QStringLiteral("..."));

    w.payeeColumnCombo()->setCurrentIndex(0);
    w.amountColumnCombo()->setCurrentIndex(1);
    // The dry run still reads the record in full and counts it as a success.
    w.testButton()->click();
    EXPECT_EQ(test::scripted().messages.value(0), QStringLiteral("Import To Datebase Completed With the following "
                                                                 "results:\r\n Successful row count:1\r\n Failed row "
                                                                 "count:0\r\n Toatal Rows Proccessed:1"));
}

TEST_F(CheckImport, WindowNamesColumnsByTheQuoteRulesOfTheRecordsSoAMappingByNameStoresTheRightColumns)
{
    // The quoted header name contains a comma. Split with the records' quote rules, it stays one
    // name, giving four columns instead of five.
    const QString file = a.folder.write(QStringLiteral("quoted.csv"), "Date,\"Payee, Name\",Amount,Memo\n"
                                                                      "06/19/2014,\"Smith, John\",12.50,100\n");
    ImportDialog w(a.session);
    test::scripted().openFileAnswers.push_back(file);
    w.openFileButton()->click();
    QStringList offered;
    for (int i = 0; i < w.payeeColumnCombo()->count(); ++i)
        offered << w.payeeColumnCombo()->itemText(i);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Date"), QStringLiteral("Payee, Name"), QStringLiteral("Amount"),
                                    QStringLiteral("Memo")}));

    // Each column is chosen by its shown name. A header split any other way would put the mapping
    // one column off.
    w.payeeColumnCombo()->setCurrentIndex(w.payeeColumnCombo()->findText(QStringLiteral("Payee, Name")));
    w.amountColumnCombo()->setCurrentIndex(w.amountColumnCombo()->findText(QStringLiteral("Amount")));
    w.checkDateColumnCombo()->setCurrentIndex(w.checkDateColumnCombo()->findText(QStringLiteral("Date")));
    w.memoColumnCombo()->setCurrentIndex(w.memoColumnCombo()->findText(QStringLiteral("Memo")));
    w.testButton()->click();
    w.importButton()->click();
    // The date 06/19/2014 is stored as 20140619, and the memo "100" is kept as text.
    EXPECT_EQ(a.rows(QStringLiteral("select Payee, Amount, CheckDate, Memo from T104")),
              (QList<QVariantList>{{"Smith, John", 12.5, "20140619", "100"}}));
}

TEST_F(CheckImport, WindowTakesNumbersAnotherCopyLeftAndNeverOneItUsed)
{
    const QString file = a.folder.write(QStringLiteral("in.csv"), "Payee,Amount\nx,1\ny,2\n");
    ImportDialog w(a.session);
    test::scripted().openFileAnswers.push_back(file);
    w.openFileButton()->click();
    w.payeeColumnCombo()->setCurrentIndex(0);
    w.amountColumnCombo()->setCurrentIndex(1);
    w.testButton()->click();

    // Another copy of the program saves a check with the number this window
    // still holds as current.
    ASSERT_EQ(a.session.currentCheckNo(), QStringLiteral("101"));
    a.addCheck(101, QStringLiteral("other copy"), 5.0);
    a.exec(QStringLiteral("update T100 set CurrentCheckNo=102"));

    // The import reads T100 inside its own transaction. It takes 102 and 103, reports no error,
    // and leaves both T100 and the cached copy at 104.
    w.importButton()->click();
    EXPECT_TRUE(test::scripted().errors.isEmpty());
    EXPECT_EQ(a.rows(QStringLiteral("select CheckNo, Payee from T104 order by CheckID")),
              (QList<QVariantList>{{101, "other copy"}, {102, "x"}, {103, "y"}}));
    EXPECT_EQ(a.scalar(QStringLiteral("select CurrentCheckNo from T100")).toLongLong(), 104);
    EXPECT_EQ(a.session.currentCheckNo(), QStringLiteral("104"));
}

// A file large enough that the import writes pages while it runs, not only
// when it commits.
CsvText largeImport()
{
    // 40000 records whose amounts run from 0.25 to 999.25, each with two decimals, so every record
    // is valid.
    QByteArray b = "P,A\n";
    for (int i = 0; i < 40000; ++i)
        b += "Payee number " + QByteArray::number(i) + " with a name long enough to fill pages,"
             + QByteArray::number(i % 1000) + ".25\n";
    return CsvText(b);
}

ImportCounts importLarge(AccountFixture& a, const CsvText& text)
{
    ImportMapping m;
    m.payee = 0;
    m.amount = 1;
    return importChecks(a.session, text, 2, CsvDelimiter::fromChoice(","), m, kNow);
}

// Runs the same import on a fresh account under a FailingVfs set with no fault and returns how
// many writes it counted. The fault tests scale their strike point from this count.
int writesOfALargeImport(const CsvText& text)
{
    AccountFixture a;
    test::FailingVfs count;
    importLarge(a, text);
    return count.writes();
}

struct ImportFaultCase {
    const char* name;
    // A percentage of the counted writes.
    int percent;   // of the import's writes, where the fault strikes
};

class ImportFault : public ::testing::TestWithParam<ImportFaultCase> {
protected:
    void SetUp() override { test::scripted().reset(); }
    void expectAccountAsBefore(const AccountFixture& a) const
    {
        EXPECT_EQ(a.scalar(QStringLiteral("select count(*) from T104")).toInt(), 0);
        EXPECT_EQ(a.scalar(QStringLiteral("select CurrentCheckNo from T100")).toLongLong(), 101);
    }
    CsvText text = largeImport();
    test::FixedClock clock{kNow};
};

// A full disk ends the whole import with SQLite's own cause, whenever it
// strikes; the account stays as it was.
TEST_P(ImportFault, AFullDiskStopsTheImportNamingItAndWritesNothing)
{
    // The product is taken before the division. With 1000 writes, Midway strikes at write 500.
    // FirstWrite gives 0, which qMax raises to 1, so the fault still strikes on the first write.
    const int at = qMax(1, writesOfALargeImport(text) * GetParam().percent / 100);
    AccountFixture a;
    try {
        // Scoped inside try, so the faulty file layer is gone during unwinding, before the account
        // is read again.
        test::FailingVfs full(test::FailingVfs::Fault::DiskFull, at);
        importLarge(a, text);
        FAIL() << "the import reported no failure";
    } catch (const DatabaseError& e) {
        // The failure must surface as a DatabaseError whose message starts with SQLite's result
        // name, and the account and its cached number stay as they were.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("SQLITE_FULL"))) << e.message().toStdString();
    }
    expectAccountAsBefore(a);
    EXPECT_EQ(a.session.currentCheckNo(), QStringLiteral("101"));
}

// Killed while importing: the next opening finds the account as before.
TEST_P(ImportFault, AKilledImportLeavesTheAccountAsBefore)
{
    const int at = qMax(1, writesOfALargeImport(text) * GetParam().percent / 100);
    AccountFixture a;
    // The block runs in a child process. The Kill fault must end it with SIGKILL. If the import
    // finishes, _Exit(0) gives a normal exit and the expectation fails. The child shares the
    // account files on disk, so the checks after it read what the killed import left.
    EXPECT_EXIT(
        {
            test::FailingVfs kill(test::FailingVfs::Fault::Kill, at);
            importLarge(a, text);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    expectAccountAsBefore(a);
}

// Each instance is named directly by its case name.
INSTANTIATE_TEST_SUITE_P(Moments, ImportFault,
                         ::testing::Values(ImportFaultCase{"FirstWrite", 0}, ImportFaultCase{"Midway", 50},
                                           ImportFaultCase{"WhileCommitting", 99}, ImportFaultCase{"LastWrite", 100}),
                         [](const ::testing::TestParamInfo<ImportFaultCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

} // namespace
