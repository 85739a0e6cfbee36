/*
 * Checks which rule refuses a new account name by calling newAccountProblem with each case in
 * turn. Each case may first put a file, a link to a missing target or a folder at "<name>.db" in
 * the fixture's folder. The test then expects either no problem or exactly one refusal, with its
 * message and nameInUse flag. Taken together, the cases require the rules to be judged in the
 * order Empty, NotAPlainName, InUse.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "accounts/NewAccount.h"
#include "store/AccountFiles.h"
#include "support/AccountFixture.h"

using namespace penvora;
using namespace penvora::test;

namespace {

// What is in the program folder besides the current account "Default".
enum class Beside { Nothing, File, DanglingLink, Folder };

// The rule that refuses a new account, in the order they are judged.
enum class NewAccountRule { None, Empty, NotAPlainName, InUse };

struct NewAccountCase {
    const char* label;
    QString name;
    // Only the kind of entry is varied; a File entry always holds the text "there".
    Beside beside;   // at "<name>.db"
    NewAccountRule refusedBy;
};

class NewAccountName : public ::testing::TestWithParam<NewAccountCase> {};

} // namespace

TEST_P(NewAccountName, IsRefusedByTheFirstRuleItMeets)
{
    const NewAccountCase& c = GetParam();
    AccountFixture account;
    const QString path = account.folder.file(c.name + QStringLiteral(".db"));
    switch (c.beside) {
    case Beside::Nothing: break;
    case Beside::File: account.folder.write(c.name + QStringLiteral(".db"), "there"); break;
    // Links path to a "gone" file that is never created, so the link dangles. A check that follows
    // the link would report the name as free and fail this case.
    case Beside::DanglingLink: ASSERT_TRUE(QFile::link(account.folder.file(QStringLiteral("gone")), path)); break;
    case Beside::Folder: ASSERT_TRUE(QDir(account.folder.path()).mkdir(c.name + QStringLiteral(".db"))); break;
    }

    // The fixture already holds "Default.db", so "Default" is refused as in use without placing
    // anything.
    const std::optional<NewAccountProblem> problem = newAccountProblem(account.session, c.name);
    switch (c.refusedBy) {
    case NewAccountRule::None:
        // gtest evaluates the streamed message only when the check fails, so problem is
        // dereferenced only when it holds a value.
        EXPECT_FALSE(problem) << problem->message.toStdString();
        break;
    case NewAccountRule::Empty:
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->message, QStringLiteral("Account is not blank."));
        EXPECT_FALSE(problem->nameInUse);
        break;
    case NewAccountRule::NotAPlainName:
        ASSERT_TRUE(problem);
        // Makes sure the name really breaks the plain-name rule; otherwise the next line could
        // pass by comparing two empty messages.
        ASSERT_FALSE(accountNameProblem(c.name).isEmpty());
        EXPECT_EQ(problem->message, accountNameProblem(c.name));
        EXPECT_FALSE(problem->nameInUse);
        break;
    case NewAccountRule::InUse:
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->message,
                  QStringLiteral("The database for ") + c.name + QStringLiteral(".db exists, Please open it for editing."));
        EXPECT_TRUE(problem->nameInUse);
        break;
    }
}

// Each label becomes the test's name, so labels must be unique and contain only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewAccountName,
    ::testing::Values(
        NewAccountCase{"Free", QStringLiteral("Household"), Beside::Nothing, NewAccountRule::None},
        NewAccountCase{"FreeWithBlanksInside", QStringLiteral("Smith Family 2"), Beside::Nothing, NewAccountRule::None},
        // Empty is judged before the plain-name rule, which refuses it too.
        NewAccountCase{"Empty", QString(), Beside::Nothing, NewAccountRule::Empty},
        NewAccountCase{"ParentFolder", QStringLiteral("../Elsewhere"), Beside::Nothing, NewAccountRule::NotAPlainName},
        NewAccountCase{"Colon", QStringLiteral("Bank:Main"), Beside::Nothing, NewAccountRule::NotAPlainName},
        // The plain-name rule is judged before the file that is there.
        NewAccountCase{"LeadingDotOfAFileThatIsThere", QStringLiteral(".Hidden"), Beside::File,
                       NewAccountRule::NotAPlainName},
        NewAccountCase{"TheCurrentAccount", QStringLiteral("Default"), Beside::Nothing, NewAccountRule::InUse},
        NewAccountCase{"AnotherFile", QStringLiteral("Travel"), Beside::File, NewAccountRule::InUse},
        NewAccountCase{"ALinkLeadingNowhere", QStringLiteral("Linked"), Beside::DanglingLink, NewAccountRule::InUse},
        NewAccountCase{"AFolder", QStringLiteral("Box"), Beside::Folder, NewAccountRule::InUse}),
    [](const auto& testCase) { return std::string(testCase.param.label); });
