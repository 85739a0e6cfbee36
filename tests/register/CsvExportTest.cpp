/*
 * Tests the check CSV export from stored rows to file and window. BuildExportCsv reads the checks
 * in table T104 of an account fixture whose dates fall in a range and returns the CSV bytes. Field
 * helpers quote text and format amounts and dates. WriteExportFile puts those bytes into a file,
 * reporting failures as AppError. TExportFrm runs the same steps from a window, taking its file
 * name from the scripted prompts and reporting through them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <sys/resource.h>
#include <csignal>

#include "platform/DateEdit.h"
#include "register/CsvExport.h"
#include "register/ExportFrm.h"
#include "support/AccountFixture.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompts.h"

using namespace penvora;
using penvora::test::AccountFixture;

namespace {

// The window's preset dates follow from this moment: the first of its month, 2014-06-01, through
// the day itself, 2014-06-19.
const QDateTime kNow(QDate(2014, 6, 19), QTime(14, 5, 9));

class CsvExport : public ::testing::Test {
protected:
    // Clears queued answers and recorded messages so one test's prompts never reach the next.
    void SetUp() override { test::scripted().reset(); }
    void addFixtureChecks()
    {
        // Each check holds a case for the writer: a comma and quotes, edge blanks and a line
        // break, NULL fields, a dashed date text, a non-ASCII payee, a CR LF in a note, and check
        // 104 dated outside every June range.
        a.exec(QStringLiteral(
            "insert into T104 (CheckID,CheckNo,Payee,CheckDate,Amount,Memo,Note1,AddDate) values "
            "(1,101,'Smith, John',20140619,12.50,'say \"hi\"','plain','2014-06-19 14:05:09'),"
            "(2,102,' blanks kept ','2014-06-20',100,'line1\nline2',NULL,'2014-06-20 08:00:01'),"
            "(3,103,'caf\u00e9',20140621,1234.56,'','a,b\r\nc',NULL),"
            "(4,104,'outside',20140701,1,'','','2014-07-01 00:00:00')"));
    }
    AccountFixture a;
    test::FixedClock clock{kNow};
};

TEST_F(CsvExport, WritesTheHeaderAndEachCheckByteForByte)
{
    addFixtureChecks();
    // Only fields holding a comma, quote or line break are quoted, with inner quotes doubled;
    // blanks stay bare, NULL gives an empty field, 12.50 prints as 12.5, and check 104 is left
    // out.
    const QByteArray expected = "CheckNo,CheckDate,Payee,Amount,Memo,Note1,AddDate\n"
                                "101,06/19/2014,\"Smith, John\",12.5,\"say \"\"hi\"\"\",plain,06/19/2014 14:05:09\n"
                                "102,06/20/2014, blanks kept ,100,\"line1\nline2\",,06/20/2014 08:00:01\n"
                                "103,06/21/2014,caf\xc3\xa9,1234.56,,\"a,b\r\nc\",\n";
    // Dates compare as stored texts: the dashed date of check 102 lies below
    // "20140101", so the range starts in 2013 to take it in.
    EXPECT_EQ(BuildExportCsv(a.path(), QDate(2013, 12, 1), QDate(2014, 6, 30)), expected);
}

TEST_F(CsvExport, ARangeWithoutChecksOrBackwardsGivesTheHeaderAlone)
{
    addFixtureChecks();
    const QByteArray header = "CheckNo,CheckDate,Payee,Amount,Memo,Note1,AddDate\n";
    // A 2015 range matches no check, and a range whose end lies before its start matches none
    // either; both still give the header line.
    EXPECT_EQ(BuildExportCsv(a.path(), QDate(2015, 1, 1), QDate(2015, 1, 31)), header);
    EXPECT_EQ(BuildExportCsv(a.path(), QDate(2014, 6, 30), QDate(2014, 6, 1)), header);
}

TEST_F(CsvExport, AStoredDateThatIsNoDateStopsTheExportNamingTheCheck)
{
    addFixtureChecks();
    // Day 32 of November: the error must name both the check number and the stored text.
    a.exec(QStringLiteral("update T104 set CheckDate='20141132' where CheckNo=102"));
    try {
        BuildExportCsv(a.path(), QDate(2014, 6, 1), QDate(2014, 12, 31));
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("check 102"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("20141132")));
    }
    // With the check date valid again, a month of 99 in AddDate must still stop the export, so
    // that column is checked too.
    a.exec(QStringLiteral("update T104 set CheckDate='20140620', AddDate='2014-99-01 10:00:00' where CheckNo=102"));
    EXPECT_THROW(BuildExportCsv(a.path(), QDate(2014, 6, 1), QDate(2014, 12, 31)), AppError);
}

TEST(CsvExportFields, QuotingAndDates)
{
    // An empty field stays empty rather than becoming a pair of quotes, and a lone CR is enough to
    // force quoting.
    EXPECT_EQ(CsvQuoteField(""), "");
    EXPECT_EQ(CsvQuoteField("  a  "), "  a  ");
    EXPECT_EQ(CsvQuoteField("a\"b"), "\"a\"\"b\"");
    EXPECT_EQ(CsvQuoteField("\"\""), "\"\"\"\"\"\"");
    EXPECT_EQ(CsvQuoteField("a\rb"), "\"a\rb\"");
    // Trailing zeros are dropped, so 12.50 gives 12.5 and 100 gives no decimal point, while
    // 99999999.99 keeps both decimals.
    EXPECT_EQ(ExportAmount(12.50), "12.5");
    EXPECT_EQ(ExportAmount(100), "100");
    EXPECT_EQ(ExportAmount(1234.56), "1234.56");
    EXPECT_EQ(ExportAmount(99999999.99), "99999999.99");
    // Both the eight-digit and the dashed stored forms give month/day/year, and an empty date
    // gives an empty field instead of no value.
    EXPECT_EQ(ExportCheckDate("20140619"), QByteArray("06/19/2014"));
    EXPECT_EQ(ExportCheckDate("2014-06-19"), QByteArray("06/19/2014"));
    EXPECT_EQ(ExportCheckDate(""), QByteArray(""));
    EXPECT_FALSE(ExportCheckDate("2014"));
    EXPECT_FALSE(ExportCheckDate("2014ab19"));
    EXPECT_EQ(ExportAddDate("2014-06-19 14:05:09"), QByteArray("06/19/2014 14:05:09"));
    EXPECT_FALSE(ExportAddDate("junk"));
    EXPECT_EQ(ExportFileName(QDate(2014, 6, 19)), QStringLiteral("Penvora2014-06-19.csv"));
}

TEST_F(CsvExport, AFailedWriteIsReportedAndLeavesNoPartFile)
{
    // A plain file sits where the path needs a folder, so opening blocker/out.csv cannot succeed.
    const QString blocker = a.folder.write(QStringLiteral("blocker"), "a file, not a folder\n");
    EXPECT_THROW(WriteExportFile(blocker + QStringLiteral("/out.csv"), "x\n"), AppError);
    // A folder named taken.csv stands where the file should go; the error must name that file.
    QDir().mkdir(a.folder.file(QStringLiteral("taken.csv")));
    try {
        WriteExportFile(a.folder.file(QStringLiteral("taken.csv")), "x\n");
        FAIL() << "writing over a folder succeeded";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("taken.csv")));
    }
    // Nothing half-written stays behind.
    EXPECT_EQ(QDir(a.folder.path()).entryList(QDir::Files | QDir::Hidden).size(),
              QDir(a.folder.path()).entryList({QStringLiteral("blocker"), QStringLiteral("*.db"),
                                               QStringLiteral("settings.xml")}, QDir::Files).size());
}

// A full disk met while the last buffered bytes go out (an export smaller
// than the write buffer): the write is reported and the earlier file stays.
// In a child process, where no file may grow beyond 1000 bytes; exits 3 when
// the failure is reported.
void exportWithFilesCutAt1000Bytes(const QString& file)
{
    // Without this, passing the size limit would kill the process with SIGXFSZ; ignored, the write
    // fails with an error the code can report. The 4000 bytes are four times the limit.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = 1000;
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
        WriteExportFile(file, QByteArray(4000, 'y'));
    } catch (const AppError&) {
        // _Exit skips destructors and exit handlers, so the parent sees exactly 3 or 0.
        std::_Exit(3);
    }
    std::_Exit(0);
}

TEST_F(CsvExport, AWriteCutShortByAFullDiskIsReportedAndKeepsTheEarlierFile)
{
    const QString file = a.folder.write(QStringLiteral("old.csv"), "earlier export\n");
    // EXPECT_EXIT runs the function in a child process, so the file size limit never touches the
    // test process.
    EXPECT_EXIT(exportWithFilesCutAt1000Bytes(file), ::testing::ExitedWithCode(3), "");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "earlier export\n");
}

TEST_F(CsvExport, ANewExportReplacesAnEarlierFileWhole)
{
    addFixtureChecks();
    // The earlier file is longer than the new text, so any of its 5000 bytes left behind would
    // show after "short\n".
    const QString file = a.folder.write(QStringLiteral("old.csv"), QByteArray(5000, 'z'));
    WriteExportFile(file, "short\n");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "short\n");
}

TEST_F(CsvExport, WindowPresetsTheNameWritesTheFileAndSaysWhere)
{
    addFixtureChecks();
    TExportFrm w(a.dm);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Export"));
    EXPECT_EQ(w.size(), QSize(358, 213));
    EXPECT_EQ(w.DateEdit1->date(), QDate(2014, 6, 1));
    EXPECT_EQ(w.DateEdit2->date(), QDate(2014, 6, 19));
    EXPECT_EQ(w.DateEdit1->accessibleName(), QStringLiteral("From Date"));

    // Cancelled: nothing written, nothing said.
    w.Button1->click();
    EXPECT_TRUE(test::scripted().messages.isEmpty());
    EXPECT_TRUE(test::scripted().errors.isEmpty());
    EXPECT_EQ(QDir(a.folder.path()).entryList({QStringLiteral("*.csv")}, QDir::Files), QStringList());

    const QString target = a.folder.file(QStringLiteral("out"));
    // The answer has no extension; the window adds ".csv" and names the full path in its success
    // message.
    test::scripted().saveFileAnswers.push_back(target);
    w.Button1->click();
    EXPECT_EQ(test::scripted().messages,
              QStringList{QStringLiteral("Successfully export data to:") + target + QStringLiteral(".csv")});
    QFile f(target + QStringLiteral(".csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Only check 101 lies in the preset range, 2014-06-01 to 2014-06-19.
    EXPECT_EQ(f.readAll(), "CheckNo,CheckDate,Payee,Amount,Memo,Note1,AddDate\n"
                           "101,06/19/2014,\"Smith, John\",12.5,\"say \"\"hi\"\"\",plain,06/19/2014 14:05:09\n");
}

TEST_F(CsvExport, WindowWritesNothingWhenACheckDateIsNoDate)
{
    addFixtureChecks();
    a.exec(QStringLiteral("update T104 set CheckDate='2014060x' where CheckNo=101"));
    TExportFrm w(a.dm);
    const QString target = a.folder.file(QStringLiteral("bad.csv"));
    test::scripted().saveFileAnswers.push_back(target);
    w.Button1->click();
    EXPECT_TRUE(test::scripted().messages.isEmpty());
    ASSERT_EQ(test::scripted().errors.size(), 1);
    EXPECT_TRUE(test::scripted().errors[0].contains(QStringLiteral("check 101")));
    // Because the date fails while the CSV is built, the file is never created.
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(CsvExport, WindowShowsNoSuccessWhenTheWriteFails)
{
    addFixtureChecks();
    TExportFrm w(a.dm);
    // The parent folders do not exist, so only the write fails: one error and no success message.
    test::scripted().saveFileAnswers.push_back(a.folder.file(QStringLiteral("missing/dir/out.csv")));
    w.Button1->click();
    EXPECT_TRUE(test::scripted().messages.isEmpty());
    EXPECT_EQ(test::scripted().errors.size(), 1);
}

} // namespace
