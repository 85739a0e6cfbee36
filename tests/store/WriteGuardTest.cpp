#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

#include "platform/AppError.h"
#include "platform/Report.h"
#include "store/AccountCopy.h"
#include "store/AccountFiles.h"
#include "store/ProgramLock.h"
#include "store/WriteGuard.h"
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
    EXPECT_FALSE(lock.takeExisting(folder.path()));
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(folderEntries(folder.path()), QStringList());

    // A link where the lock file goes: no copy can run there either.
    TempFolder elsewhere;
    const QString aim = elsewhere.write(QStringLiteral("aim"), "kept");
    QFile::link(aim, folder.file(ProgramLock::fileName()));
    EXPECT_FALSE(lock.takeExisting(folder.path()));
    EXPECT_TRUE(QFileInfo(folder.file(ProgramLock::fileName())).isSymLink());
}

TEST(TakeExistingLock, IsRefusedNamingTheFolderWhileAnotherCopyHoldsItAndHeldOnceItEnds)
{
    TempFolder folder;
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
    ASSERT_TRUE(writer.takeExisting(folder.path()));
    // While this copy writes there, no copy starts on the folder.
    ProgramLock starting;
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
        ran.take(other.path());
    }
    {
        const WriteFolderLock held(a.session, other.file(QStringLiteral("Copy.db")));
        ProgramLock starting;
        EXPECT_FALSE(takeProblem(starting, other.path()).isEmpty());
    }
    ProgramLock starting;
    EXPECT_EQ(takeProblem(starting, other.path()), QString());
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
    const QByteArray liveBytes = live.readAll();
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
// duplicate there is another account), never replace one; an export or a
// printout makes no file the account list would offer, nor a journal.
TEST_P(ProgramFolderNames, AreRefusedByWhatTheWritePutsThere)
{
    const ProgramFolderName& c = GetParam();
    AccountFixture a;
    const QString target = a.folder.file(QString::fromLatin1(c.name));
    if (c.existing)
        a.folder.write(QString::fromLatin1(c.name), "there");
    EXPECT_EQ(!writeTargetProblem(a.session, target, WrittenFile::Other).isEmpty(), c.exportRefused);
    EXPECT_EQ(!writeTargetProblem(a.session, target, WrittenFile::AccountCopy).isEmpty(), c.copyRefused);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramFolderNames,
                         ::testing::Values(ProgramFolderName{"NewAccountName", "New.db", false, true, false},
                                           ProgramFolderName{"ExistingAccount", "Old.db", true, true, true},
                                           ProgramFolderName{"ExistingAccountInCapitals", "Loud.DB", true, true, true},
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
    QFile::link(a.session.settingsPath(), link);
    EXPECT_EQ(writeTargetProblem(a.session, a.session.settingsPath()),
              QStringLiteral("\"%1\" is the program's settings file \"%1\", which Penvora never writes over. Choose "
                             "another file name.")
                  .arg(a.session.settingsPath()));
    EXPECT_EQ(writeTargetProblem(a.session, link),
              QStringLiteral("\"%1\" leads to the program's settings file \"%2\", which Penvora never writes over. "
                             "Choose another file name.")
                  .arg(link, a.session.settingsPath()));
}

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
    printer.setOutputFileName(a.session.settingsPath());
    QFile settings(a.session.settingsPath());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray before = settings.readAll();
    settings.close();
    {
        const PrintFileGuard guard(a.session);
        EXPECT_TRUE(printFileProblem(printer).startsWith(QStringLiteral("Nothing was printed: \"%1\"")
                                                             .arg(a.session.settingsPath())));
        EXPECT_THROW(printReportOn(report, printer, true), AppError);
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
        EXPECT_EQ(settings.readAll(), before);
        settings.close();

        TempFolder elsewhere;
        printer.setOutputFileName(elsewhere.file(QStringLiteral("out.pdf")));
        EXPECT_EQ(printFileProblem(printer), QString());
        EXPECT_NO_THROW(printReportOn(report, printer, true));
        EXPECT_TRUE(QFileInfo(elsewhere.file(QStringLiteral("out.pdf"))).size() > 0);
    }
    // The guard ends with the window that installed it.
    printer.setOutputFileName(a.session.settingsPath());
    EXPECT_EQ(printFileProblem(printer), QString());
}

// The main window installs the guard; a window replaced by a new one ends
// after the new one began, and the guard stays with the one alive.
TEST(PrintFileGuard, StaysWithTheNewestSessionWhicheverEndsFirst)
{
    AccountFixture first, second;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    auto older = std::make_unique<PrintFileGuard>(first.session);
    auto newer = std::make_unique<PrintFileGuard>(second.session);
    older.reset();
    printer.setOutputFileName(second.path());
    EXPECT_FALSE(printFileProblem(printer).isEmpty());
    newer.reset();
    EXPECT_EQ(printFileProblem(printer), QString());
}
