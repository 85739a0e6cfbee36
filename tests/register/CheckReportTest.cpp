/*
 * Tests the check list report: RunCheckReport reads the checks of an account file that fall in a
 * date range and match a payee pattern and category, and returns them in check-number order with a
 * grand-total row last. BuildCheckReport lays those rows out as printable pages, and the
 * TcheckReportFrm window runs both for the user. Fixture tests start from five checks added in
 * SetUp, with the clock pinned to kNow so the window's opening range is the same on every run. The
 * scripted prompts record messages, errors and shown reports instead of opening dialogs, so a test
 * must reset them before it counts them.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "platform/DateEdit.h"
#include "platform/Report.h"
#include "register/CheckReport.h"
#include "register/CheckReportFrm.h"
#include "register/Categories.h"
#include "support/AccountFixture.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompts.h"

using namespace penvora;
using penvora::test::AccountFixture;

namespace {

// Fixed "now" for the fixture's clock; the window's opening range must reach from June 1 to June
// 19, 2014, so check 104, dated 20140619, is listed and check 99 from May is not.
const QDateTime kNow(QDate(2014, 6, 19), QTime(10, 0, 0));

// Builds a filter that narrows by date only: the category text is "All" and the payee keeps its
// default, which the filter tests overwrite.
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
    // A grand-total row becomes "T=" plus its grid amount, and any other row becomes its check
    // number, so rows 101 and 102 with a total of 30 give {"101", "102", "T=30.00"}; with no
    // matching checks the total prints as a bare "T=".
    for (const CheckReportRow& r : rows)
        out << (r.grandTotal ? QStringLiteral("T=") + ReportGridAmount(r.amount) : r.checkNo.toString());
    return out;
}

class CheckReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The prompt recorder is shared across tests, so it is cleared first or messages from an
        // earlier test would be counted here.
        test::scripted().reset();
        // The checks go in out of number order so the report's sorting is visible, and check 99 is
        // dated in May so the June ranges leave it out.
        a.addCheck(103, QStringLiteral("O'Brien"), 30, QStringLiteral("20140610"));
        a.addCheck(101, QStringLiteral("Mr O'BRIEN's cafe"), 10, QStringLiteral("20140601"));
        a.addCheck(102, QStringLiteral("100% Club"), 20, QStringLiteral("20140615"));
        a.addCheck(104, QStringLiteral("Acme"), 1234.5, QStringLiteral("20140619"));
        a.addCheck(99, QStringLiteral("Old"), 5, QStringLiteral("20140501"));
        // ExField2='1' gives checks 101 and 104 the category at position 1, which the
        // CategoryByPosition case and the window test both pick as "Food"; the other checks belong
        // to no category.
        a.exec(QStringLiteral("update T104 set ExField2='1' where CheckNo in (101,104)"));
    }
    AccountFixture a;
    test::FixedClock clock{kNow};
};

// The June range holds 101 to 104, so the total is 10 + 20 + 30 + 1234.5 = 1294.50; check 99 falls
// outside it.
TEST_F(CheckReport, ListsTheRangeInCheckNumberOrderWithTheGrandTotalLast)
{
    const auto rows = RunCheckReport(a.path(), range(QDate(2014, 6, 1), QDate(2014, 6, 19)));
    EXPECT_EQ(summary(rows), (QStringList{"101", "102", "103", "104", "T=1294.50"}));
    // The total row carries its label in the payee column and no date.
    EXPECT_EQ(rows.last().payee, QStringLiteral("Grand Total:"));
    EXPECT_TRUE(rows.last().checkDate.isEmpty());
}

// One filter case: categoryIndex is the combo position passed along with the typed category text,
// and -1 stands for text that is not in the list.
struct FilterCase {
    const char* name;
    const char* payee;
    const char* category;
    int categoryIndex;
    QStringList expected;
};

// Lets gtest name a failing case by its name field instead of dumping the struct's bytes.
void PrintTo(const FilterCase& c, std::ostream* os)
{
    *os << c.name;
}

class CheckReportFilters : public CheckReport, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(CheckReportFilters, NarrowTheRows)
{
    // The whole year, so only payee and category narrow the rows and check 99 can match as well.
    CheckReportFilter f = range(QDate(2014, 1, 1), QDate(2014, 12, 31));
    f.payee = QString::fromUtf8(GetParam().payee);
    f.categoryText = QString::fromUtf8(GetParam().category);
    f.categoryIndex = GetParam().categoryIndex;
    EXPECT_EQ(summary(RunCheckReport(a.path(), f)), GetParam().expected);
}

// The payee text works as a case-insensitive LIKE pattern matched anywhere in the payee: "o'brien"
// finds both the quoted payee of 103 and the upper-case one of 101 (10 + 30 = 40), "c%b" finds
// only "100% Club", and "ac_e" lets one character stand for the "m".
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

// The test name suffix comes from each case's name field.
INSTANTIATE_TEST_SUITE_P(Report, CheckReportFilters, ::testing::ValuesIn(kFilterCases),
                         [](const ::testing::TestParamInfo<FilterCase>& i) { return std::string(i.param.name); });

// The payee text carries a quote that would close a string literal if pasted in; the statement
// must not contain it, so it is bound as a value, and it matches no payee.
TEST_F(CheckReport, TheSqlBindsTheUsersTextAndNeverPastesIt)
{
    CheckReportFilter f = range(QDate(2014, 1, 1), QDate(2014, 12, 31));
    f.payee = QStringLiteral("x' or '1'='1");
    // Builds the statement without running it; its UNION ALL is where the grand-total row joins
    // the check rows.
    const CheckReportQuery q = CheckReportSql(f);
    EXPECT_FALSE(q.sql.contains(QStringLiteral("x'")));
    EXPECT_TRUE(q.sql.contains(QStringLiteral("UNION ALL")));
    EXPECT_EQ(summary(RunCheckReport(a.path(), f)), QStringList{"T="});
}

// Uses its own account file so that only the two twin checks are present.
TEST_F(CheckReport, TwoIdenticalChecksAreTwoRowsAndBothCount)
{
    AccountFixture b;
    b.addCheck(7, QStringLiteral("Twin"), 12.25, QStringLiteral("20140610"), QStringLiteral("same"));
    b.addCheck(7, QStringLiteral("Twin"), 12.25, QStringLiteral("20140610"), QStringLiteral("same"));
    // Both rows get the same CheckID as well, so the report must keep rows that agree in every
    // column: 12.25 twice totals 24.50.
    b.exec(QStringLiteral("update T104 set CheckID=1"));
    EXPECT_EQ(summary(RunCheckReport(b.path(), range(QDate(2014, 6, 1), QDate(2014, 6, 30)))),
              (QStringList{"7", "7", "T=24.50"}));
    // A range with no checks still yields the total row, with an empty amount.
    EXPECT_EQ(summary(RunCheckReport(b.path(), range(QDate(2015, 6, 1), QDate(2015, 6, 30)))), QStringList{"T="});
}

// ReportDateText turns both yyyyMMdd and yyyy-MM-dd into MM/dd/yyyy; empty input gives empty text
// without setting the flag, and non-digits give empty text with the flag set. Print amounts carry
// a dollar sign and thousands separators, with the minus after the sign, while grid amounts keep
// two decimals only.
TEST(CheckReportTexts, DatesAndAmounts)
{
    bool bad = true;
    EXPECT_EQ(ReportDateText(QStringLiteral("20140307"), &bad), QStringLiteral("03/07/2014"));
    EXPECT_FALSE(bad);
    EXPECT_EQ(ReportDateText(QStringLiteral("2014-03-07")), QStringLiteral("03/07/2014"));
    EXPECT_EQ(ReportDateText(QString(), &bad), QString());
    EXPECT_FALSE(bad);
    EXPECT_EQ(ReportDateText(QStringLiteral("2014ab07"), &bad), QString());
    EXPECT_TRUE(bad);
    EXPECT_EQ(ReportPrintAmount(1234.5), QStringLiteral("$1,234.50"));
    EXPECT_EQ(ReportPrintAmount(99999999.99), QStringLiteral("$99,999,999.99"));
    EXPECT_EQ(ReportPrintAmount(100.0), QStringLiteral("$100.00"));
    EXPECT_EQ(ReportPrintAmount(-1234.5), QStringLiteral("$-1,234.50"));
    EXPECT_EQ(ReportPrintAmount(QVariant()), QString());
    EXPECT_EQ(ReportGridAmount(1234.5), QStringLiteral("1234.50"));
}

// Returns null for page objects that are not memos, such as rules, so callers can check the kind
// before reading the text.
const TfrMemoView* memoAt(const TfrPage& page, int i)
{
    return page.Object(i).kind() == TfrView::Kind::Memo ? static_cast<const TfrMemoView*>(&page.Object(i)) : nullptr;
}

// Forty checks plus the total make 41 rows, more than one page holds, so the layout must break
// onto a second page and repeat the header there.
TEST_F(CheckReport, ThePrintoutContinuesOnAFurtherPageWithTheHeaderUntilTheGrandTotal)
{
    AccountFixture b;
    for (int i = 0; i < 40; ++i)
        b.addCheck(1000 + i, QStringLiteral("Payee %1").arg(i), 1, QStringLiteral("20140610"));
    const auto rows = RunCheckReport(b.path(), range(QDate(2014, 6, 1), QDate(2014, 6, 30)));
    ASSERT_EQ(rows.size(), 41);
    TfrReport report;
    // The date and category texts are passed already formatted; they appear as "Date: from-to" and
    // "Category: ..." under the title.
    BuildCheckReport(report, rows, QStringLiteral("06/01/2014"), QStringLiteral("06/30/2014"),
                     QStringLiteral("All"));
    ASSERT_EQ(report.Pages.Count(), 2);

    // The first page as laid out: title, date and category lines, header.
    const TfrPage& p1 = report.Pages[0];
    EXPECT_EQ(memoAt(p1, 0)->Text(), QStringLiteral("Check List Summary Report"));
    EXPECT_EQ(memoAt(p1, 0)->Bounds(), QRect(220, 65, 600, 250));
    EXPECT_EQ(memoAt(p1, 1)->Text(), QStringLiteral("Date: 06/01/2014-06/30/2014"));
    EXPECT_EQ(memoAt(p1, 2)->Text(), QStringLiteral("Category: All"));
    EXPECT_EQ(memoAt(p1, 3)->Text(), QStringLiteral("Check#"));
    EXPECT_EQ(memoAt(p1, 3)->Bounds().topLeft(), QPoint(55, 275));
    EXPECT_EQ(memoAt(p1, 5)->Text(), QStringLiteral("Payer Name"));
    EXPECT_EQ(memoAt(p1, 5)->Font.Bold, true);
    // First row under the header rule.
    EXPECT_EQ(memoAt(p1, 9)->Text(), QStringLiteral("1000"));
    // The first data row starts 22 units below the header's top at 275, and every row is 22 units
    // high.
    EXPECT_EQ(memoAt(p1, 9)->Bounds(), QRect(55, 297, 76, 22));

    // Every row's texts once, in order, none past the paper's lower edge, and
    // the second page opening with the header.
    QStringList numbers;
    // Check-number cells are told apart from the other texts by their left edge of 55 and row
    // height of 22; every object on every page must also end above the page height.
    for (int p = 0; p < report.Pages.Count(); ++p) {
        const TfrPage& page = report.Pages[p];
        for (int i = 0; i < page.Count(); ++i) {
            EXPECT_LE(page.Object(i).Bounds().bottom(), page.PageHeight()) << "page " << p << " view " << i;
            const TfrMemoView* m = memoAt(page, i);
            if (m && m->Bounds().left() == 55 && m->Bounds().height() == 22)
                numbers << m->Text();
        }
    }
    QStringList expected;
    for (int i = 0; i < 40; ++i)
        expected << QString::number(1000 + i);
    // The grand-total row's check-number cell is empty, so it adds one empty string after the
    // forty numbers.
    expected << QString();
    EXPECT_EQ(numbers, expected);
    const TfrPage& p2 = report.Pages[1];
    EXPECT_EQ(memoAt(p2, 0)->Text(), QStringLiteral("Check#"));
    EXPECT_EQ(memoAt(p2, 2)->Text(), QStringLiteral("Payer Name"));
    // The last row's five texts run check number, date, payee, amount, memo before its closing
    // rule, which puts the payee four from the end and the amount three from the end.
    const TfrMemoView* last = memoAt(p2, p2.Count() - 4);   // payee of the last row (five texts, then its rule)
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Text(), QStringLiteral("Grand Total:"));
    EXPECT_EQ(memoAt(p2, p2.Count() - 3)->Text(), QStringLiteral("$40.00"));
}

// Rows of the printout are 0.2 in apart: a payee or memo wider than its cell
// stays on its one line, cut at the cell's right edge, instead of wrapping
// into a second line that the next row's rule cuts through.
TEST_F(CheckReport, ALongPayeeOrMemoStaysOnOneLineCutAtItsCell)
{
    const QString payee = QStringLiteral("Northern Territories Waterworks Authority");
    const QString memo = QStringLiteral("Quarterly water, sewer and refuse collection for the house on the hill");
    // A payee and memo far wider than their columns, on a check inside the June range that the
    // window opens on.
    a.addCheck(105, payee, 88, QStringLiteral("20140618"), memo);
    TcheckReportFrm w(a.dm, 110);
    w.show();
    TfrReport* shown = nullptr;
    // The recorder hands over the report instead of showing it, so the page can be rendered and
    // inspected.
    test::scripted().onShowReport = [&](TfrReport& r) { shown = &r; };
    w.btnPrint->click();
    ASSERT_NE(shown, nullptr);
    const TfrPage& page = shown->Pages[0];

    QList<const TfrMemoView*> cells;
    for (int i = 0; i < page.Count(); ++i)
        if (const TfrMemoView* m = memoAt(page, i); m && (m->Text() == payee || m->Text() == memo))
            cells << m;
    ASSERT_EQ(cells.size(), 2);
    constexpr int s = 2;   // pixels per report unit
    const QImage image = RenderPageImage(page, 96 * s);
    // Scans an area of the rendered image and returns the rightmost and lowest pixel darker than
    // gray 160, or (-1, -1) when the area is blank.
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
    for (const TfrMemoView* cell : cells) {
        EXPECT_FALSE(cell->WordWrap) << cell->Text().toStdString();
        // The cell on the page, less its first and last unit, where the rules
        // above and below the row lie.
        const QRect box(cell->Left * s, (cell->Top + 1) * s, cell->Width * s, (cell->Height - 2) * s);
        const QPoint ink = inkIn(box);
        ASSERT_GE(ink.x(), 0) << cell->Text().toStdString();
        // Ink reaching within 8 units of the right edge shows that the text runs to the edge and
        // is cut there, not wrapped early.
        EXPECT_GE(ink.x(), box.right() - 8 * s) << "the one line runs to the cell's edge: " << cell->Text().toStdString();
        // One line of 11 points: nothing of a second line below it.
        EXPECT_LE(ink.y() - cell->Top * s, 16 * s) << cell->Text().toStdString();
    }
    // Nothing right of the last column.
    const TfrMemoView* last = cells.last();
    // A 40-unit strip right of the last column must hold no ink, so text is cut and not drawn past
    // its cell.
    EXPECT_EQ(inkIn(QRect((last->Left + last->Width) * s, last->Top * s, 40 * s, last->Height * s)).x(), -1);
}

TEST_F(CheckReport, WindowOpensOnTheLastMonthFiltersAndPrints)
{
    // Adds "Food" to the category list, which puts it at combo position 1 after "All".
    AddCategory(a.path(), QStringLiteral("Food"));
    // Check 101 stays in June by its other digits but its date cannot be read; it must still be
    // listed, with an empty date and one message naming it.
    a.exec(QStringLiteral("update T104 set CheckDate='2014060x' where CheckNo=101"));
    // Building the window already runs the report for its opening range.
    TcheckReportFrm w(a.dm, 110);
    // Opening already lists the last month with its total.
    EXPECT_EQ(summary(w.Rows()), (QStringList{"101", "102", "103", "104", "T=1294.50"}));
    EXPECT_EQ(test::scripted().messages.size(), 1) << "the malformed date is named once";
    EXPECT_TRUE(test::scripted().messages.value(0).contains(QStringLiteral("check 101")));
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Check Report "));
    EXPECT_EQ(w.ComboBox1->count(), 2);
    EXPECT_EQ(w.ComboBox1->currentText(), QStringLiteral("All"));
    EXPECT_EQ(w.EditName->accessibleName(), QStringLiteral("Search by payer"));
    EXPECT_EQ(w.DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Check#"));
    EXPECT_EQ(w.DBGrid1->model()->index(0, 1).data().toString(), QString()) << "malformed date left empty";
    // Row 3 is check 104 and column 3 the amount, shown in grid form without a dollar sign or
    // separators.
    EXPECT_EQ(w.DBGrid1->model()->index(3, 3).data().toString(), QStringLiteral("1234.50"));

    w.ComboBox1->setCurrentIndex(1);
    w.btnDisplay->click();
    // Food at position 1 keeps only checks 101 and 104: 10 + 1234.5 = 1244.50.
    EXPECT_EQ(summary(w.Rows()), (QStringList{"101", "104", "T=1244.50"}));

    // Cleared so that only the messages raised while printing are counted below.
    test::scripted().reset();
    TfrReport* shown = nullptr;
    test::scripted().onShowReport = [&](TfrReport& r) { shown = &r; };
    w.btnPrint->click();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Pages.Count(), 1);
    EXPECT_EQ(memoAt(shown->Pages[0], 2)->Text(), QStringLiteral("Category: Food"));
    // Printing reads the malformed date again and names it once more, and nothing is reported as
    // an error.
    EXPECT_EQ(test::scripted().messages.size(), 1) << "named once per print as well";
    EXPECT_TRUE(test::scripted().errors.isEmpty());
}

} // namespace
