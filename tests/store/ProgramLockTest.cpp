/*
 * Tests ProgramLock, which take()s a lock on a program folder through a file named by fileName(),
 * reports held(), and on refusal throws an AppError whose message names the folder and the lock
 * file. takeProblem turns that exception into its message, so an empty string means the lock was
 * taken. The tests cover one holder at a time with release when the holder is destroyed, a child
 * process that does not keep the lock, something other than a plain file standing at the lock
 * path, a folder where the file cannot be made, and an existing lock file in a read-only folder.
 * Those permission cases run the take on a separate thread whose file system user is not root.
 */
#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <thread>

#include "platform/AppError.h"
#include "store/AccountFiles.h"
#include "store/ProgramLock.h"
#include "support/TempFolder.h"
#include "store/LockTaking.h"

using namespace penvora;
using penvora::test::takeProblem;

TEST(ProgramLock, IsHeldByOneHolderAtATimeAndFreedWhenItEnds)
{
    test::TempFolder folder;
    // Held through a unique_ptr so that reset() can destroy the holder partway through the test.
    auto first = std::make_unique<ProgramLock>();
    ASSERT_EQ(takeProblem(*first, folder.path()), QString());
    ProgramLock second;
    // Both holders live in the same process, yet the second is refused, and its message quotes the
    // folder path.
    EXPECT_TRUE(takeProblem(second, folder.path()).contains(QStringLiteral("\"%1\"").arg(folder.path())));
    EXPECT_FALSE(second.held());
    first.reset();
    // After the first holder is destroyed, the same object that was refused can take the lock.
    EXPECT_EQ(takeProblem(second, folder.path()), QString());
    EXPECT_TRUE(second.held());
}

TEST(ProgramLock, ItsFileIsHiddenAndNeverTakenForAnAccountOrALeftover)
{
    test::TempFolder folder;
    ProgramLock lock;
    lock.take(folder.path());
    const QString name = ProgramLock::fileName();
    EXPECT_TRUE(QFileInfo(folder.file(name)).isFile());
    EXPECT_TRUE(name.startsWith(QLatin1Char('.')));
    EXPECT_FALSE(name.endsWith(QStringLiteral(".db")));
    // The leading dot and the missing ".db" ending keep the lock file out of the "*.db" account
    // listing and out of what removeStagedLeftovers() removes; the file must still exist
    // afterwards.
    EXPECT_EQ(accountNames(folder.path(), QStringLiteral("*.db"), QString()), QStringList());
    EXPECT_EQ(removeStagedLeftovers(folder.path()), QStringList());
    EXPECT_TRUE(QFileInfo::exists(folder.file(name)));
}

TEST(ProgramLock, AProgramItStartsDoesNotKeepTheLockAfterItHasEnded)
{
    test::TempFolder folder;
    auto lock = std::make_unique<ProgramLock>();
    lock->take(folder.path());
    // A web page opened from the menu starts a browser that may outlive us.
    QProcess browser;
    browser.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(browser.waitForStarted());
    // The holder is destroyed while the sleep child still runs, so the next take succeeds only if
    // nothing the child inherited keeps the lock.
    lock.reset();
    ProgramLock next;
    EXPECT_EQ(takeProblem(next, folder.path()), QString());
    browser.kill();
    browser.waitForFinished();
}

namespace {

// Something other than a plain file stands where the lock file goes.
struct NoPlainFileCase {
    const char* name;
    const char* cause;
    // Builds the obstacle at the lock path; the folder is passed so that a link can point into it.
    void (*make)(const QString& lockPath, const QString& folder);
};

class LockFileTest : public ::testing::TestWithParam<NoPlainFileCase> {};

} // namespace

TEST_P(LockFileTest, IsRefusedNamingTheFolderAndTheFile)
{
    test::TempFolder folder;
    const QString lockPath = folder.file(ProgramLock::fileName());
    GetParam().make(lockPath, folder.path());
    ProgramLock lock;
    const QString problem = takeProblem(lock, folder.path());
    // The whole message is compared, with the case's cause filling the third placeholder.
    EXPECT_EQ(problem.toStdString(),
              QStringLiteral("Unable to lock the program folder \"%1\" against a second copy of the program: the lock "
                             "file \"%2\" %3. No account was opened.")
                  .arg(folder.path(), lockPath, QLatin1String(GetParam().cause))
                  .toStdString());
    EXPECT_FALSE(lock.held());
    // The dangling link points at "elsewhere"; taking the lock must not create that target.
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("elsewhere"))));   // no link was followed
}

// A folder and a named pipe are both refused as "not a plain file", and a link to nothing as "a
// symbolic link".
INSTANTIATE_TEST_SUITE_P(
    Cases, LockFileTest,
    ::testing::Values(
        NoPlainFileCase{"folder", "is not a plain file",
                        [](const QString& lock, const QString&) { QDir().mkdir(lock); }},
        NoPlainFileCase{"pipe", "is not a plain file",
                        [](const QString& lock, const QString&) { ::mkfifo(QFile::encodeName(lock).constData(), 0600); }},
        NoPlainFileCase{"linkToNothing", "is a symbolic link",
                        [](const QString& lock, const QString& folder) {
                            QFile::link(folder + QStringLiteral("/elsewhere"), lock);
                        }}),
    [](const ::testing::TestParamInfo<NoPlainFileCase>& testCase) { return std::string(testCase.param.name); });

namespace {

// Takes the lock as a user other than root would: root passes every
// permission, and a read-only mount is not to be had in a test. The file
// system identity is the calling thread's own, so the test's other threads
// keep theirs.
QString takeProblemWithoutRoot(ProgramLock& lock, const QString& folder)
{
    QString problem;
    std::thread other([&] {
        ::setfsuid(65534);
        problem = takeProblem(lock, folder);
    });
    // Joined before returning, so problem is fully written before it is read.
    other.join();
    return problem;
}

struct UnmadeLockCase {
    const char* name;
    const char* folder;   // inside the test's folder
    // Its system text is expected in parentheses after the saying.
    int cause;            // errno whose own words the message carries
    const char* saying;
};

class UnmadeLockFile : public ::testing::TestWithParam<UnmadeLockCase> {};

} // namespace

// A folder where the lock file cannot be made is refused naming the real
// cause, never "No such file or directory".
TEST_P(UnmadeLockFile, IsRefusedNamingWhyItCouldNotBeMade)
{
    const UnmadeLockCase& c = GetParam();
    test::TempFolder outer;
    // The outer folder is readable and searchable by everyone, so the unprivileged thread can
    // reach "program" and "plain".
    QFile::setPermissions(outer.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                            | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    QDir(outer.path()).mkdir(QStringLiteral("program"));
    outer.write(QStringLiteral("plain"), "a file, not a folder");
    const QString readOnly = outer.file(QStringLiteral("program"));
    ::chmod(QFile::encodeName(readOnly).constData(), 0555);
    const QString folder = outer.file(QLatin1String(c.folder));

    ProgramLock lock;
    const QString problem = takeProblemWithoutRoot(lock, folder);
    ::chmod(QFile::encodeName(readOnly).constData(), 0755);
    const QString lockPath = folder + QLatin1Char('/') + ProgramLock::fileName();
    EXPECT_EQ(problem.toStdString(),
              QStringLiteral("Unable to lock the program folder \"%1\" against a second copy of the program: the lock "
                             "file \"%2\" %3 (%4). No account was opened.")
                  .arg(folder, lockPath, QLatin1String(c.saying), systemErrorText(c.cause))
                  .toStdString());
    EXPECT_FALSE(lock.held());
    // A refused take leaves no lock file behind.
    EXPECT_FALSE(QFileInfo::exists(lockPath));
}

// A read-only folder fails creation with EACCES; a path under a plain file fails to open with
// ENOTDIR, and a missing folder with ENOENT.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnmadeLockFile,
    ::testing::Values(UnmadeLockCase{"ReadOnlyFolder", "program", EACCES, "cannot be made"},
                      UnmadeLockCase{"FolderIsAFile", "plain", ENOTDIR, "cannot be opened"},
                      UnmadeLockCase{"NoSuchFolder", "gone", ENOENT, "cannot be opened"}),
    [](const ::testing::TestParamInfo<UnmadeLockCase>& testCase) { return std::string(testCase.param.name); });

// A lock file made while the folder could still be written to is taken
// read-only: a lock needs no write access.
TEST(UnmadeLockFile, AnExistingLockFileInAReadOnlyFolderIsTaken)
{
    test::TempFolder outer;
    QFile::setPermissions(outer.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                            | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    QDir(outer.path()).mkdir(QStringLiteral("program"));
    const QString folder = outer.file(QStringLiteral("program"));
    QFile made(folder + QLatin1Char('/') + ProgramLock::fileName());
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();
    // The file is made while the folder is writable and then given mode 0644, so user 65534 can
    // only read it once the folder becomes 0555.
    made.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
    ::chmod(QFile::encodeName(folder).constData(), 0555);
    ProgramLock lock;
    // An empty message means the read-only file was enough to take the lock.
    EXPECT_EQ(takeProblemWithoutRoot(lock, folder), QString());
    EXPECT_TRUE(lock.held());
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}
