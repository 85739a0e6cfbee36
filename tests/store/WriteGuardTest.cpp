/*
 * Tests the guards that keep a write off files the program must not overwrite. ProgramLock covers
 * a folder another running copy holds, WriteFolderLock wraps a write into another folder,
 * writeTargetProblem judges a target by its name in the program folder and by its content
 * elsewhere, and a Report carries a print-file check. Locks are observed by trying takeProblem
 * with a fresh ProgramLock. Refusals are checked by message text and by unchanged folder entries
 * and file bytes. Print tests set a PDF output file on a QPrinter, so printFileProblem and
 * printReportOn run without a physical printer.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <sys/stat.h>

#include "platform/AppError.h"
#include "platform/Report.h"
#include "store/AccountCopy.h"
#include "store/AccountFiles.h"
#include "store/ProgramLock.h"
#include "store/WriteGuard.h"
#include "platform/SqliteDataset.h"
#include "support/AccountFixture.h"
#include "support/TempFolder.h"
#include "store/LockTaking.h"

using namespace penvora;
using penvora::test::takeProblem;
using penvora::test::fileBytes;
using penvora::test::folderEntries;
using penvora::test::AccountFixture;
using penvora::test::TempFolder;

// --- another copy's folder ------------------------------------------------

TEST(TakeExistingLock, AFolderNoCopyHasRunOnGetsNoLockFile)
{
    TempFolder folder;
    ProgramLock lock;
    // takeExisting returns false and creates nothing when the folder has no lock file.
    EXPECT_FALSE(lock.takeExisting(folder.path()));
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(folderEntries(folder.path()), QStringList());

    // A link where the lock file goes: no copy can run there either.
    TempFolder elsewhere;
    const QString aim = elsewhere.write(QStringLiteral("aim"), "kept");
    // A link placed where the lock file would go is not followed or replaced; takeExisting still
    // returns false and the link stays.
    QFile::link(aim, folder.file(ProgramLock::fileName()));
    EXPECT_FALSE(lock.takeExisting(folder.path()));
    EXPECT_TRUE(QFileInfo(folder.file(ProgramLock::fileName())).isSymLink());
}

TEST(TakeExistingLock, IsRefusedNamingTheFolderWhileAnotherCopyHoldsItAndHeldOnceItEnds)
{
    TempFolder folder;
    // Held through unique_ptr so the running copy's lock can be dropped partway through the test
    // with reset().
    auto running = std::make_unique<ProgramLock>();
    running->take(folder.path());
    ProgramLock writer;
    try {
        writer.takeExisting(folder.path());
        FAIL() << "took the lock of a running copy";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("\"%1\" is the program folder of another copy")
                                               .arg(folder.path())))
            << e.message().toStdString();
    }
    running.reset();
    // Once the running copy's lock is gone, takeExisting succeeds on the lock file that copy left.
    ASSERT_TRUE(writer.takeExisting(folder.path()));
    // While this copy writes there, no copy starts on the folder.
    ProgramLock starting;
    // A non-empty problem means the fresh lock could not be taken while writer holds the folder.
    EXPECT_FALSE(takeProblem(starting, folder.path()).isEmpty());
    writer.release();
    EXPECT_EQ(takeProblem(starting, folder.path()), QString());
}

TEST(WriteFolderLock, HoldsAnotherCopysFolderWhileItLivesAndNeedsNothingOfOurOwn)
{
    AccountFixture a;
    ProgramLock ours;
    ours.take(a.folder.path());
    // Our own folder: the lock we hold is no other copy's.
    EXPECT_NO_THROW(WriteFolderLock(a.session, a.folder.file(QStringLiteral("Copy.db"))));

    TempFolder other;
    {
        ProgramLock ran;   // a copy that ran there and ended
        // A lock file left by a copy that has ended, so WriteFolderLock has an existing lock to
        // take.
        ran.take(other.path());
    }
    {
        // While held lives, a copy starting on that folder is refused.
        const WriteFolderLock held(a.session, other.file(QStringLiteral("Copy.db")));
        ProgramLock starting;
        EXPECT_FALSE(takeProblem(starting, other.path()).isEmpty());
    }
    ProgramLock starting;
    EXPECT_EQ(takeProblem(starting, other.path()), QString());
    // The folder has just been taken by starting, which is still in scope, so a WriteFolderLock
    // there is now refused.
    EXPECT_THROW(WriteFolderLock(a.session, other.file(QStringLiteral("Copy.db"))), AppError);
}

// A copy refused for another copy's folder leaves that folder as it was.
TEST(WriteFolderLock, ACopyOfAnAccountIntoARunningCopysFolderIsRefusedAndWritesNothing)
{
    AccountFixture a;
    AccountFixture running;
    ProgramLock runningLock;
    runningLock.take(running.folder.path());
    const QStringList before = folderEntries(running.folder.path());
    QFile live(running.path());
    ASSERT_TRUE(live.open(QIODevice::ReadOnly));
    // The running account's bytes are kept so any write into it shows up as a difference.
    const QByteArray liveBytes = live.readAll();
    // Both an existing account name and a new one are refused the same way.
    for (const QString& name : {QStringLiteral("Default.db"), QStringLiteral("New.db")}) {
        try {
            copyAccountFile(a.session, a.path(), running.folder.file(name), true);
            ADD_FAILURE() << "copied into a running copy's folder: " << name.toStdString();
        } catch (const AppError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("\"%1\" is the program folder").arg(running.folder.path())))
                << e.message().toStdString();
        }
    }
    EXPECT_EQ(folderEntries(running.folder.path()), before);
    QFile after(running.path());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), liveBytes);
}

// --- what a write puts in the program folder ------------------------------

namespace {

// existing makes the file before checking; exportRefused and copyRefused are the expected outcomes
// for WrittenFile::Other and WrittenFile::AccountCopy.
struct ProgramFolderName {
    const char* label;
    const char* name;
    bool existing;
    bool exportRefused;
    bool copyRefused;
};

class ProgramFolderNames : public ::testing::TestWithParam<ProgramFolderName> {};

} // namespace

// A copy of an account may add an account to the program folder (a
// duplicate there is another account) or, asked first, replace one; an
// export or a printout makes no file the account list would offer, nor a
// journal.
TEST_P(ProgramFolderNames, AreRefusedByWhatTheWritePutsThere)
{
    const ProgramFolderName& c = GetParam();
    AccountFixture a;
    const QString target = a.folder.file(QString::fromLatin1(c.name));
    if (c.existing)
        a.folder.write(QString::fromLatin1(c.name), "there");
    // A non-empty problem string means the write is refused.
    EXPECT_EQ(!writeTargetProblem(a.session, target, WrittenFile::Other).isEmpty(), c.exportRefused);
    EXPECT_EQ(!writeTargetProblem(a.session, target, WrittenFile::AccountCopy).isEmpty(), c.copyRefused);
}

// Loud.DB shows the .db ending is matched in any case. Default.db is the fixture's open account,
// so a copy may not replace it either. Journal names ending in -wal or -shm are refused to both
// kinds of write. Default.db.csv passes because only the ending counts.
INSTANTIATE_TEST_SUITE_P(Cases, ProgramFolderNames,
                         ::testing::Values(ProgramFolderName{"NewAccountName", "New.db", false, true, false},
                                           ProgramFolderName{"ExistingAccount", "Old.db", true, true, false},
                                           ProgramFolderName{"ExistingAccountInCapitals", "Loud.DB", true, true, false},
                                           ProgramFolderName{"CurrentAccount", "Default.db", true, true, true},
                                           ProgramFolderName{"NewJournal", "New.db-wal", false, true, true},
                                           ProgramFolderName{"ExistingJournal", "Old.db-shm", true, true, true},
                                           ProgramFolderName{"PlainFile", "notes.csv", false, false, false},
                                           ProgramFolderName{"AccountNameInPart", "Default.db.csv", false, false, false}),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

TEST(WriteTargetProblem, SaysWhatTheFileIsAndWhetherALinkLeadsThere)
{
    AccountFixture a;
    TempFolder elsewhere;
    const QString link = elsewhere.file(QStringLiteral("out.pdf"));
    // A link in another folder that leads to the settings file, so the check must follow links.
    QFile::link(a.session.settingsPath(), link);
    EXPECT_EQ(writeTargetProblem(a.session, a.session.settingsPath()),
              QStringLiteral("\"%1\" is the program's settings file, which Penvora never writes over. Choose "
                             "another file name.")
                  .arg(a.session.settingsPath()));
    // The link's refusal names both the link and the settings file it leads to.
    EXPECT_EQ(writeTargetProblem(a.session, link),
              QStringLiteral("\"%1\" leads to the program's settings file \"%2\", which Penvora never writes over. "
                             "Choose another file name.")
                  .arg(link, a.session.settingsPath()));
}

// --- an account file wherever it lies --------------------------------------

namespace {

struct ElsewhereFile {
    const char* label;
    // Makes the file in a folder no copy of the program runs on; returns the
    // name the user chooses.
    QString (*make)(AccountFixture& a, const TempFolder& elsewhere);
    // Prefix of the refusal text after the quoted target; nullptr means the export may write
    // there.
    const char* refusedAs;   // what an export's refusal calls it; nullptr: written
};

QString backupOf(AccountFixture& a, const TempFolder& elsewhere)
{
    // A genuine account database outside the program folder, written by the same copy function
    // under test.
    const QString backup = elsewhere.file(QStringLiteral("Saved.db"));
    copyAccountFile(a.session, a.path(), backup, false);
    return backup;
}

// Appends 28 zero bytes to the given bytes, so eight given bytes make a 36-byte file.
QByteArray headerBytes(std::initializer_list<unsigned char> bytes)
{
    QByteArray out;
    for (unsigned char b : bytes)
        out += char(b);
    return out + QByteArray(28, '\0');
}

const ElsewhereFile kElsewhereFiles[] = {
    {"BackupOfTheAccount", [](AccountFixture& a, const TempFolder& e) { return backupOf(a, e); },
     "is an SQLite database (an account file or another program's data)"},
    {"AccountUnderAnotherName",
     [](AccountFixture& a, const TempFolder& e) {
         QFile::copy(a.path(), e.file(QStringLiteral("checks.csv")));
         return e.file(QStringLiteral("checks.csv"));
     },
     "is an SQLite database"},
    {"LinkToABackup",
     [](AccountFixture& a, const TempFolder& e) {
         // The link has a printout-like name but leads to a backup, so the refusal begins "leads
         // to" and then quotes the target.
         QFile::link(backupOf(a, e), e.file(QStringLiteral("printout.pdf")));
         return e.file(QStringLiteral("printout.pdf"));
     },
     "leads to an SQLite database (an account file or another program's data) \""},
    {"AnotherProgramsDatabase",
     [](AccountFixture&, const TempFolder& e) {
         // A temporary SqliteConnection creates the file and a table that is not the account's, so
         // the file is a database but not an account.
         SqliteConnection(e.file(QStringLiteral("notes.csv"))).exec(QStringLiteral("create table notes (line TEXT)"));
         return e.file(QStringLiteral("notes.csv"));
     },
     "is an SQLite database"},
    {"JournalOfADatabase",
     [](AccountFixture&, const TempFolder& e) {
         return e.write(QStringLiteral("old.pdf"), headerBytes({0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7}));
     },
     "is the journal of an SQLite database"},
    {"WriteAheadLogOfADatabase",
     [](AccountFixture&, const TempFolder& e) {
         return e.write(QStringLiteral("old.csv"), headerBytes({0x37, 0x7f, 0x06, 0x82, 0x00, 0x2d, 0xe2, 0x18}));
     },
     "is the journal of an SQLite database"},
    {"EarlierExport",
     [](AccountFixture&, const TempFolder& e) {
         // A plain-text CSV export, which a later export may overwrite.
         return e.write(QStringLiteral("Penvora2014-03-20.csv"), "CheckNo,CheckDate,Payee,Amount,Memo,Note1,AddDate\n");
     },
     nullptr},
    {"EarlierPrintout",
     [](AccountFixture&, const TempFolder& e) { return e.write(QStringLiteral("out.pdf"), "%PDF-1.4\n%%EOF\n"); },
     nullptr},
    {"EmptyFile", [](AccountFixture&, const TempFolder& e) { return e.write(QStringLiteral("empty.db"), ""); },
     nullptr},
    {"ShorterThanTheHeader",
     [](AccountFixture&, const TempFolder& e) { return e.write(QStringLiteral("short.csv"), "SQLite format 3"); },
     nullptr},
    {"NotThereYet", [](AccountFixture&, const TempFolder& e) { return e.file(QStringLiteral("new.csv")); }, nullptr},
    // Never opened for reading: that would wait for a writer.
    {"Pipe",
     [](AccountFixture&, const TempFolder& e) {
         ::mkfifo(QFile::encodeName(e.file(QStringLiteral("pipe.csv"))).constData(), 0600);
         // The pipe is returned without opening it; the check must decide from its file type
         // alone.
         return e.file(QStringLiteral("pipe.csv"));
     },
     nullptr},
};

class FilesElsewhere : public ::testing::TestWithParam<ElsewhereFile> {};

} // namespace

// An export or a printout knows an account file by what it holds, in any
// folder and under any name; a copy of an account may replace one after the
// replace question, so it is not refused for that.
TEST_P(FilesElsewhere, AreRefusedToAnExportWhenTheyHoldADatabase)
{
    const ElsewhereFile& c = GetParam();
    AccountFixture a;
    TempFolder elsewhere;
    const QString target = c.make(a, elsewhere);
    const QString problem = writeTargetProblem(a.session, target, WrittenFile::Other);
    // Refused cases must start by quoting the target and end with the fixed advice sentence.
    if (c.refusedAs) {
        EXPECT_TRUE(problem.startsWith(QStringLiteral("\"%1\" %2").arg(target, QString::fromLatin1(c.refusedAs))))
            << problem.toStdString();
        EXPECT_TRUE(problem.endsWith(QStringLiteral(", which Penvora never writes over. Choose another file name.")))
            << problem.toStdString();
    } else {
        EXPECT_EQ(problem.toStdString(), "");
    }
    // An account copy is never refused for these targets, since replacing one is left to the
    // replace question.
    EXPECT_EQ(writeTargetProblem(a.session, target, WrittenFile::AccountCopy).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, FilesElsewhere, ::testing::ValuesIn(kElsewhereFiles),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

// --- printing to a file -----------------------------------------------------

// The last check before a page is painted, whichever path prints: the file
// is neither made nor emptied.
TEST(PrintFileGuard, StopsEveryPrintOntoAKeptFileBeforeAnyPage)
{
    AccountFixture a;
    Report report;
    report.pages.add();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The printer's output file is the settings file, the case the guard must stop.
    printer.setOutputFileName(a.session.settingsPath());
    QFile settings(a.session.settingsPath());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray before = settings.readAll();
    settings.close();
    {
        report.printFileCheck = printFileCheckFor(a.session);
        EXPECT_TRUE(printFileProblem(report, printer).startsWith(QStringLiteral("Nothing was printed: \"%1\"")
                                                                     .arg(a.session.settingsPath())));
        // printReportOn throws instead of painting, and the settings file's bytes are compared to
        // show nothing was written.
        EXPECT_THROW(printReportOn(report, printer, true), AppError);
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
        EXPECT_EQ(settings.readAll(), before);
        settings.close();

        TempFolder elsewhere;
        printer.setOutputFileName(elsewhere.file(QStringLiteral("out.pdf")));
        EXPECT_EQ(printFileProblem(report, printer), QString());
        // An ordinary file elsewhere passes, and a non-empty PDF shows pages were painted.
        EXPECT_NO_THROW(printReportOn(report, printer, true));
        EXPECT_TRUE(QFileInfo(elsewhere.file(QStringLiteral("out.pdf"))).size() > 0);
    }
    // A report given no check by the window that prints it goes to no file,
    // not even an ordinary one, while a printer still prints.
    report.printFileCheck = {};
    TempFolder elsewhere;
    const QString ordinary = elsewhere.file(QStringLiteral("out.pdf"));
    printer.setOutputFileName(ordinary);
    EXPECT_EQ(printFileProblem(report, printer).toStdString(),
              QStringLiteral("Nothing was printed: no account is open to check \"%1\" against the files Penvora never "
                             "writes over, so nothing is printed to a file.")
                  .arg(ordinary)
                  .toStdString());
    EXPECT_THROW(printReportOn(report, printer, true), AppError);
    EXPECT_FALSE(QFileInfo::exists(ordinary));
    printer.setOutputFileName(QString());
    EXPECT_EQ(printFileProblem(report, printer), QString());
}

// Each report asks the session of the window that built it: nothing is
// shared between reports, whatever else is alive.
TEST(PrintFileGuard, EachReportAsksTheSessionItWasGiven)
{
    AccountFixture first, second;
    Report fromFirst, fromSecond;
    fromFirst.printFileCheck = printFileCheckFor(first.session);
    fromSecond.printFileCheck = printFileCheckFor(second.session);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The second fixture's own account file, which only the second session knows as its current
    // account.
    printer.setOutputFileName(second.path());
    EXPECT_TRUE(printFileProblem(fromSecond, printer).contains(QStringLiteral("current account's own file")));
    EXPECT_FALSE(printFileProblem(fromFirst, printer).contains(QStringLiteral("current account's own file")));
    printer.setOutputFileName(first.folder.file(QStringLiteral("out.pdf")));
    // A file in the first fixture's folder passes both checks, so neither session's check reaches
    // into the other's files.
    EXPECT_EQ(printFileProblem(fromFirst, printer), QString());
    EXPECT_EQ(printFileProblem(fromSecond, printer), QString());
}
