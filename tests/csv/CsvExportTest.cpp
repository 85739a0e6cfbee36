/*
 * Tests the CSV export: buildExportCsv turning an account's checks within a date range into bytes,
 * the quoting and date helpers, writeExportFile's handling of failed and short writes,
 * writeTargetProblem's refusal of account files, and the ExportDialog window driven by scripted
 * save answers. Each fixture resets the shared scripted prompts and builds a fresh account. A
 * FixedClock at kNow fixes the window's preset date range and the suggested file name. Disk-full
 * cases lower RLIMIT_FSIZE with SIGXFSZ ignored, either in a child process or scoped by
 * FileSizeLimit, so a write past the limit fails with EFBIG instead of ending the process.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <sys/resource.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "csv/CsvExport.h"
#include "csv/ExportDialog.h"
#include "store/StoredDates.h"
#include "store/WriteGuard.h"
#include "support/AccountFixture.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompts.h"
#include "support/TestNames.h"
#include "widgets/DateEdit.h"

using namespace penvora;
using penvora::test::AccountFixture;

namespace {

// The window presets June 1 to June 19, 2014 from this moment, and exportFileName gives
// "Penvora2014-06-19.csv".
const QDateTime kNow(QDate(2014, 6, 19), QTime(14, 5, 9));

class CsvExport : public ::testing::Test {
protected:
    void SetUp() override { test::scripted().reset(); }
    // Four checks. CheckDate is stored both as the number 20140619 and as the text '2014-06-20'.
    // The values include a comma, doubled quotes, LF and CRLF inside fields, padding blanks, a
    // NULL note, an empty memo and a NULL AddDate. Check 104 is dated July, outside the June
    // ranges.
    void addFixtureChecks()
    {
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
    // Fields with a comma, quote or line break are quoted with inner quotes doubled, while padding
    // blanks stay unquoted. 12.50 is written as 12.5, a NULL becomes an empty field, and July's
    // check 104 is left out.
    const QByteArray expected = "CheckNo,CheckDate,Payee,Amount,Memo,Note1,AddDate\n"
                                "101,06/19/2014,\"Smith, John\",12.5,\"say \"\"hi\"\"\",plain,06/19/2014 14:05:09\n"
                                "102,06/20/2014, blanks kept ,100,\"line1\nline2\",,06/20/2014 08:00:01\n"
                                "103,06/21/2014,caf\xc3\xa9,1234.56,,\"a,b\r\nc\",\n";
    // Dates compare as stored texts: the dashed date of check 102 lies below
    // "20140101", so the range starts in 2013 to take it in.
    EXPECT_EQ(buildExportCsv(a.path(), QDate(2013, 12, 1), QDate(2014, 6, 30)), expected);
}

TEST_F(CsvExport, ARangeWithoutChecksOrBackwardsGivesTheHeaderAlone)
{
    addFixtureChecks();
    // A range holding no checks, and a range whose start follows its end, both give the header
    // line alone.
    const QByteArray header = "CheckNo,CheckDate,Payee,Amount,Memo,Note1,AddDate\n";
    EXPECT_EQ(buildExportCsv(a.path(), QDate(2015, 1, 1), QDate(2015, 1, 31)), header);
    EXPECT_EQ(buildExportCsv(a.path(), QDate(2014, 6, 30), QDate(2014, 6, 1)), header);
}

TEST_F(CsvExport, AStoredDateThatIsNoDateStopsTheExportNamingTheCheck)
{
    addFixtureChecks();
    // Month 11 with day 32 is no date. The error must name the check and the stored text. A bad
    // AddDate on the same check then stops the export too.
    a.exec(QStringLiteral("update T104 set CheckDate='20141132' where CheckNo=102"));
    try {
        buildExportCsv(a.path(), QDate(2014, 6, 1), QDate(2014, 12, 31));
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("check 102"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("20141132")));
    }
    a.exec(QStringLiteral("update T104 set CheckDate='20140620', AddDate='2014-99-01 10:00:00' where CheckNo=102"));
    EXPECT_THROW(buildExportCsv(a.path(), QDate(2014, 6, 1), QDate(2014, 12, 31)), AppError);
}

// The number the register shows for a check is the number the file gets,
// also where it is stored as a text with blanks the register reads past.
TEST_F(CsvExport, WritesTheCheckNumberAsTheRegisterReadsIt)
{
    // char(160) pads 105 on both sides and plain blanks pad 106; the register reads past both.
    // '107x' has no number the register reads, so its field is written empty.
    a.exec(QStringLiteral("insert into T104 (CheckID,CheckNo,Payee,CheckDate,Amount) values "
                          "(1,char(160) || '105' || char(160),'Smith',20140619,1),"
                          "(2,' 106 ','Jones',20140619,2),(3,'107x','Brown',20140619,3)"));
    EXPECT_EQ(buildExportCsv(a.path(), QDate(2014, 6, 1), QDate(2014, 6, 30)),
              QByteArray("CheckNo,CheckDate,Payee,Amount,Memo,Note1,AddDate\n"
                         "105,06/19/2014,Smith,1,,,\n"
                         "106,06/19/2014,Jones,2,,,\n"
                         ",06/19/2014,Brown,3,,,\n"));
}

// The export writes the check date the register shows, but only where the
// date's places hold digits and the day has a place of its own.
struct ExportDateCase {
    const char* stored;
    const char* shown;      // in the register
    // A null pointer means exportCheckDate must return no value.
    const char* exported;   // nullptr: the export stops
};

class ExportCheckDate : public ::testing::TestWithParam<ExportDateCase> {};

TEST_P(ExportCheckDate, IsTheRegistersDateOrStopsTheExport)
{
    const ExportDateCase& c = GetParam();
    // The register's display text and the exported text are checked side by side. For example,
    // "201406" shows as 06/06/2014, yet the export refuses it because the day has no place of its
    // own.
    EXPECT_EQ(checkDateDisplayText(QString::fromLatin1(c.stored)), QString::fromLatin1(c.shown));
    const std::optional<QByteArray> exported = exportCheckDate(c.stored);
    EXPECT_EQ(exported.has_value(), c.exported != nullptr);
    if (exported && c.exported) {
        EXPECT_EQ(*exported, QByteArray(c.exported));
    }
}

// "2014 619" shows as 06/19/2014 but holds a blank in a digit's place, so the export refuses it.
// Each instance is named after its stored text.
INSTANTIATE_TEST_SUITE_P(Cases, ExportCheckDate,
                         ::testing::Values(ExportDateCase{"20140619", "06/19/2014", "06/19/2014"},
                                           ExportDateCase{"2014-06-19", "06/19/2014", "06/19/2014"},
                                           ExportDateCase{"2014-06--19", "06/19/2014", "06/19/2014"},
                                           ExportDateCase{"20141319", "", nullptr},
                                           ExportDateCase{"201406", "06/06/2014", nullptr},
                                           ExportDateCase{"2014 619", "06/19/2014", nullptr},
                                           ExportDateCase{"2014ab19", "", nullptr}),
                         [](const auto& testCase) { return test::caseName(testCase.param.stored); });

TEST(CsvExportFields, QuotingAndDates)
{
    // An empty or blank-padded field is written as it is. A quote or CR forces quoting, and each
    // quote is doubled, so two quotes become four inside the outer pair, six in all.
    EXPECT_EQ(csvQuoteField(""), "");
    EXPECT_EQ(csvQuoteField("  a  "), "  a  ");
    EXPECT_EQ(csvQuoteField("a\"b"), "\"a\"\"b\"");
    EXPECT_EQ(csvQuoteField("\"\""), "\"\"\"\"\"\"");
    EXPECT_EQ(csvQuoteField("a\rb"), "\"a\rb\"");
    EXPECT_EQ(exportCheckDate("20140619"), QByteArray("06/19/2014"));
    EXPECT_EQ(exportCheckDate("2014-06-19"), QByteArray("06/19/2014"));
    // An empty stored date exports as an empty field rather than stopping the export.
    EXPECT_EQ(exportCheckDate(""), QByteArray(""));
    EXPECT_FALSE(exportCheckDate("2014"));
    EXPECT_FALSE(exportCheckDate("2014ab19"));
    EXPECT_EQ(exportAddDate("2014-06-19 14:05:09"), QByteArray("06/19/2014 14:05:09"));
    EXPECT_FALSE(exportAddDate("junk"));
    EXPECT_EQ(exportFileName(QDate(2014, 6, 19)), QStringLiteral("Penvora2014-06-19.csv"));
}

TEST_F(CsvExport, AFailedWriteIsReportedAndLeavesNoPartFile)
{
    // Writing beneath a regular file fails, and so does writing onto a directory, whose error must
    // name the file.
    const QString blocker = a.folder.write(QStringLiteral("blocker"), "a file, not a folder\n");
    EXPECT_THROW(writeExportFile(blocker + QStringLiteral("/out.csv"), "x\n"), AppError);
    QDir().mkdir(a.folder.file(QStringLiteral("taken.csv")));
    try {
        writeExportFile(a.folder.file(QStringLiteral("taken.csv")), "x\n");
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
    // With SIGXFSZ ignored, a write past the 1000-byte limit returns EFBIG instead of killing the
    // child. Exit code 3 means the 4000-byte write was reported, and 0 means it claimed success.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = 1000;
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
        writeExportFile(file, QByteArray(4000, 'y'));
    } catch (const AppError&) {
        std::_Exit(3);
    }
    std::_Exit(0);
}

TEST_F(CsvExport, AWriteCutShortByAFullDiskIsReportedAndKeepsTheEarlierFile)
{
    const QString file = a.folder.write(QStringLiteral("old.csv"), "earlier export\n");
    // The limit applies only inside the child. The parent then finds old.csv byte for byte as
    // before.
    EXPECT_EXIT(exportWithFilesCutAt1000Bytes(file), ::testing::ExitedWithCode(3), "");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "earlier export\n");
}

TEST_F(CsvExport, ANewExportReplacesAnEarlierFileWhole)
{
    addFixtureChecks();
    // The earlier 5000-byte file must be replaced whole, with no tail left after "short\n".
    const QString file = a.folder.write(QStringLiteral("old.csv"), QByteArray(5000, 'z'));
    writeExportFile(file, "short\n");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "short\n");
}

TEST_F(CsvExport, WindowPresetsTheNameWritesTheFileAndSaysWhere)
{
    addFixtureChecks();
    ExportDialog w(a.session);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Export"));
    // Expects a window of 358 by 213, dated from the first of the month to today.
    EXPECT_EQ(w.size(), QSize(358, 213));
    EXPECT_EQ(w.fromDate()->date(), QDate(2014, 6, 1));
    EXPECT_EQ(w.toDate()->date(), QDate(2014, 6, 19));
    EXPECT_EQ(w.fromDate()->accessibleName(), QStringLiteral("From Date"));

    // Cancelled: nothing written, nothing said.
    w.exportButton()->click();
    EXPECT_TRUE(test::scripted().messages.isEmpty());
    EXPECT_TRUE(test::scripted().errors.isEmpty());
    EXPECT_EQ(QDir(a.folder.path()).entryList({QStringLiteral("*.csv")}, QDir::Files), QStringList());

    // Given as "out" without an extension, the file is written as out.csv. Only check 101 falls
    // within June 1 to 19, so it is the sole row.
    const QString target = a.folder.file(QStringLiteral("out"));
    test::scripted().saveFileAnswers.push_back(target);
    w.exportButton()->click();
    EXPECT_EQ(test::scripted().messages,
              QStringList{QStringLiteral("Successfully export data to:") + target + QStringLiteral(".csv")});
    QFile f(target + QStringLiteral(".csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "CheckNo,CheckDate,Payee,Amount,Memo,Note1,AddDate\n"
                           "101,06/19/2014,\"Smith, John\",12.5,\"say \"\"hi\"\"\",plain,06/19/2014 14:05:09\n");
}

TEST_F(CsvExport, WindowWritesNothingWhenACheckDateIsNoDate)
{
    addFixtureChecks();
    // One bad check date makes the window show a single error naming check 101 and leaves the
    // target uncreated.
    a.exec(QStringLiteral("update T104 set CheckDate='2014060x' where CheckNo=101"));
    ExportDialog w(a.session);
    const QString target = a.folder.file(QStringLiteral("bad.csv"));
    test::scripted().saveFileAnswers.push_back(target);
    w.exportButton()->click();
    EXPECT_TRUE(test::scripted().messages.isEmpty());
    ASSERT_EQ(test::scripted().errors.size(), 1);
    EXPECT_TRUE(test::scripted().errors[0].contains(QStringLiteral("check 101")));
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(CsvExport, WindowShowsNoSuccessWhenTheWriteFails)
{
    addFixtureChecks();
    ExportDialog w(a.session);
    // A folder that does not exist gives one error and no success message.
    test::scripted().saveFileAnswers.push_back(a.folder.file(QStringLiteral("missing/dir/out.csv")));
    w.exportButton()->click();
    EXPECT_TRUE(test::scripted().messages.isEmpty());
    EXPECT_EQ(test::scripted().errors.size(), 1);
}

// The export window refuses a file that is, or leads to, an account file,
// and writes nothing; every account stays as it was.
struct AccountTargetCase {
    const char* name;
    // Makes what the target needs in the program folder and returns the
    // name typed into the save dialog.
    QString (*prepare)(const QString& folder);
    // Checked only when set.
    const char* createdNever;   // a file of the program folder that must not appear, or null
};

void PrintTo(const AccountTargetCase& c, std::ostream* os)
{
    *os << c.name;
}

// Creates "sub" in the program folder and returns its path, so targets can reach the folder
// through "..", links or a linked folder.
QString inSub(const QString& folder)
{
    QDir(folder).mkpath(QStringLiteral("sub"));
    return folder + QStringLiteral("/sub");
}

// The cases refuse the current account, another account, paths through "..", symbolic and hard
// links to accounts, a linked folder, names not yet existing that would become accounts, the
// current account's SQLite journal name, and account copies elsewhere under any name.
const AccountTargetCase kAccountTargets[] = {
    {"CurrentAccount", [](const QString& f) { return f + QStringLiteral("/Default.db"); }, nullptr},
    {"AnotherAccount", [](const QString& f) { return f + QStringLiteral("/Other.db"); }, nullptr},
    {"CurrentAccountThroughDotDot",
     [](const QString& f) { return inSub(f) + QStringLiteral("/../Default.db"); }, nullptr},
    {"LinkToCurrentAccount",
     [](const QString& f) {
         const QString link = inSub(f) + QStringLiteral("/export.csv");
         QFile::link(f + QStringLiteral("/Default.db"), link);
         return link;
     },
     nullptr},
    {"LinkToAnotherAccount",
     [](const QString& f) {
         const QString link = inSub(f) + QStringLiteral("/export.csv");
         QFile::link(f + QStringLiteral("/Other.db"), link);
         return link;
     },
     nullptr},
    {"HardLinkToAnAccount",
     [](const QString& f) {
         const QString link = inSub(f) + QStringLiteral("/export.csv");
         ::link(QFile::encodeName(f + QStringLiteral("/Other.db")).constData(), QFile::encodeName(link).constData());
         return link;
     },
     nullptr},
    {"AccountThroughALinkedFolder",
     [](const QString& f) {
         const QString linkedFolder = inSub(f) + QStringLiteral("/programs");
         QFile::link(f, linkedFolder);
         return linkedFolder + QStringLiteral("/Other.db");
     },
     nullptr},
    {"NewAccountName", [](const QString& f) { return f + QStringLiteral("/New.db"); }, "New.db"},
    {"LinkToANewAccountName",
     [](const QString& f) {
         const QString link = inSub(f) + QStringLiteral("/export.csv");
         QFile::link(f + QStringLiteral("/New.db"), link);
         return link;
     },
     "New.db"},
    {"JournalOfTheCurrentAccount", [](const QString& f) { return f + QStringLiteral("/Default.db-journal"); },
     "Default.db-journal"},
    // In a folder where no copy of the program runs, an account is known by
    // what it holds, whatever it is called.
    {"AccountInAnotherFolder",
     [](const QString& f) {
         const QString backup = inSub(f) + QStringLiteral("/Saved.db");
         QFile::copy(f + QStringLiteral("/Other.db"), backup);
         return backup;
     },
     nullptr},
    {"AccountInAnotherFolderNamedLikeAnExport",
     [](const QString& f) {
         const QString copy = inSub(f) + QStringLiteral("/Penvora2014-06-19.csv");
         QFile::copy(f + QStringLiteral("/Other.db"), copy);
         return copy;
     },
     nullptr},
};

class ExportOntoAccount : public ::testing::TestWithParam<AccountTargetCase> {
protected:
    // Gives the account a check, then copies it to Other.db so a second account exists. ASSERT
    // stops the test if the copy fails.
    void SetUp() override
    {
        test::scripted().reset();
        a.exec(QStringLiteral("insert into T104 (CheckID,CheckNo,Payee,CheckDate,Amount) "
                              "values (1,101,'Acme',20140619,12.5)"));
        ASSERT_TRUE(QFile::copy(a.path(), a.folder.file(QStringLiteral("Other.db"))));
    }
    // A missing or unreadable file reads as empty, so a target absent before must still be absent,
    // or empty, after.
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    AccountFixture a;
    test::FixedClock clock{kNow};
};

TEST_P(ExportOntoAccount, IsRefusedWithAMessageAndWritesNothing)
{
    const QString current = a.path();
    const QString other = a.folder.file(QStringLiteral("Other.db"));
    const QByteArray currentBefore = bytes(current), otherBefore = bytes(other);
    const QString target = GetParam().prepare(a.folder.path());
    const QByteArray targetBefore = bytes(target);

    ExportDialog w(a.session);
    test::scripted().saveFileAnswers.push_back(target);
    w.exportButton()->click();

    // The refusal comes as a message, not an error. It names the target and says nothing was
    // exported, and every file involved keeps its bytes.
    ASSERT_EQ(test::scripted().messages.size(), 1);
    const QString& said = test::scripted().messages[0];
    EXPECT_FALSE(said.startsWith(QStringLiteral("Successfully"))) << said.toStdString();
    EXPECT_TRUE(said.contains(target)) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Nothing was exported"))) << said.toStdString();
    EXPECT_TRUE(test::scripted().errors.isEmpty());
    EXPECT_EQ(bytes(current), currentBefore);
    EXPECT_EQ(bytes(other), otherBefore);
    EXPECT_EQ(bytes(target), targetBefore);
    EXPECT_EQ(a.scalar(QStringLiteral("select Payee from T104")).toString(), QStringLiteral("Acme"));
    if (GetParam().createdNever) {
        EXPECT_FALSE(QFileInfo::exists(a.folder.file(QString::fromLatin1(GetParam().createdNever))));
    }
    // Nothing half-written beside the accounts either.
    EXPECT_EQ(QDir(a.folder.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("Default.db"), QStringLiteral("Other.db"), QStringLiteral("settings.xml")}));
}

INSTANTIATE_TEST_SUITE_P(Export, ExportOntoAccount, ::testing::ValuesIn(kAccountTargets),
                         [](const auto& testCase) { return test::caseName(testCase.param.name); });

TEST_F(CsvExport, AFileBesideTheAccountsThatIsNoAccountMayBeWritten)
{
    // Named like an account only in part; an earlier export is replaced. A
    // copy of an account's bytes is an account, whatever its name.
    a.folder.write(QStringLiteral("Penvora2014-06-18.csv"), "CheckNo,CheckDate,Payee,Amount,Memo,Note1,AddDate\n");
    // An empty string means the target may be written.
    for (const QString& name : {QStringLiteral("Default.db.csv"), QStringLiteral("Penvora2014-06-18.csv")})
        EXPECT_EQ(writeTargetProblem(a.session, a.folder.file(name)), QString()) << name.toStdString();
    QFile::copy(a.path(), a.folder.file(QStringLiteral("copy.csv")));
    // A file holding an account's bytes is refused even under a .csv name.
    EXPECT_NE(writeTargetProblem(a.session, a.folder.file(QStringLiteral("copy.csv"))), QString());
}

// Files may grow to the given size while the object lives; a write past it
// fails with EFBIG instead of ending the process.
class FileSizeLimit {
public:
    // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can raise
    // the soft limit back. The previous SIGXFSZ handler is kept for restoring.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &before_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit before_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(CsvExport, WindowNamesTheSystemsCauseWhenTheDiskIsFull)
{
    // Twenty checks make the export larger than the 200-byte limit set below.
    for (int i = 0; i < 20; ++i)
        a.addCheck(200 + i, QStringLiteral("Payee with a name long enough"), 10.0 + i, QStringLiteral("20140610"));
    const QString target = a.folder.write(QStringLiteral("old.csv"), "earlier export\n");
    ExportDialog w(a.session);
    test::scripted().saveFileAnswers.push_back(target);
    {
        // Scoped to the click, so the limit and the signal handler return to normal before the
        // checks run.
        FileSizeLimit limit(200);
        w.exportButton()->click();
    }
    EXPECT_TRUE(test::scripted().messages.isEmpty());
    ASSERT_EQ(test::scripted().errors.size(), 1);
    const QString& said = test::scripted().errors[0];
    // The error must carry the system's own text for EFBIG and the target path, and the earlier
    // file stays as it was.
    EXPECT_TRUE(said.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << said.toStdString();
    EXPECT_TRUE(said.contains(target)) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Unknown error"))) << said.toStdString();
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "earlier export\n");
}

} // namespace
