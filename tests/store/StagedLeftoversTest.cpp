/*
 * Tests removeStagedLeftovers and isStagedFileName, which decide which entries of an account
 * folder are leftovers of staged writes. Each case places one entry next to a real Default.db: a
 * file, folder, symbolic link, named pipe, or file one folder down. It runs the removal, then
 * checks the names returned, what is left on disk and that a link's target survives. The last test
 * creates real StagedFile objects to show the names they generate pass the same name test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "store/AccountFiles.h"
#include "support/TempFolder.h"

using namespace penvora;

namespace {

enum class Kind { File, Folder, Link, Pipe, InSubfolder };

// removed says whether the entry is expected both in the returned list and gone from disk.
struct LeftoverCase {
    const char* test;
    const char* name;
    Kind kind;
    bool removed;
};

class StagedLeftovers : public ::testing::TestWithParam<LeftoverCase> {};

} // namespace

TEST_P(StagedLeftovers, OnlyPlainFilesOfTheStagedFormInTheFolderAreRemoved)
{
    const LeftoverCase& c = GetParam();
    test::TempFolder folder;
    const QString name = QString::fromUtf8(c.name);
    const QString path = folder.file(name);
    // Default.db gives the Link case a real target whose survival can be checked afterwards.
    const QString target = folder.write(QStringLiteral("Default.db"), "an account");
    switch (c.kind) {
    case Kind::File:
        folder.write(name, "left");
        break;
    case Kind::Folder:
        ASSERT_TRUE(QDir().mkdir(path));
        break;
    case Kind::Link:
        ASSERT_TRUE(QFile::link(target, path));
        break;
    case Kind::Pipe:
        // mkfifo returns 0 on success; the pipe is given owner-only read and write.
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Kind::InSubfolder:
        ASSERT_TRUE(QDir().mkdir(folder.file(QStringLiteral("backups"))));
        // The same staged-form name one folder down, which the removal must not reach.
        folder.write(QStringLiteral("backups/") + name, "left");
        break;
    }
    const QStringList removed = removeStagedLeftovers(folder.path());
    EXPECT_EQ(removed, c.removed ? QStringList{name} : QStringList());
    const QString where = c.kind == Kind::InSubfolder ? folder.file(QStringLiteral("backups/") + name) : path;
    // exists() follows a link to its target, so isSymLink() is also checked to see whether the
    // link itself is still there.
    EXPECT_EQ(QFileInfo(where).exists() || QFileInfo(where).isSymLink(), !c.removed);
    EXPECT_TRUE(QFileInfo(target).isFile());   // a link's target is never touched
    // The name test alone passes every non-File kind, since they all use a staged-form name. For
    // example, the folder case expects true, while the settings file case expects false.
    EXPECT_EQ(isStagedFileName(name), c.removed || c.kind != Kind::File);
}

// The removed names are a dot, the program's prefix and a dash, then exactly six ASCII letters or
// digits and ".tmp", optionally followed by -journal, -wal or -shm. Each near miss below breaks
// exactly one of these parts, such as five places, an accented letter, upper-case TMP or a
// trailing ".db".
INSTANTIATE_TEST_SUITE_P(
    Names, StagedLeftovers,
    ::testing::Values(
        LeftoverCase{"staged", ".penvora-AbCdEf.tmp", Kind::File, true},
        LeftoverCase{"stagedWithDigits", ".penvora-a1B2c3.tmp", Kind::File, true},
        LeftoverCase{"itsJournal", ".penvora-AbCdEf.tmp-journal", Kind::File, true},
        LeftoverCase{"itsWriteAheadLog", ".penvora-AbCdEf.tmp-wal", Kind::File, true},
        LeftoverCase{"itsSharedMemory", ".penvora-AbCdEf.tmp-shm", Kind::File, true},
        LeftoverCase{"account", "Default.db-journal", Kind::File, false},
        LeftoverCase{"accountNamedLikeStaged", ".penvora-AbCdEf.tmp.db", Kind::File, false},
        LeftoverCase{"settings", "settings.xml", Kind::File, false},
        LeftoverCase{"lockFile", ".penvora.lock", Kind::File, false},
        LeftoverCase{"notHidden", "penvora-AbCdEf.tmp", Kind::File, false},
        LeftoverCase{"fivePlaces", ".penvora-AbCdE.tmp", Kind::File, false},
        LeftoverCase{"sevenPlaces", ".penvora-AbCdEfG.tmp", Kind::File, false},
        LeftoverCase{"dashInPlaces", ".penvora-Ab-dEf.tmp", Kind::File, false},
        LeftoverCase{"letterWithAccent", ".penvora-AbCdÉf.tmp", Kind::File, false},
        LeftoverCase{"upperCaseEnding", ".penvora-AbCdEf.TMP", Kind::File, false},
        LeftoverCase{"longerEnding", ".penvora-AbCdEf.tmpx", Kind::File, false},
        LeftoverCase{"otherJournal", ".penvora-AbCdEf.tmp-journal2", Kind::File, false},
        LeftoverCase{"prefixed", "x.penvora-AbCdEf.tmp", Kind::File, false},
        LeftoverCase{"otherProgram", ".penvoraX-AbCdEf.tmp", Kind::File, false},
        LeftoverCase{"folder", ".penvora-AbCdEf.tmp", Kind::Folder, false},
        LeftoverCase{"link", ".penvora-AbCdEf.tmp", Kind::Link, false},
        LeftoverCase{"pipe", ".penvora-AbCdEf.tmp", Kind::Pipe, false},
        LeftoverCase{"anotherFolders", ".penvora-AbCdEf.tmp", Kind::InSubfolder, false}),
    [](const ::testing::TestParamInfo<LeftoverCase>& testCase) { return std::string(testCase.param.test); });

TEST(StagedLeftovers, TheFilesTheProgramStagesAreOfTheFormItRemoves)
{
    test::TempFolder folder;
    // Repeated so that many generated names are checked, not just one.
    for (int i = 0; i < 200; ++i) {
        StagedFile staged(folder.file(QStringLiteral("Default.db")));
        const QString name = QFileInfo(staged.path()).fileName();
        ASSERT_TRUE(isStagedFileName(name)) << name.toStdString();
        ASSERT_TRUE(isStagedFileName(name + QStringLiteral("-journal"))) << name.toStdString();
    }
}
