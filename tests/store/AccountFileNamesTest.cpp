#include <gtest/gtest.h>

#include <QString>

#include "store/AccountFileNames.h"
#include "support/AccountFixture.h"
#include "support/TestNames.h"

using namespace penvora;

namespace {

struct FileNameCase {
    const char* fileName;
    bool listedAsAccount; // the account list offers it, a restore takes it
    bool keptFromWrites;  // an export or a printout never lands on it
};

class AccountFileNameRules : public ::testing::TestWithParam<FileNameCase> {};

} // namespace

// The account list and a restore take only what an account name opens; the
// write guard keeps off every name that may be an account's file on a disk
// that ignores letter case.
TEST_P(AccountFileNameRules, ListOnlyWhatOpensAndKeepWritesOffEveryLetterCase)
{
    const QString fileName = QString::fromUtf8(GetParam().fileName);
    EXPECT_EQ(isAccountFileName(fileName), GetParam().listedAsAccount);
    EXPECT_EQ(mayBeAccountFileName(fileName), GetParam().keptFromWrites);
}

INSTANTIATE_TEST_SUITE_P(Names, AccountFileNameRules,
                         ::testing::Values(FileNameCase{"Home.db", true, true}, FileNameCase{" Spaced .db", true, true},
                                           FileNameCase{"Home.DB", false, true}, FileNameCase{"Home.Db", false, true},
                                           FileNameCase{"Home.db-wal", false, false},
                                           FileNameCase{"Home.db.csv", false, false},
                                           FileNameCase{"Homedb", false, false}),
                         [](const auto& testCase) { return test::caseName(std::string(testCase.param.fileName)); });

// The name the account list gives a file is the account whose path is that
// very file, whatever the name holds (a name may itself end in ".db").
TEST(AccountFileNames, AnAccountsFileGivesItsNameBack)
{
    test::AccountFixture a;
    for (const char* name : {"Default", " Spaced ", "Smith & Jones", "Old.db", "x"}) {
        const QString account = QString::fromUtf8(name);
        const QString fileName = a.session.accountPath(account).section(QLatin1Char('/'), -1);
        EXPECT_TRUE(isAccountFileName(fileName)) << name;
        EXPECT_EQ(accountNameOfFile(fileName), account) << name;
    }
}
