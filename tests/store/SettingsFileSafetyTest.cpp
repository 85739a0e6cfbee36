#include <gtest/gtest.h>

#include <QFile>
#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>

#include "platform/AppError.h"
#include "store/AccountSession.h"
#include "support/TempFolder.h"

using namespace penvora;
using penvora::test::fileBytes;
using penvora::test::folderEntries;
using penvora::test::TempFolder;

namespace {

const QByteArray kSettings = "<configuration>\n  <add key=\"lastAccounts\" value=\"Default\" />\n</configuration>\n";


ino_t inodeOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_ino;
}

// In a child process: no file may grow beyond 16 bytes. Exits 3 when the
// rewrite reports its failure.
void rewriteWithFilesCutAt16Bytes(const QString& folder)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = 16;
    setrlimit(RLIMIT_FSIZE, &limit);
    AccountSession session(folder);
    try {
        session.settingsFile().setLastAccount(QStringLiteral("A much longer account name"));
    } catch (const AppError&) {
        std::_Exit(3);
    }
    std::_Exit(0);
}

} // namespace

TEST(SettingsFile, APipeIsRefusedInsteadOfWaitedOn)
{
    TempFolder dir;
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.file(QStringLiteral("settings.xml"))).constData(), 0600), 0);
    AccountSession session(dir.path());
    try {
        session.openLastAccount();
        FAIL() << "read from a pipe";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("is not a plain file"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(dir.file(QStringLiteral("settings.xml"))));
    }
    EXPECT_THROW(session.settingsFile().setLastAccount(QStringLiteral("b")), AppError);
}

TEST(SettingsFile, ADeviceThatNeverEndsIsRefused)
{
    TempFolder dir;
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.file(QStringLiteral("settings.xml"))));
    AccountSession session(dir.path());
    EXPECT_THROW(session.settingsFile().lastAccount(), AppError);
}

TEST(SettingsFile, AFileLargerThanOneMebibyteIsRefused)
{
    TempFolder dir;
    QByteArray text = kSettings;
    text += QByteArray(1024 * 1024 - text.size(), ' ');
    dir.write(QStringLiteral("settings.xml"), text);
    AccountSession session(dir.path());
    EXPECT_EQ(session.settingsFile().lastAccount(), QStringLiteral("Default"));   // exactly 1 MiB

    dir.write(QStringLiteral("settings.xml"), text + ' ');
    try {
        session.settingsFile().lastAccount();
        FAIL() << "read a settings file over 1 MiB";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("larger than 1 MiB"))) << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("Default.db"))));
}

// Written in place, the file would be the same file (same inode) with new
// content; rewritten through a new file and a rename, it is a new one.
TEST(SettingsFileRewrite, PutsANewFileInPlaceOfTheOld)
{
    TempFolder dir;
    const QString path = dir.write(QStringLiteral("settings.xml"), kSettings);
    const ino_t before = inodeOf(path);
    AccountSession session(dir.path());
    session.settingsFile().setLastAccount(QStringLiteral("Shop"));
    EXPECT_NE(inodeOf(path), before);
    EXPECT_EQ(session.settingsFile().lastAccount(), QStringLiteral("Shop"));
}

// The write fails after a few bytes (the file size limit): in place, the
// settings would be cut short; through a new file, the old stay whole.
TEST(SettingsFileRewrite, AWriteThatFailsMidwayLeavesTheOldContent)
{
    TempFolder dir;
    const QString path = dir.write(QStringLiteral("settings.xml"), kSettings);
    EXPECT_EXIT(rewriteWithFilesCutAt16Bytes(dir.path()), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(fileBytes(path), kSettings);
}
