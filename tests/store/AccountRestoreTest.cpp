/*
 * Tests restoreProblem, which checks a backup file chosen for restore against several rules in a
 * fixed order and returns the message of the first rule that refuses it, or an empty text. It also
 * tests restoredAccountPath, which names the program-folder file the restore would write. The
 * fixture puts the chosen file either in the account's own folder or in a second temporary folder,
 * holding a real account file, a letter or nothing. For the last two rules the expected text is
 * built from copySourceProblem and writeTargetProblem themselves, so these cases check the rule
 * order and the wording around those messages.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "store/AccountFiles.h"
#include "store/AccountRestore.h"
#include "store/WriteGuard.h"
#include "support/AccountFixture.h"
#include "support/TempFolder.h"

using namespace penvora;
using namespace penvora::test;

namespace {

// The rule that refuses a restore, in the order they are judged.
enum class RestoreRule { None, InProgramFolder, NotEndingInDb, NotAnAccountName, NotAnAccountFile, KeptTarget };

enum class Where { ProgramFolder, Elsewhere };
enum class Content { Account, Letter, Empty };

// One restore case: the test label, where the file is put, its file name, what it holds, and the
// rule expected to refuse it (None for an accepted restore).
struct RestoreCase {
    const char* label;
    Where where;
    const char* name;
    Content content;
    RestoreRule refusedBy;
};

class RestoreProblem : public ::testing::TestWithParam<RestoreCase> {
protected:
    RestoreProblem()
    {
        // A picture the account names but that is not there yet: only the
        // write guard keeps a restore from taking its name.
        account.exec(QStringLiteral("update T100 set Logo='%1'").arg(account.folder.file(QStringLiteral("Pic.db"))));
    }

    // Writes the chosen file into the selected folder and returns its full path.
    QString place(const RestoreCase& c)
    {
        const TempFolder& folder = c.where == Where::ProgramFolder ? account.folder : usb;
        const QString name = QString::fromUtf8(c.name);
        switch (c.content) {
        case Content::Account: {
            const QString path = folder.file(name);
            // QFile::copy does not overwrite. The EXPECT flags the case where a file of that name
            // is already in the folder.
            EXPECT_TRUE(QFile::copy(account.path(), path));
            return path;
        }
        case Content::Letter: return folder.write(name, "Dear bank, ...");
        case Content::Empty: return folder.write(name, "");
        }
        // Reached only for a Content value the switch does not list.
        return {};
    }

    AccountFixture account;
    TempFolder usb;
};

} // namespace

TEST_P(RestoreProblem, IsTheMessageOfTheFirstRuleThatRefuses)
{
    const RestoreCase& c = GetParam();
    const QString chosen = place(c);
    const QString fileName = QString::fromUtf8(c.name);
    const QString target = account.folder.file(fileName);
    QString expected;
    switch (c.refusedBy) {
    case RestoreRule::None: break;
    case RestoreRule::InProgramFolder:
        expected = QStringLiteral("File ") + fileName
                   + QStringLiteral(" exists in application folder, Please Change the backup  file name and try agin.");
        break;
    case RestoreRule::NotEndingInDb:
        expected = QStringLiteral("\"") + fileName
                   + QStringLiteral("\" cannot be restored: an account file's name ends in \".db\".");
        break;
    case RestoreRule::NotAnAccountName:
        // chopped(3) drops ".db", so the rule sees the name the account would get. For example,
        // ".Secret.db" becomes ".Secret", which is refused for starting with a dot.
        expected = accountNameProblem(fileName.chopped(3));
        // Makes sure the helper really refuses, so the case is not an empty text compared with an
        // empty text.
        ASSERT_FALSE(expected.isEmpty());
        break;
    case RestoreRule::NotAnAccountFile:
        ASSERT_FALSE(copySourceProblem(chosen).isEmpty());
        expected = copySourceProblem(chosen) + QStringLiteral("\n\nNothing was restored.");
        break;
    case RestoreRule::KeptTarget:
        ASSERT_FALSE(writeTargetProblem(account.session, target, WrittenFile::AccountCopy).isEmpty());
        expected = QStringLiteral("Nothing was restored: ")
                   + writeTargetProblem(account.session, target, WrittenFile::AccountCopy);
        break;
    }
    EXPECT_EQ(restoreProblem(account.session, chosen), expected);
    // The target path is checked for every case, refused ones included: the program folder plus
    // the chosen file's own name.
    EXPECT_EQ(restoredAccountPath(account.session, chosen), target);
}

// Default.db placed elsewhere still fails the first rule, because that name already exists in the
// program folder. Pic.db does not exist yet, so a letter with that name fails on its content. A
// real backup with that name passes the content rule and is refused only by the write-target rule.
// "Saved.DB" shows that the .db ending is case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreProblem,
    ::testing::Values(
        RestoreCase{"ABackupElsewhere", Where::Elsewhere, "Saved.db", Content::Account, RestoreRule::None},
        RestoreCase{"AnAccountOfTheProgramFolder", Where::ProgramFolder, "Other.db", Content::Account,
                    RestoreRule::InProgramFolder},
        // Each rule is judged before the next: the pairs below would meet
        // both.
        RestoreCase{"AnyFileOfTheProgramFolder", Where::ProgramFolder, "notes.txt", Content::Letter,
                    RestoreRule::InProgramFolder},
        RestoreCase{"NamedLikeTheCurrentAccount", Where::Elsewhere, "Default.db", Content::Letter,
                    RestoreRule::InProgramFolder},
        RestoreCase{"NotEndingInDb", Where::Elsewhere, "Saved.sqlite", Content::Account, RestoreRule::NotEndingInDb},
        RestoreCase{"EndingInCapitalDb", Where::Elsewhere, "Saved.DB", Content::Account, RestoreRule::NotEndingInDb},
        RestoreCase{"HiddenAndNotEndingInDb", Where::Elsewhere, ".Secret.txt", Content::Account,
                    RestoreRule::NotEndingInDb},
        RestoreCase{"HiddenName", Where::Elsewhere, ".Secret.db", Content::Account, RestoreRule::NotAnAccountName},
        RestoreCase{"HiddenNameOfALetter", Where::Elsewhere, ".Secret.db", Content::Letter,
                    RestoreRule::NotAnAccountName},
        RestoreCase{"ALetter", Where::Elsewhere, "Letter.db", Content::Letter, RestoreRule::NotAnAccountFile},
        RestoreCase{"AnEmptyFile", Where::Elsewhere, "Empty.db", Content::Empty, RestoreRule::NotAnAccountFile},
        RestoreCase{"ALetterNamedLikeTheAccountsPicture", Where::Elsewhere, "Pic.db", Content::Letter,
                    RestoreRule::NotAnAccountFile},
        RestoreCase{"ABackupNamedLikeTheAccountsPicture", Where::Elsewhere, "Pic.db", Content::Account,
                    RestoreRule::KeptTarget}),
    [](const auto& testCase) { return std::string(testCase.param.label); });
