/*
 * Tests how the check register deals with stored values it cannot show. storedValueProblems walks
 * the rows from the register's first query and writes one line for each fault of each check.
 * RegisterProblems names only the first kChecksNamedAtLoad checks and counts the others. Long
 * payees and dates are quoted only by their beginning. RegisterModel also shows just an excerpt of
 * a long text, while the dataset rows keep the whole value.
 */
#include <gtest/gtest.h>

#include <QTableView>
#include <memory>

#include "check/CheckDescription.h"
#include "platform/SqliteDataset.h"
#include "platform/TextExcerpt.h"
#include "register/Register.h"
#include "register/RegisterModel.h"
#include "register/RegisterProblems.h"
#include "support/AccountFixture.h"

using namespace penvora;

namespace {

// The register's rows as its first query reads them.
std::unique_ptr<SqliteDataset> registerRows(const test::AccountFixture& account)
{
    // Opens the rows with the register's query under the default sort, bound to the filter date
    // 2014-01-01, as the register first loads them.
    auto rows = std::make_unique<SqliteDataset>(account.path());
    rows->open(registerSql(SortState()), {filterDateText(QDate(2014, 1, 1))});
    return rows;
}

} // namespace

TEST(RegisterProblems, NamesEveryFaultOfEveryCheckInTheRegistersOrderAndPassesOverTheRest)
{
    test::AccountFixture account;
    // Checks 1001 and 1006 are sound, 1006 at the top of the range that can be written in words.
    // 1002's dashed date and zero amount raise nothing either.
    account.addCheck(1001, QStringLiteral("Fine"), 12.5, QStringLiteral("20140307"));
    account.addCheck(1002, QStringLiteral("Dashes"), 0, QStringLiteral("2014-03-07"));
    account.addCheck(1003, QStringLiteral("Feb"), 1, QStringLiteral("20140231"));
    account.addCheck(1004, QStringLiteral("Huge"), 123456789, QStringLiteral("20140307"));
    const qint64 both = account.addCheck(1005, QString(), 1, QStringLiteral("2014030x"));
    // Overwrites the amount with text that is no number, so check 1005 has two faults. Its empty
    // payee leaves out the "to" part of its lines.
    account.exec(QStringLiteral("update T104 set Amount='.' where CheckID=%1").arg(both));
    account.addCheck(1006, QStringLiteral("Top"), 99999999.99, QStringLiteral("20140307"));

    const RegisterProblems problems = storedValueProblems(*registerRows(account));
    // Lines run from check 1005 down to 1003, in the order the rows come, and each of a check's
    // faults gets its own line.
    EXPECT_EQ(problems.lines,
              (QStringList{QStringLiteral("Check 1005: the date \"2014030x\" is not a date, so the date is left empty."),
                           QStringLiteral("Check 1005: the amount \".\" is not a number, so the amount is left empty."),
                           QStringLiteral("Check 1004 to Huge: the amount 123456789.00 cannot be written in words "
                                          "(Out of range, must between 0.01 - 99999999.99), so the amount in words is "
                                          "left empty."),
                           QStringLiteral("Check 1003 to Feb: the date \"20140231\" is not a date, so the date is left "
                                          "empty.")}));
    // With no checks left over, the message is just the lines joined by newlines.
    EXPECT_EQ(problems.checksLeft, 0);
    EXPECT_EQ(problems.message(), problems.lines.join(QLatin1Char('\n')));
}

TEST(RegisterProblems, AMessageNamesTheFirstChecksAndCountsTheRest)
{
    test::AccountFixture account;
    // A negative amount gives each of the 25 checks one fault. Since the message ends with 5 more,
    // kChecksNamedAtLoad is 20 here.
    for (int check = 0; check < 25; ++check)
        account.addCheck(2000 + check, QStringLiteral("Payee"), -1, QStringLiteral("20140307"));
    const RegisterProblems problems = storedValueProblems(*registerRows(account));
    EXPECT_EQ(problems.lines.size(), kChecksNamedAtLoad);
    EXPECT_EQ(problems.checksLeft, 25 - kChecksNamedAtLoad);
    EXPECT_TRUE(problems.message().endsWith(QStringLiteral("\n5 more checks have stored values that cannot be shown.")));
}

// A payee or date of 40 MB is quoted by its beginning: no message holds it
// whole.
TEST(RegisterProblems, QuoteTheBeginningOfALongPayeeOrDate)
{
    test::AccountFixture account;
    const QString payee(40'000'000, QLatin1Char('P'));
    account.addCheck(1001, payee, -2, QStringLiteral("20140307"));
    account.addCheck(1002, QStringLiteral("Bob"), 1, QStringLiteral("2014") + QString(1'000'000, QLatin1Char('x')));

    const RegisterProblems problems = storedValueProblems(*registerRows(account));
    const QString ellipsis(QChar(0x2026));
    // Each quote is kQuotedChars characters followed by an ellipsis. The date's quote starts with
    // "2014", so it holds kQuotedChars - 4 x's. Check 1002 comes before 1001.
    EXPECT_EQ(problems.lines,
              (QStringList{QStringLiteral("Check 1002 to Bob: the date \"2014") + QString(kQuotedChars - 4, QLatin1Char('x'))
                               + ellipsis + QStringLiteral("\" is not a date, so the date is left empty."),
                           QStringLiteral("Check 1001 to ") + QString(kQuotedChars, QLatin1Char('P')) + ellipsis
                               + QStringLiteral(": the amount -2.00 is negative, so the amount is left empty.")}));
}

TEST(RegisterModel, ACellShowsTheBeginningOfALongTextAndTheRowsKeepItWhole)
{
    test::AccountFixture account;
    // The non-ASCII start checks that the excerpt counts characters, not bytes.
    const QString payee = QStringLiteral("Zoë ") + QString(20'000'000, QLatin1Char('P'));
    account.addCheck(1001, payee, 1, QStringLiteral("20140307"), QStringLiteral("short memo"));
    const auto rows = registerRows(account);
    CheckSelection selection;
    SortState sort;
    RegisterModel model(*rows, selection, sort);
    const QString shown = model.data(model.index(0, RegisterModel::Payee), Qt::DisplayRole).toString();
    EXPECT_EQ(shown, textExcerpt(QStringView(payee), kShownChars));
    // The cell holds kShownChars characters plus the ellipsis.
    EXPECT_EQ(shown.size(), kShownChars + 1);
    EXPECT_EQ(model.data(model.index(0, RegisterModel::Memo), Qt::DisplayRole).toString(), QStringLiteral("short memo"));
    // The dataset still holds the payee whole, so only the display is cut short.
    EXPECT_EQ(rows->value(0, rows->fieldIndex(QStringLiteral("Payee"))).toString(), payee);

    // The grid lays out and paints no more than that.
    QTableView view;
    view.setModel(&model);
    view.resize(600, 200);
    view.show();
    view.resizeColumnToContents(RegisterModel::Payee);
    // Fitting the column to its contents measures only the excerpt; a 20-million-character payee
    // would be far wider than 20 pixels per shown character.
    EXPECT_LT(view.columnWidth(RegisterModel::Payee), 20 * int(kShownChars));
    EXPECT_FALSE(view.grab().isNull());
}
