// The settings row as every window and printout reads it: texts as stored,
// numbers as a dataset field converts them, a value that is no number
// failing only the use that computes with it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <optional>
#include <ostream>

#include "platform/AppError.h"
#include "platform/SqliteDataset.h"
#include "store/AccountFiles.h"
#include "store/AccountSession.h"
#include "store/AccountSettings.h"
#include "support/AccountFixture.h"
#include "support/TestNames.h"

using namespace penvora;
using penvora::test::AccountFixture;
using penvora::test::fileBytes;

namespace {

// A number as a use reads it: its value, or the conversion's message.
struct Number {
    // error is nullptr when the read must give value. Otherwise the read must throw a
    // ConversionError with exactly this message.
    double value = 0;
    const char* error = nullptr;
};

struct StoredFormCase {
    const char* name;
    const char* setup;   // SQL run on a new account's file ("" for none)
    // Whether readAccountSettings should find a settings row at all.
    bool hasRow;
    // Texts the windows show and write back.
    const char* bankBlock;
    const char* transitCode;
    const char* currentCheckNo;
    const char* routingNumber;
    const char* accountNumber;
    const char* checkNumberPrefix;
    const char* checkNumberSuffix;
    const char* logo;
    const char* ownerAddress;
    // Numbers the printouts and the setup window compute with.
    Number offsetLeft;
    Number offsetUp;
    Number checksPerPage;
    Number checkMargin;
    bool blankBankStock;
    bool showMicrLine;
    // The ID as read: qint64 1 for the default row, and an invalid QVariant when the stored ID is
    // NULL or not a number.
    QVariant id;
};

// gtest prints the parameter through this overload, so a failure names the case instead of dumping
// the struct's bytes.
void PrintTo(const StoredFormCase& c, std::ostream* os)
{
    *os << c.name;
}

// Calls read once. A number is compared as a double. An expected error requires a ConversionError
// with the exact message, and any other exception type escapes and fails the test.
void expectNumber(const std::function<double()>& read, const Number& expected, const char* what)
{
    // Labels any failure with the column being read, since one test checks several numbers.
    SCOPED_TRACE(what);
    if (!expected.error) {
        EXPECT_DOUBLE_EQ(read(), expected.value);
        return;
    }
    try {
        read();
        ADD_FAILURE() << "read as a number";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.message().toStdString(), expected.error);
    }
}

class StoredForms : public ::testing::TestWithParam<StoredFormCase> {};

} // namespace

TEST_P(StoredForms, GiveEachUseWhatTheFileHolds)
{
    const StoredFormCase& c = GetParam();
    AccountFixture a;
    // Only the first character is tested: an empty setup text means no SQL to run.
    if (*c.setup)
        a.exec(QString::fromLatin1(c.setup));

    const std::optional<AccountSettings> read = readAccountSettings(a.path());
    ASSERT_EQ(read.has_value(), c.hasRow);
    // An account without the row reads as empty texts and zeros.
    const AccountSettings settings = read.value_or(AccountSettings());

    EXPECT_EQ(settings.bankBlock(), QString::fromUtf8(c.bankBlock));
    // The argument is the separator used to join the lines. Building the expected text by swapping
    // \r\n for \n shows that the default separator is \r\n. For example, "My bank\r\n123 Bank
    // Road..." becomes "My bank\n123 Bank Road...".
    EXPECT_EQ(settings.bankBlock(QStringLiteral("\n")),
              QString::fromUtf8(c.bankBlock).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(settings.transitCode(), QString::fromUtf8(c.transitCode));
    EXPECT_EQ(settings.currentCheckNo(), QString::fromUtf8(c.currentCheckNo));
    EXPECT_EQ(settings.routingNumber(), QString::fromUtf8(c.routingNumber));
    EXPECT_EQ(settings.accountNumber(), QString::fromUtf8(c.accountNumber));
    EXPECT_EQ(settings.checkNumberPrefix(), QString::fromUtf8(c.checkNumberPrefix));
    EXPECT_EQ(settings.checkNumberSuffix(), QString::fromUtf8(c.checkNumberSuffix));
    EXPECT_EQ(settings.logo(), QString::fromUtf8(c.logo));
    EXPECT_EQ(settings.ownerAddress(), QString::fromUtf8(c.ownerAddress));
    expectNumber([&] { return settings.offsetLeft(); }, c.offsetLeft, "OffsetLeft");
    expectNumber([&] { return settings.offsetUp(); }, c.offsetUp, "OffsetUp");
    // The page count is an integer and is widened only so that it can share expectNumber.
    expectNumber([&] { return double(settings.checksPerPage()); }, c.checksPerPage, "ChecksPerPage");
    expectNumber([&] { return settings.checkMargin(); }, c.checkMargin, "CheckMargin");
    EXPECT_EQ(settings.blankBankStock(), c.blankBankStock);
    EXPECT_EQ(settings.showMicrLine(), c.showMicrLine);
    EXPECT_EQ(settings.id(), c.id);
}

// The bank block joins four values with three separators and the owner address joins three values
// with two, so both show bare separators when every part is missing or NULL. In the FLOAT column
// 'abc' reads as 0, while the same text in a TEXT column throws. ' 0.25 ' and ' 0.5 ' read as
// numbers. A fraction in ChecksPerPage reads as 0, '1 ' is not a blank-stock flag, and 'y' does
// not match the 'Y' that shows the MICR line.
INSTANTIATE_TEST_SUITE_P(
    AccountSettings, StoredForms,
    ::testing::Values(
        StoredFormCase{"NewAccount", "", true, "My bank\r\n123 Bank Road\r\nNowhere,KY,40000\r\n", "67-76890", "101",
                       "123456789", "C0123456789C", "0", "", "dog.gif",
                       "100 Somewhere Rd.\r\nNowhere, CA 90000\r\n(111) 111-1111", {0}, {0.12}, {3}, {0.36}, true,
                       true, QVariant(qint64(1))},
        StoredFormCase{"NoRow", "delete from T100", false, "\r\n\r\n\r\n", "", "", "", "", "", "", "", "\r\n\r\n",
                       {0}, {0}, {0}, {0}, false, false, QVariant()},
        // A number column holding what is no number of its kind reads as
        // empty: no text, no number (a fraction is no page count).
        StoredFormCase{"NoNumberInNumberColumns",
                       "update T100 set OffsetLeft='abc', OffsetUp=' 0.25 ', ChecksPerPage=4.9, CheckMargin='',"
                       " CurrentCheckNo='12a', CheckNoPrefix=7.5, ID='one', BlankBankStock='1 ', nodisplaymicr='y'",
                       true, "My bank\r\n123 Bank Road\r\nNowhere,KY,40000\r\n", "67-76890", "", "123456789",
                       "C0123456789C", "", "", "dog.gif", "100 Somewhere Rd.\r\nNowhere, CA 90000\r\n(111) 111-1111",
                       {0}, {0.25}, {0}, {0}, false, false, QVariant()},
        // A file from elsewhere may declare them as text: shown as stored,
        // read as numbers by their digits, and only the use that computes
        // with one that is none fails.
        StoredFormCase{"NumberColumnsDeclaredAsText",
                       "alter table T100 drop column OffsetLeft; alter table T100 add column OffsetLeft TEXT;"
                       "alter table T100 drop column ChecksPerPage; alter table T100 add column ChecksPerPage TEXT;"
                       "alter table T100 drop column CheckMargin; alter table T100 add column CheckMargin TEXT;"
                       "alter table T100 drop column CurrentCheckNo; alter table T100 add column CurrentCheckNo TEXT;"
                       "update T100 set OffsetLeft='abc', ChecksPerPage='four', CheckMargin=' 0.5 ',"
                       " CurrentCheckNo='0101'",
                       true, "My bank\r\n123 Bank Road\r\nNowhere,KY,40000\r\n", "67-76890", "0101", "123456789",
                       "C0123456789C", "0", "", "dog.gif", "100 Somewhere Rd.\r\nNowhere, CA 90000\r\n(111) 111-1111",
                       {0, "\"abc\" is not a valid floating point value"}, {0.12},
                       {0, "\"four\" is not a valid integer value"}, {0.5}, true, true, QVariant(qint64(1))},
        StoredFormCase{"Nulls",
                       "update T100 set ID=NULL, BankName=NULL, BankInfo1=NULL, BankInfo2=NULL, TransitCode=NULL,"
                       " CurrentCheckNo=NULL, BankRouteNo=NULL, BankAccountNo=NULL, CheckNoPrefix=NULL, Logo=NULL,"
                       " Company2=NULL, Company3=NULL, Company4=NULL, OffsetLeft=NULL, OffsetUp=NULL,"
                       " ChecksPerPage=NULL, CheckMargin=NULL, BlankBankStock=NULL, nodisplaymicr=NULL",
                       true, "\r\n\r\n\r\n", "", "", "", "", "", "", "", "\r\n\r\n", {0}, {0}, {0}, {0}, false,
                       false, QVariant()}),
    [](const auto& testCase) { return test::caseName(testCase.param.name); });

// A row the program did not make may lack a column: only a use of that
// column fails, naming it.
TEST(AccountSettings, AColumnTheRowLacksFailsOnlyItsOwnUse)
{
    // Dropping a column the default row has: reading the row still succeeds, and other values read
    // normally.
    AccountFixture a;
    a.exec(QStringLiteral("alter table T100 drop column CheckMargin"));
    const std::optional<AccountSettings> settings = readAccountSettings(a.path());
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->bankName(), QStringLiteral("My bank"));
    EXPECT_DOUBLE_EQ(settings->offsetUp(), 0.12);
    try {
        // Only this read needs the missing column, and it fails with DatabaseError naming the
        // column rather than with a conversion error.
        settings->checkMargin();
        FAIL() << "a margin was read";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Field not found : \"CheckMargin\""));
    }
}

TEST(AccountSettings, ALostRowIsWrittenAgainOnlyWhereAskedFor)
{
    AccountFixture a;
    a.exec(QStringLiteral("delete from T100"));
    // A plain read finds no row and reports it. The count that follows shows it wrote nothing.
    EXPECT_FALSE(readAccountSettings(a.path()));
    EXPECT_EQ(a.scalar(QStringLiteral("select count(*) from T100")).toInt(), 0);

    // This variant writes the default row when none exists and returns the values it wrote, so the
    // next check number is 101 again.
    const AccountSettings restored = readOrRestoreAccountSettings(a.path());
    EXPECT_EQ(a.scalar(QStringLiteral("select count(*) from T100")).toInt(), 1);
    EXPECT_EQ(restored.currentCheckNo(), QStringLiteral("101"));
    EXPECT_EQ(restored.bankName(), QStringLiteral("My bank"));
}

// The session's numbering comes from the account itself, whichever window
// runs first (or none).
TEST(AccountSessionSettings, OpeningAnAccountReadsItsNumbering)
{
    // The fixture's session already holds the new account's default row values, without any
    // settings window having been opened.
    AccountFixture a;
    EXPECT_EQ(a.session.currentCheckNo(), QStringLiteral("101"));
    EXPECT_EQ(a.session.routingNumber(), QStringLiteral("123456789"));
    EXPECT_EQ(a.session.accountNumber(), QStringLiteral("C0123456789C"));
    EXPECT_EQ(a.session.checkNumberPrefix(), QStringLiteral("0"));
    EXPECT_EQ(a.session.checkNumberSuffix(), QString());
}

TEST(AccountSessionSettings, SwitchingAccountsReadsTheNewAccountsNumbering)
{
    AccountFixture a;
    const QString shop = a.session.accountPath(QStringLiteral("Shop"));
    createAccountFile(shop);
    // The temporary dataset changes the second account's numbering before the switch, so every
    // value it should load differs from the first account's.
    SqliteDataset(shop).execSql(QStringLiteral("update T100 set CurrentCheckNo=500, BankRouteNo='987654321', "
                                               "BankAccountNo='C55C', CheckNoPrefix=12, CheckNoSuffix='S'"));
    switchAccount(a.session, QStringLiteral("Shop"));
    EXPECT_EQ(a.session.currentCheckNo(), QStringLiteral("500"));
    EXPECT_EQ(a.session.routingNumber(), QStringLiteral("987654321"));
    EXPECT_EQ(a.session.accountNumber(), QStringLiteral("C55C"));
    EXPECT_EQ(a.session.checkNumberPrefix(), QStringLiteral("12"));
    EXPECT_EQ(a.session.checkNumberSuffix(), QStringLiteral("S"));
}

// An account used before its file is made (as a test or a benchmark sets one
// up) is only named: no file appears, the settings file stays, and nothing of
// the previous account stays cached.
TEST(AccountSessionSettings, UsingAnAccountWithoutItsFileMakesNoneAndCachesNothing)
{
    AccountFixture a;
    const QByteArray settings = fileBytes(a.folder.file(QStringLiteral("settings.xml")));
    // Only names the account: the register file path follows the name, but no file is made and
    // every cached value is empty.
    a.session.useAccount(QStringLiteral("Later"));
    EXPECT_EQ(a.session.currentAccount(), QStringLiteral("Later"));
    EXPECT_EQ(a.session.registerRows().fileName(), a.folder.file(QStringLiteral("Later.db")));
    EXPECT_FALSE(QFile::exists(a.folder.file(QStringLiteral("Later.db"))));
    EXPECT_EQ(a.session.currentCheckNo(), QString());
    EXPECT_EQ(a.session.routingNumber(), QString());
    EXPECT_EQ(fileBytes(a.folder.file(QStringLiteral("settings.xml"))), settings);
    // A refused name throws before anything changes, so the session stays on "Later".
    EXPECT_THROW(a.session.useAccount(QStringLiteral("../Elsewhere")), AppError);
    EXPECT_EQ(a.session.currentAccount(), QStringLiteral("Later"));
}

TEST(AccountSessionSettings, AFailedSwitchKeepsThePreviousAccountsNumbering)
{
    AccountFixture a;
    const QString shop = a.session.accountPath(QStringLiteral("Shop"));
    createAccountFile(shop);
    SqliteDataset(shop).execSql(QStringLiteral("update T100 set CurrentCheckNo=500, BankRouteNo='987654321'"));
    // A folder named settings.xml replaces the file, so the switch cannot use the settings file
    // and throws.
    QFile::remove(a.folder.file(QStringLiteral("settings.xml")));
    QDir(a.folder.path()).mkdir(QStringLiteral("settings.xml"));
    EXPECT_THROW(switchAccount(a.session, QStringLiteral("Shop")), AppError);
    // The session still reports the first account's 101 and routing number, not Shop's 500, so a
    // failed switch loads none of the new values.
    EXPECT_EQ(a.session.currentCheckNo(), QStringLiteral("101"));
    EXPECT_EQ(a.session.routingNumber(), QStringLiteral("123456789"));
}

TEST(AccountSessionSettings, RestoringWritesALostRowAgainAndReadingDoesNot)
{
    AccountFixture a;
    a.exec(QStringLiteral("delete from T100"));
    // Reading finds no row, reports that, and empties the cached values instead of keeping stale
    // ones. The count shows it wrote nothing.
    EXPECT_FALSE(a.session.readSettings());
    EXPECT_EQ(a.session.currentCheckNo(), QString());
    EXPECT_EQ(a.session.routingNumber(), QString());
    EXPECT_EQ(a.scalar(QStringLiteral("select count(*) from T100")).toInt(), 0);

    // Restoring writes the default row and fills the session's cache from it.
    EXPECT_EQ(a.session.readOrRestoreSettings().bankName(), QStringLiteral("My bank"));
    EXPECT_EQ(a.scalar(QStringLiteral("select count(*) from T100")).toInt(), 1);
    EXPECT_EQ(a.session.currentCheckNo(), QStringLiteral("101"));
    EXPECT_EQ(a.session.routingNumber(), QStringLiteral("123456789"));
}

TEST(AccountSessionSettings, ARowThatCannotGiveEveryValueChangesNone)
{
    AccountFixture a;
    a.exec(QStringLiteral("update T100 set CurrentCheckNo=300, BankRouteNo='555'"));
    a.exec(QStringLiteral("alter table T100 drop column CheckNoSuffix"));
    // The row holds 300 and '555', but the dropped CheckNoSuffix makes the read throw. The cache
    // keeps 101 and the old routing number, so no value from that row was taken in.
    EXPECT_THROW(a.session.readSettings(), DatabaseError);
    EXPECT_EQ(a.session.currentCheckNo(), QStringLiteral("101"));
    EXPECT_EQ(a.session.routingNumber(), QStringLiteral("123456789"));
}
