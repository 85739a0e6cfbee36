/*
 * Tests the account name rules. accountNameProblem returns an empty text for an acceptable name,
 * or a message giving the reason, and checkAccountName throws AppError in each case the tests
 * refuse. The same rules are then driven through the settings file at start-up and through
 * accountPath. Those tests check that a refused name stops the work, and that nothing is created
 * in the program folder or in the folder above it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/AppError.h"
#include "store/AccountFiles.h"
#include "store/AccountSession.h"
#include "support/TempFolder.h"

using namespace penvora;
using penvora::test::TempFolder;

// name labels the gtest case, account is the candidate name, and saying is a piece of text the
// refusal message must contain.
struct NameCase {
    const char* name;
    QString account;
    const char* saying;   // nullptr: accepted
};

class AccountName : public ::testing::TestWithParam<NameCase> {};

TEST_P(AccountName, IsAPlainFileNameOrRefusedWithAReason)
{
    const QString problem = accountNameProblem(GetParam().account);
    if (!GetParam().saying) {
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        EXPECT_NO_THROW(checkAccountName(GetParam().account));
    } else {
        // Only a fragment of the message is matched: it quotes the offending character or names
        // the rule.
        EXPECT_TRUE(problem.contains(QString::fromUtf8(GetParam().saying))) << problem.toStdString();
        EXPECT_THROW(checkAccountName(GetParam().account), AppError);
    }
}

// The length limit is counted in UTF-8 bytes. 244 ASCII characters pass and 245 fail, since 244
// plus the 11 bytes of ".db-journal" makes 255. 123 copies of é are only 123 characters but take
// 246 bytes, so they are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccountName,
    ::testing::Values(
        NameCase{"Plain", QStringLiteral("Household"), nullptr},
        NameCase{"BlanksAndQuote", QStringLiteral("O'Neil Family 2"), nullptr},
        NameCase{"NotAscii", QStringLiteral("Caf\u00e9 \u00dcberweisung"), nullptr},
        NameCase{"DotInside", QStringLiteral("Home.2014"), nullptr},
        NameCase{"LongestThatFits", QString(244, QLatin1Char('a')), nullptr},
        NameCase{"Empty", QString(), "No account name"},
        NameCase{"ParentFolder", QStringLiteral("../x"), "\"/\""},
        NameCase{"Slash", QStringLiteral("a/b"), "\"/\""},
        NameCase{"Backslash", QStringLiteral("a\\b"), "\"\\\""},
        NameCase{"Colon", QStringLiteral("C:x"), "\":\""},
        NameCase{"TwoDots", QStringLiteral("a..b"), "\"..\""},
        NameCase{"OnlyTwoDots", QStringLiteral(".."), "\"..\""},
        NameCase{"LeadingDot", QStringLiteral(".hidden"), "starts with \".\""},
        NameCase{"DoubleQuote", QStringLiteral("Default\""), "double quote"},
        // The settings line holds these raw between its quotes.
        NameCase{"LessThan", QStringLiteral("a<b"), nullptr},
        NameCase{"GreaterThan", QStringLiteral("a>b"), nullptr},
        NameCase{"Ampersand", QStringLiteral("Smith & Sons"), nullptr},
        NameCase{"EntityText", QStringLiteral("Smith &amp; Sons"), nullptr},
        NameCase{"QuoteAmongThem", QStringLiteral("a<\"&>b"), "double quote"},
        NameCase{"Nul", QString::fromLatin1("ab\0c", 4), "control character"},
        NameCase{"Tab", QStringLiteral("a\tb"), "control character"},
        NameCase{"LineFeed", QStringLiteral("a\nb"), "control character"},
        NameCase{"Delete", QStringLiteral("a\x7f"), "control character"},
        // "<name>.db-journal" must fit a file name too, or every write fails.
        NameCase{"OneTooLong", QString(245, QLatin1Char('a')), "too long"},
        NameCase{"TooLongForTheFile", QString(252, QLatin1Char('a')), "too long"},
        NameCase{"TooLongInBytes", QString(123, QChar(0xe9)), "too long"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// value is the raw bytes written between the quotes of the settings line, so names that QString
// literals could not carry well, such as an embedded NUL, reach the start as they are.
struct StartNameCase {
    const char* name;
    QByteArray value;
};

class AccountNameAtStart : public ::testing::TestWithParam<StartNameCase> {};

// A name from the settings file that is not a plain file name stops the
// start with a message, and nothing is created anywhere.
TEST_P(AccountNameAtStart, IsRefusedAndNothingIsCreated)
{
    // The program folder is a subfolder of a temporary folder. A name like "../x" would then land
    // in the outer folder, where the second listing below would catch it.
    TempFolder outer;
    QDir(outer.path()).mkdir(QStringLiteral("program"));
    const QString folder = outer.file(QStringLiteral("program"));
    QFile settings(folder + QStringLiteral("/settings.xml"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("<add key=\"lastAccounts\" value=\"" + GetParam().value + "\" />\n");
    settings.close();
    AccountSession session(folder);
    try {
        session.openLastAccount();
        FAIL() << "the start accepted the name";
    } catch (const AppError& e) {
        // Either opening is accepted, because an empty name gets its own message, "No account
        // name".
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("The account name")) ||
                    e.message().startsWith(QStringLiteral("No account name")))
            << e.message().toStdString();
    }
    // Listing with Hidden included means that a created dot file, such as one for ".x", would also
    // show up.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("settings.xml")});
    EXPECT_EQ(QDir(outer.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("program")});
}

// The NUL case gives its length, 4, so the bytes after the NUL are kept instead of being cut at
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccountNameAtStart,
    ::testing::Values(StartNameCase{"ParentFolder", "../x"}, StartNameCase{"Nul", QByteArray("ab\0c", 4)},
                      StartNameCase{"TooLong", QByteArray(252, 'a')}, StartNameCase{"Empty", ""},
                      StartNameCase{"LeadingDot", ".x"}, StartNameCase{"QuoteInside", "Sh\"op"},
                      StartNameCase{"Backslash", "a\\b"}, StartNameCase{"Colon", "C:x"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A valid name maps to "<name>.db" inside the session's folder. A name with a path in it throws
// instead of producing a path.
TEST(AccountPath, RefusesANameThatIsNotAPlainFileName)
{
    TempFolder dir;
    AccountSession session(dir.path());
    EXPECT_EQ(session.accountPath(QStringLiteral("Home")), dir.file(QStringLiteral("Home.db")));
    EXPECT_THROW(session.accountPath(QStringLiteral("../Home")), AppError);
}
