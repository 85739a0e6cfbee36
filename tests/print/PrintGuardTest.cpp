/*
 * Checks that printing stops on an account missing its layout rows or a table. In each such case
 * buildCheckPages or buildBlankCheckPages must throw AppError, leave the report without pages and
 * keep CurrentCheckNo at 101. An intact account is the control, and it still yields one page.
 */
#include <gtest/gtest.h>

#include "print/CheckPrinting.h"
#include "print/BlankChecks.h"
#include "PrintTestSupport.h"

using namespace penvora;

namespace {

class PrintGuard : public test::PrintAccountFixture {
protected:
    qint64 addCheck()
    {
        Exec(QStringLiteral("insert into T104 (CheckID, CheckNo, Payee, CheckDate, Amount) "
                            "values (1, 101, 'Gas', '20140307', 12.5)"));
        // The id returned is the CheckID written just above, 1, and not a rowid read back, so it
        // is only right while T104 starts empty.
        return 1;
    }
};

} // namespace

// An account whose layout rows are gone prints nothing (not a page of
// empty checks) and says which file and why.
TEST_F(PrintGuard, ChecksAreNotPrintedFromAnAccountWithoutLayoutRows)
{
    const qint64 id = addCheck();
    Exec(QStringLiteral("delete from T200"));
    try {
        buildCheckPages(session, {id}, QStringLiteral("CheckID desc"), report);
        FAIL() << "printed without a layout";
    } catch (const AppError& e) {
        // The message must carry the account's file path as well as the reason, so a user with
        // several accounts can tell which one is damaged.
        EXPECT_TRUE(e.message().contains(session.currentAccountPath())) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("no layout rows"))) << e.message().toStdString();
    }
    EXPECT_EQ(report.pages.count(), 0);
}

// Blank checks would take numbers for empty pages: none is taken.
TEST_F(PrintGuard, BlankChecksTakeNoNumberFromAnAccountWithoutLayoutRows)
{
    Exec(QStringLiteral("delete from T200"));
    BlankCheckOptions options;
    EXPECT_THROW(buildBlankCheckPages(session, options, report), AppError);
    EXPECT_EQ(report.pages.count(), 0);
    // An unchanged 101 shows that the throw came before any check number was taken for the blank
    // pages.
    EXPECT_EQ(Scalar(QStringLiteral("select CurrentCheckNo from T100")).toInt(), 101);
}

TEST_F(PrintGuard, AnAccountWithoutItsTablesIsNotPrintedFrom)
{
    Exec(QStringLiteral("drop table Stub"));
    BlankCheckOptions options;
    EXPECT_THROW(buildBlankCheckPages(session, options, report), AppError);
    // This throws even with an empty id list, so the guard runs whatever checks are asked for.
    EXPECT_THROW(buildCheckPages(session, {}, QStringLiteral("CheckID desc"), report), AppError);
    EXPECT_EQ(Scalar(QStringLiteral("select CurrentCheckNo from T100")).toInt(), 101);
}

TEST_F(PrintGuard, ASoundAccountStillPrints)
{
    const qint64 id = addCheck();
    // With rows and tables intact, the same check gives one page, so the throws above come from
    // what was removed and not from the check.
    EXPECT_NO_THROW(buildCheckPages(session, {id}, QStringLiteral("CheckID desc"), report));
    EXPECT_EQ(report.pages.count(), 1);
}
