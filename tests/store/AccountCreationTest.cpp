/*
 * Tests account file creation and the first start of an AccountSession in a folder whose settings
 * name the account "Default". Each test builds a fresh ProgramFolderFixture and checks the folder
 * listing, row counts in T200 and T100, and the inspected file state. The fault tests first count
 * the writes a clean first start makes through FailingVfs. They then inject a full disk or a
 * SIGKILL at a chosen write, and expect no account file to be left and a whole account to be built
 * on the next start. The broken-account cases damage a file and expect the start to name the file
 * and the cause and to leave its bytes as they were.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>

#include "platform/AppError.h"
#include "store/AccountFiles.h"
#include "store/AccountSession.h"
#include "support/FailingVfs.h"
#include "support/TempFolder.h"

using namespace penvora;
using penvora::test::FailingVfs;
using penvora::test::TempFolder;

namespace {

// A program folder with a settings file naming the account "Default".
struct ProgramFolderFixture {
    ProgramFolderFixture()
    {
        // This settings entry makes openLastAccount target "Default", so account() is the path a
        // start creates or opens.
        dir.write(QStringLiteral("settings.xml"), "<add key=\"lastAccounts\" value=\"Default\" />\n");
    }
    QString account() const { return dir.file(QStringLiteral("Default.db")); }
    // Every entry of the folder, hidden ones too.
    QStringList entries() const
    {
        // Hidden and system entries are included so that leftover temporary files show up, and
        // sorting by name makes the lists compare in a fixed order.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                          QDir::Name);
    }
    TempFolder dir;
};

// Runs a single-value query on the file and returns the first column of the first row as an
// integer; the tests only pass count(*) queries.
qint64 count(const QString& path, const QString& sql)
{
    SqliteDataset dataset(path);
    dataset.open(sql, {});
    return dataset.value(0, 0).toLongLong();
}

// Writes a complete start-up makes, counted through the VFS.
int writesOfAFirstStart()
{
    ProgramFolderFixture p;
    FailingVfs vfs;
    AccountSession session(p.dir.path());
    session.openLastAccount();
    return vfs.writes();
}

} // namespace

TEST(CreateAccountFile, BuildsACompleteAccountAndLeavesNoTemporaryFile)
{
    ProgramFolderFixture p;
    AccountSession session(p.dir.path());
    const QString path = p.dir.file(QStringLiteral("Shop.db"));
    createAccountFile(path);
    EXPECT_EQ(inspectAccountFile(path).kind, AccountFileState::Kind::Sound);
    EXPECT_EQ(count(path, QStringLiteral("select count(*) from T200")), 30);
    EXPECT_EQ(count(path, QStringLiteral("select count(*) from T100")), 1);
    // The listing must hold exactly these two names, so any temporary file used while building the
    // account has to be gone afterwards.
    EXPECT_EQ(p.entries(), (QStringList{QStringLiteral("Shop.db"), QStringLiteral("settings.xml")}));
}

TEST(CreateAccountFile, NeverTouchesAFileAlreadyThere)
{
    ProgramFolderFixture p;
    AccountSession session(p.dir.path());
    // The file is pre-filled with foreign bytes; after the expected AppError both its content and
    // the folder listing must be unchanged.
    const QString path = p.dir.write(QStringLiteral("Shop.db"), "not mine to replace");
    try {
        createAccountFile(path);
        FAIL() << "created over an existing file";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("not mine to replace"));
    EXPECT_EQ(p.entries(), (QStringList{QStringLiteral("Shop.db"), QStringLiteral("settings.xml")}));
}

// A disk that fills at any one write of the first start: the start fails
// with a message naming the file and the cause, leaves nothing behind, and
// the next start builds the account whole.
TEST(FirstStart, ADiskThatFillsAtAnyWriteLeavesNoAccountFile)
{
    // The clean run's write count bounds the loop. With 40 writes, the loop makes 40 starts, each
    // in a new folder, failing write 1, then write 2, and so on up to write 40.
    const int total = writesOfAFirstStart();
    ASSERT_GT(total, 3);
    for (int n = 1; n <= total; ++n) {
        SCOPED_TRACE(testing::Message() << "write " << n << " of " << total);
        ProgramFolderFixture p;
        {
            FailingVfs full(FailingVfs::Fault::DiskFull, n);
            AccountSession session(p.dir.path());
            try {
                session.openLastAccount();
                ADD_FAILURE() << "the start succeeded on a full disk";
            } catch (const AppError& e) {
                EXPECT_TRUE(e.message().contains(p.account())) << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(QStringLiteral("disk is full"))) << e.message().toStdString();
            }
        }
        EXPECT_EQ(p.entries(), QStringList{QStringLiteral("settings.xml")});

        AccountSession again(p.dir.path());
        // An empty result means the start opened the account without a message to show.
        EXPECT_TRUE(again.openLastAccount().isEmpty());
        EXPECT_EQ(count(p.account(), QStringLiteral("select count(*) from T200")), 30);
        EXPECT_EQ(count(p.account(), QStringLiteral("select count(*) from T100")), 1);
    }
}

struct KillCase {
    const char* name;
    int percent;   // how far through the first start's writes the process dies
};

class KilledFirstStart : public ::testing::TestWithParam<KillCase> {};

// Killed while the first start writes: no account file is left under the
// account's name, and the next start builds it whole.
TEST_P(KilledFirstStart, LeavesNoHalfAccountAndTheNextStartBuildsIt)
{
    const int total = writesOfAFirstStart();
    // Integer arithmetic, e.g. with 40 writes: 20% gives 8, 85% gives 34, 100% gives 40, and 0%
    // gives 0, which qMax raises to write 1.
    const int at = qMax(1, total * GetParam().percent / 100);
    ProgramFolderFixture p;
    // The block runs in a child process that must die by SIGKILL. If no kill happens, _Exit(0)
    // ends it normally and the expectation fails.
    EXPECT_EXIT(
        {
            FailingVfs kill(FailingVfs::Fault::Kill, at);
            AccountSession session(p.dir.path());
            session.openLastAccount();
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // No file ending in ".db" may remain at all, not only one under the account's name.
    EXPECT_FALSE(QFileInfo::exists(p.account()));
    for (const QString& e : p.entries())
        EXPECT_FALSE(e.endsWith(QStringLiteral(".db"))) << e.toStdString();

    AccountSession again(p.dir.path());
    EXPECT_TRUE(again.openLastAccount().isEmpty());
    EXPECT_EQ(inspectAccountFile(p.account()).kind, AccountFileState::Kind::Sound);
    EXPECT_EQ(count(p.account(), QStringLiteral("select count(*) from T200")), 30);
}

INSTANTIATE_TEST_SUITE_P(Moments, KilledFirstStart,
                         ::testing::Values(KillCase{"FirstWrite", 0}, KillCase{"WhileTablesAreMade", 20},
                                           KillCase{"WhileLayoutRowsAreWritten", 50},
                                           KillCase{"WhileSettingsRowIsWritten", 85}, KillCase{"LastWrite", 100}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct BrokenCase {
    const char* name;
    const char* sql;            // run on a complete account first; nullptr: the file holds `content`
    const char* content;
    const char* saying;         // part of the message
    bool opens;                 // opened, with a message to show; else the start stops
};

class BrokenAccountAtStart : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenAccountAtStart, IsNamedAndLeftAsItIs)
{
    const BrokenCase& c = GetParam();
    ProgramFolderFixture p;
    // With sql set, a complete account is built and then damaged by the statement; otherwise the
    // raw content alone becomes the file.
    if (c.sql) {
        AccountSession session(p.dir.path());
        createAccountFile(p.account());
        SqliteDataset(p.account()).execSql(QString::fromLatin1(c.sql));
    } else {
        p.dir.write(QStringLiteral("Default.db"), QByteArray(c.content));
    }
    // The bytes are captured before the start so the test can show the file was left byte for byte
    // as it was.
    const QByteArray before = [&] { QFile f(p.account()); f.open(QIODevice::ReadOnly); return f.readAll(); }();

    AccountSession session(p.dir.path());
    QString message;
    bool opened = false;
    try {
        // A returned message means the account opened; an AppError means the start stopped. Either
        // way the text must name the file and the cause.
        message = session.openLastAccount();
        opened = true;
    } catch (const AppError& e) {
        message = e.message();
    }
    EXPECT_EQ(opened, c.opens);
    EXPECT_TRUE(message.contains(p.account())) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromLatin1(c.saying))) << message.toStdString();
    QFile f(p.account());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // Even the case that opens with a message must still fail checkAccountFile.
    EXPECT_THROW(checkAccountFile(p.account()), AppError);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenAccountAtStart,
    ::testing::Values(BrokenCase{"EmptyFile", nullptr, "", "none of the account's tables", false},
                      BrokenCase{"NotADatabase", nullptr, "hello, this is text", "cannot be read as an account",
                                 false},
                      BrokenCase{"WithoutChecksTable", "drop table T104", nullptr, "lacks the table T104", false},
                      BrokenCase{"WithoutLayoutRows", "delete from T200", nullptr, "no layout rows", true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(BrokenAccountAtStart, ASoundAccountOpensWithoutAMessage)
{
    ProgramFolderFixture p;
    // The first session creates the account and the second reopens it; both must return no
    // message.
    AccountSession first(p.dir.path());
    EXPECT_TRUE(first.openLastAccount().isEmpty());
    AccountSession second(p.dir.path());
    EXPECT_TRUE(second.openLastAccount().isEmpty());
    EXPECT_NO_THROW(checkAccountFile(p.account()));
}
