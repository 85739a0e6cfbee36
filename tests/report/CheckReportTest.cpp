/*
 * Tests the check report. `runCheckReport` lists checks within a date range, narrowed by a payee
 * pattern and a category, ordered by check number, with a grand-total row last. `checkReportSql`
 * binds the user's text. The date and amount helpers format report texts, and `buildCheckReport`
 * lays the rows out over printed pages. `CheckReportDialog` ties these together; the scripted
 * prompts collect its messages and catch the report it would show. The fixture fills an account
 * with five checks, two of them in category position 1, and fixes the clock.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "widgets/DateEdit.h"
#include "platform/Report.h"
#include "report/CheckReport.h"
#include "report/CheckReportDialog.h"
#include "entry/Categories.h"
#include "support/AccountFixture.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompts.h"

using namespace penvora;
using penvora::test::AccountFixture;

namespace {

// The fixed "now" for the fixture's clock; the dialog's opening range takes in checks of June 1 to
// 19 but not the one of May 1.
const QDateTime kNow(QDate(2014, 6, 19), QTime(10, 0, 0));

// Category "All", so only the date range narrows the rows.
CheckReportFilter range(QDate from, QDate to)
{
    CheckReportFilter f;
    f.from = from;
    f.to = to;
    f.categoryText = QStringLiteral("All");
    return f;
}

// Check numbers of the rows, "T=<sum>" for the grand total.
QStringList summary(const QList<CheckReportRow>& rows)
{
    QStringList out;
    for (const CheckReportRow& r : rows)
        out << (r.grandTotal ? QStringLiteral("T=") + reportGridAmount(r.amount) : r.checkNo.toString());
    return out;
}

class CheckReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::scripted().reset();
        a.addCheck(103, QStringLiteral("O'Brien"), 30, QStringLiteral("20140610"));
        a.addCheck(101, QStringLiteral("Mr O'BRIEN's cafe"), 10, QStringLiteral("20140601"));
        a.addCheck(102, QStringLiteral("100% Club"), 20, QStringLiteral("20140615"));
        a.addCheck(104, QStringLiteral("Acme"), 1234.5, QStringLiteral("20140619"));
        a.addCheck(99, QStringLiteral("Old"), 5, QStringLiteral("20140501"));
        // ExField2 = '1' puts checks 101 and 104 at category position 1, the one
        // `CategoryByPosition` selects.
        a.exec(QStringLiteral("update T104 set ExField2='1' where CheckNo in (101,104)"));
    }
    AccountFixture a;
    test::FixedClock clock{kNow};
};

// Checks are added as 103, 101, 102, 104 but listed by number. 10 + 20 + 30 + 1234.5 = 1294.50;
// check 99 of May is outside.
TEST_F(CheckReport, ListsTheRangeInCheckNumberOrderWithTheGrandTotalLast)
{
    const auto rows = runCheckReport(a.path(), range(QDate(2014, 6, 1), QDate(2014, 6, 19)));
    EXPECT_EQ(summary(rows), (QStringList{"101", "102", "103", "104", "T=1294.50"}));
    EXPECT_EQ(rows.last().payee, QStringLiteral("Grand Total:"));
    EXPECT_TRUE(rows.last().checkDate.isEmpty());
}

struct FilterCase {
    const char* name;
    const char* payee;
    const char* category;
    // -1 when the category text is not an entry of the list.
    int categoryIndex;
    QStringList expected;
};

// Lets gtest print a case by its name.
void PrintTo(const FilterCase& c, std::ostream* os)
{
    *os << c.name;
}

class CheckReportFilters : public CheckReport, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(CheckReportFilters, NarrowTheRows)
{
    CheckReportFilter f = range(QDate(2014, 1, 1), QDate(2014, 12, 31));
    f.payee = QString::fromUtf8(GetParam().payee);
    f.categoryText = QString::fromUtf8(GetParam().category);
    f.categoryIndex = GetParam().categoryIndex;
    EXPECT_EQ(summary(runCheckReport(a.path(), f)), GetParam().expected);
}

// Payee matching ignores case and takes the user's % and _ as LIKE wildcards. "o'brien" finds 103
// and 101 (30 + 10 = 40). "c%b" finds only "100% Club". "%" finds all five, 1294.50 + 5 = 1299.50.
// Position 1 gives 10 + 1234.5 = 1244.50. A typed category matches nothing, and so does
// "Unspecified".
const FilterCase kFilterCases[] = {
    {"PayeeWithAQuote", "o'brien", "All", 0, {"101", "103", "T=40.00"}},
    {"PercentIsAWildcard", "%", "All", 0, {"99", "101", "102", "103", "104", "T=1299.50"}},
    {"PercentBetweenLetters", "c%b", "All", 0, {"102", "T=20.00"}},
    {"UnderscoreIsAWildcard", "ac_e", "All", 0, {"104", "T=1234.50"}},
    {"NoMatchGivesAnEmptyTotal", "nobody", "All", 0, {"T="}},
    {"CategoryByPosition", "", "Food", 1, {"101", "104", "T=1244.50"}},
    {"TypedCategoryMatchesNothing", "", "Fod", -1, {"T="}},
    {"UnspecifiedIsNoEntry", "", "Unspecified", -1, {"T="}},
};

INSTANTIATE_TEST_SUITE_P(Report, CheckReportFilters, ::testing::ValuesIn(kFilterCases),
                         [](const ::testing::TestParamInfo<FilterCase>& i) { return std::string(i.param.name); });

TEST_F(CheckReport, TheSqlBindsTheUsersTextAndNeverPastesIt)
{
    CheckReportFilter f = range(QDate(2014, 1, 1), QDate(2014, 12, 31));
    f.payee = QStringLiteral("x' or '1'='1");
    const CheckReportQuery q = checkReportSql(f);
    // The quoted text is bound, never pasted into the SQL.
    EXPECT_FALSE(q.sql.contains(QStringLiteral("x'")));
    EXPECT_TRUE(q.sql.contains(QStringLiteral("UNION ALL")));
    // Matched as an ordinary pattern, it finds no payee, leaving only the empty total.
    EXPECT_EQ(summary(runCheckReport(a.path(), f)), QStringList{"T="});
}

TEST_F(CheckReport, TwoIdenticalChecksAreTwoRowsAndBothCount)
{
    AccountFixture b;
    b.addCheck(7, QStringLiteral("Twin"), 12.25, QStringLiteral("20140610"), QStringLiteral("same"));
    b.addCheck(7, QStringLiteral("Twin"), 12.25, QStringLiteral("20140610"), QStringLiteral("same"));
    // Both checks now share serial 1 as well; they still appear as two rows, 12.25 * 2 = 24.50.
    b.exec(QStringLiteral("update T104 set CheckID=1"));
    EXPECT_EQ(summary(runCheckReport(b.path(), range(QDate(2014, 6, 1), QDate(2014, 6, 30)))),
              (QStringList{"7", "7", "T=24.50"}));
    EXPECT_EQ(summary(runCheckReport(b.path(), range(QDate(2015, 6, 1), QDate(2015, 6, 30)))), QStringList{"T="});
}

// Dates in yyyyMMdd or yyyy-MM-dd come out as MM/dd/yyyy. Empty input gives empty text and is not
// flagged, while malformed input gives empty text and sets the flag. Printed amounts carry $,
// thousands separators and two decimals; grid amounts carry only the two decimals.
TEST(CheckReportTexts, DatesAndAmounts)
{
    bool bad = true;
    EXPECT_EQ(reportDateText(QStringLiteral("20140307"), &bad), QStringLiteral("03/07/2014"));
    EXPECT_FALSE(bad);
    EXPECT_EQ(reportDateText(QStringLiteral("2014-03-07")), QStringLiteral("03/07/2014"));
    EXPECT_EQ(reportDateText(QString(), &bad), QString());
    EXPECT_FALSE(bad);
    EXPECT_EQ(reportDateText(QStringLiteral("2014ab07"), &bad), QString());
    EXPECT_TRUE(bad);
    EXPECT_EQ(reportPrintAmount(1234.5), QStringLiteral("$1,234.50"));
    EXPECT_EQ(reportPrintAmount(99999999.99), QStringLiteral("$99,999,999.99"));
    EXPECT_EQ(reportPrintAmount(100.0), QStringLiteral("$100.00"));
    EXPECT_EQ(reportPrintAmount(-1234.5), QStringLiteral("$-1,234.50"));
    EXPECT_EQ(reportPrintAmount(QVariant()), QString());
    EXPECT_EQ(reportGridAmount(1234.5), QStringLiteral("1234.50"));
}

// Returns null for any view that is not a Memo, so callers can test before reading its text.
const ReportText* memoAt(const ReportPage& page, int i)
{
    return page.object(i).kind() == ReportView::Kind::Memo ? static_cast<const ReportText*>(&page.object(i)) : nullptr;
}

// 40 checks of 1 plus the total make 41 rows, more than one page holds, so two pages.
TEST_F(CheckReport, ThePrintoutContinuesOnAFurtherPageWithTheHeaderUntilTheGrandTotal)
{
    AccountFixture b;
    for (int i = 0; i < 40; ++i)
        b.addCheck(1000 + i, QStringLiteral("Payee %1").arg(i), 1, QStringLiteral("20140610"));
    const auto rows = runCheckReport(b.path(), range(QDate(2014, 6, 1), QDate(2014, 6, 30)));
    ASSERT_EQ(rows.size(), 41);
    Report report;
    buildCheckReport(report, rows, QStringLiteral("06/01/2014"), QStringLiteral("06/30/2014"),
                     QStringLiteral("All"));
    ASSERT_EQ(report.pages.count(), 2);

    // The first page as laid out: title, date and category lines, header.
    const ReportPage& p1 = report.pages[0];
    EXPECT_EQ(memoAt(p1, 0)->text(), QStringLiteral("Check List Summary Report"));
    EXPECT_EQ(memoAt(p1, 0)->bounds(), QRect(220, 65, 600, 250));
    EXPECT_EQ(memoAt(p1, 1)->text(), QStringLiteral("Date: 06/01/2014-06/30/2014"));
    EXPECT_EQ(memoAt(p1, 2)->text(), QStringLiteral("Category: All"));
    EXPECT_EQ(memoAt(p1, 3)->text(), QStringLiteral("Check#"));
    EXPECT_EQ(memoAt(p1, 3)->bounds().topLeft(), QPoint(55, 275));
    EXPECT_EQ(memoAt(p1, 5)->text(), QStringLiteral("Payer Name"));
    EXPECT_EQ(memoAt(p1, 5)->font.bold, true);
    // First row under the header rule.
    EXPECT_EQ(memoAt(p1, 9)->text(), QStringLiteral("1000"));
    EXPECT_EQ(memoAt(p1, 9)->bounds(), QRect(55, 297, 76, 22));

    // Every row's texts once, in order, none past the paper's lower edge, and
    // the second page opening with the header.
    QStringList numbers;
    for (int p = 0; p < report.pages.count(); ++p) {
        const ReportPage& page = report.pages[p];
        for (int i = 0; i < page.count(); ++i) {
            EXPECT_LE(page.object(i).bounds().bottom(), page.pageHeight()) << "page " << p << " view " << i;
            const ReportText* m = memoAt(page, i);
            // A left of 55 and height 22 pick out the row cells of the number column, as the first
            // row's (55, 297, 76, 22) shows. The grand total's empty number is the last entry.
            if (m && m->bounds().left() == 55 && m->bounds().height() == 22)
                numbers << m->text();
        }
    }
    QStringList expected;
    for (int i = 0; i < 40; ++i)
        expected << QString::number(1000 + i);
    expected << QString();
    EXPECT_EQ(numbers, expected);
    const ReportPage& p2 = report.pages[1];
    EXPECT_EQ(memoAt(p2, 0)->text(), QStringLiteral("Check#"));
    EXPECT_EQ(memoAt(p2, 2)->text(), QStringLiteral("Payer Name"));
    const ReportText* last = memoAt(p2, p2.count() - 4);   // payee of the last row (five texts, then its rule)
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->text(), QStringLiteral("Grand Total:"));
    EXPECT_EQ(memoAt(p2, p2.count() - 3)->text(), QStringLiteral("$40.00"));
}

// Rows of the printout are 0.2 in apart: a payee or memo wider than its cell
// stays on its one line, cut at the cell's right edge, instead of wrapping
// into a second line that the next row's rule cuts through.
TEST_F(CheckReport, ALongPayeeOrMemoStaysOnOneLineCutAtItsCell)
{
    const QString payee = QStringLiteral("Northern Territories Waterworks Authority");
    const QString memo = QStringLiteral("Quarterly water, sewer and refuse collection for the house on the hill");
    a.addCheck(105, payee, 88, QStringLiteral("20140618"), memo);
    // The dialog is opened on the fixture's account; the scripted hook catches the report instead
    // of showing it.
    CheckReportDialog w(a.session, 110);
    w.show();
    Report* shown = nullptr;
    test::scripted().onShowReport = [&](Report& r) { shown = &r; };
    w.printButton()->click();
    ASSERT_NE(shown, nullptr);
    const ReportPage& page = shown->pages[0];

    QList<const ReportText*> cells;
    for (int i = 0; i < page.count(); ++i)
        if (const ReportText* m = memoAt(page, i); m && (m->text() == payee || m->text() == memo))
            cells << m;
    ASSERT_EQ(cells.size(), 2);
    constexpr int s = 2;   // pixels per report unit
    const QImage image = renderPageImage(page, 96 * s);
    // Gives the rightmost and lowest dark pixel (gray below 160) in the area, or -1 where there is
    // none.
    auto inkIn = [&](const QRect& area) {
        int right = -1, bottom = -1;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 160) {
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
        return QPoint(right, bottom);
    };
    for (const ReportText* cell : cells) {
        EXPECT_FALSE(cell->wordWrap) << cell->text().toStdString();
        // The cell on the page, less its first and last unit, where the rules
        // above and below the row lie.
        const QRect box(cell->left * s, (cell->top + 1) * s, cell->width * s, (cell->height - 2) * s);
        const QPoint ink = inkIn(box);
        ASSERT_GE(ink.x(), 0) << cell->text().toStdString();
        // Ink reaching within 8 units of the cell's right edge shows the text was cut at the edge
        // rather than shortened.
        EXPECT_GE(ink.x(), box.right() - 8 * s) << "the one line runs to the cell's edge: " << cell->text().toStdString();
        // One line of 11 points: nothing of a second line below it.
        EXPECT_LE(ink.y() - cell->top * s, 16 * s) << cell->text().toStdString();
    }
    // Nothing right of the last column.
    const ReportText* last = cells.last();
    // Scans 40 units right of the last cell: no ink means the cut held.
    EXPECT_EQ(inkIn(QRect((last->left + last->width) * s, last->top * s, 40 * s, last->height * s)).x(), -1);
}

TEST_F(CheckReport, WindowOpensOnTheLastMonthFiltersAndPrints)
{
    addCategory(a.path(), QStringLiteral("Food"));
    // A malformed date on check 101. The check is still listed, its date cell left empty and named
    // once in a message.
    a.exec(QStringLiteral("update T104 set CheckDate='2014060x' where CheckNo=101"));
    CheckReportDialog w(a.session, 110);
    // Opening already lists the last month with its total.
    EXPECT_EQ(summary(w.rows()), (QStringList{"101", "102", "103", "104", "T=1294.50"}));
    EXPECT_EQ(test::scripted().messages.size(), 1) << "the malformed date is named once";
    EXPECT_TRUE(test::scripted().messages.value(0).contains(QStringLiteral("check 101")));
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Check Report "));
    // "All" plus the one category added above.
    EXPECT_EQ(w.categoryCombo()->count(), 2);
    EXPECT_EQ(w.categoryCombo()->currentText(), QStringLiteral("All"));
    EXPECT_EQ(w.payeeEdit()->accessibleName(), QStringLiteral("Search by payer"));
    EXPECT_EQ(w.checksView()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Check#"));
    EXPECT_EQ(w.checksView()->model()->index(0, 1).data().toString(), QString()) << "malformed date left empty";
    EXPECT_EQ(w.checksView()->model()->index(3, 3).data().toString(), QStringLiteral("1234.50"));

    // Position 1 is "Food", the position stored in ExField2 for 101 and 104.
    w.categoryCombo()->setCurrentIndex(1);
    w.displayButton()->click();
    EXPECT_EQ(summary(w.rows()), (QStringList{"101", "104", "T=1244.50"}));

    // Cleared so that messages raised by printing are counted on their own.
    test::scripted().reset();
    Report* shown = nullptr;
    test::scripted().onShowReport = [&](Report& r) { shown = &r; };
    w.printButton()->click();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->pages.count(), 1);
    EXPECT_EQ(memoAt(shown->pages[0], 2)->text(), QStringLiteral("Category: Food"));
    EXPECT_EQ(test::scripted().messages.size(), 1) << "named once per print as well";
    EXPECT_TRUE(test::scripted().errors.isEmpty());
}

} // namespace
