#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QtMath>

#include "check/AmountInWords.h"
#include "check/FaceFit.h"
#include "platform/TextExcerpt.h"
#include "print/CheckPrinting.h"
#include "print/PagePlacement.h"
#include "print/PrintTestSupport.h"
#include "support/TestNames.h"

using namespace penvora;
using namespace penvora::test;

namespace {

enum class Stock { Blank, PrePrinted };

// One check on the default layout and settings, printed on either stock.
class LongTextFixture : public PrintAccountFixture {
protected:
    void UseStock(Stock stock)
    {
        Exec(QStringLiteral("update T100 set BlankBankStock = ?1"),
             {stock == Stock::Blank ? QStringLiteral("1") : QStringLiteral("0")});
    }

    // Prints one check and returns the problems named.
    QStringList Print(const QString& payee, double amount = 150.0)
    {
        Exec(QStringLiteral("insert into T104 (CheckID, CheckNo, Payee, CheckDate, Amount) values (1, 101, ?1, "
                            "'20130607', ?2)"),
             {payee, amount});
        const qint64 id = Scalar(QStringLiteral("select max(rowid) from T104")).toLongLong();
        return buildCheckPages(session, {id}, QStringLiteral("CheckID asc"), report);
    }

    const ReportText* Memo(const QString& text)
    {
        const auto found = MemosWithText(report.pages[0], text);
        return found.size() == 1 ? found[0] : nullptr;
    }

    // Where a layout position across stands on the page of the first check
    // of a page, in report units.
    static int PageLeft(double xPos)
    {
        return print::CheckSlot::onCheckPage(print::originFromOffsets(0, 0, 0.12, 0), 0, 0.36).left(xPos);
    }

    // The right end of a text view as drawn in its own font.
    static double DrawnRight(const ReportText& view)
    {
        return view.left + reportTextWidth(view.font, view.text());
    }

    // The rightmost inked column of a text view drawn alone, in report units,
    // at the resolution the PDF output draws at. Only the view's band (and
    // room right of it) is drawn.
    static double InkRight(const ReportText& view)
    {
        const double dpi = 1200;
        const double scale = dpi / kReportUnitsPerInch;
        ReportPage page;
        ReportText& copy = page.addMemo();
        copy.setBounds(view.left, view.top, view.width, view.height);
        copy.memo = view.memo;
        copy.font = view.font;
        copy.wordWrap = view.wordWrap;
        QImage image(qCeil((view.width + 300) * scale), qCeil(view.height * scale), QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.translate(-view.left * scale, -view.top * scale);
            paintPage(painter, page, scale, scale);
        }
        for (int x = image.width() - 1; x >= 0; --x)
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < 160)
                    return view.left + (x + 1) / scale;
        return view.left;
    }
};

struct PayeeCase {
    char letter;
    int length;
    int pointSize;   // the size the payee is set in
    bool fits;       // false: too long at 6 points, so the check is held back
};

class LongPayee : public LongTextFixture, public ::testing::WithParamInterface<std::tuple<PayeeCase, Stock>> {};

std::string payeeCaseName(const ::testing::TestParamInfo<std::tuple<PayeeCase, Stock>>& info)
{
    const auto& [c, stock] = info.param;
    return std::string(1, c.letter) + std::to_string(c.length)
           + (stock == Stock::Blank ? "_BlankStock" : "_PrePrintedStock");
}

} // namespace

TEST_P(LongPayee, EndsBeforeTheDollarSignAndTheAmountInsideTheCheck)
{
    const auto& [c, stock] = GetParam();
    UseStock(stock);
    const QString payee(c.length, QLatin1Char(c.letter));
    const QStringList problems = Print(payee);
    if (!c.fits) {
        // Never printed too small to read, nor with an empty payee line
        // beside the amount and the signature: held back and named.
        EXPECT_EQ(report.pages.count(), 0);
        const QString quoted = c.length > kQuotedChars ? payee.left(kQuotedChars) + QChar(0x2026) : payee;
        EXPECT_EQ(problems, QStringList{QStringLiteral("Check 101 to %1: the payee is too long for its line even at 6 "
                                                       "points: it would run into layout item 10 \"Dollar\". The "
                                                       "check will not be printed until \"Payee\" is moved in the "
                                                       "layout designer.")
                                            .arg(quoted)});
        return;
    }

    const ReportText* view = Memo(payee);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->font.size, c.pointSize);
    EXPECT_EQ(view->font.name, QStringLiteral("Times New Roman"));
    EXPECT_EQ(view->memo.size(), 1) << "the whole payee in one entry";

    // The amount prints exactly as ever.
    const ReportText* amount = Memo(QStringLiteral("**150.00"));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->bounds(), QRect(671, 95, 90, 18));
    EXPECT_EQ(amount->font.size, 10);
    const ReportText* words = Memo(amountInWords(QStringLiteral("150.00")));
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->font.size, 10);

    // A smaller payee still stands on the line the layout's size stands on.
    ReportFont layoutFont = view->font;
    layoutFont.size = 10;
    EXPECT_NEAR(view->top + reportAscent(view->font), 92 + reportAscent(layoutFont), 0.5);

    const int dollarLeft = PageLeft(4.73);   // "$", printed or pre-printed
    const int checkRight = PageLeft(kCheckWidthInches);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(view->left, PageLeft(0.9));
    EXPECT_EQ(view->bounds().size(), QSize(589, 36)) << "the view keeps its size";
    EXPECT_LE(DrawnRight(*view), dollarLeft);
    EXPECT_LE(DrawnRight(*view), amount->left);
    EXPECT_LE(DrawnRight(*view), checkRight);
    EXPECT_LE(InkRight(*view), dollarLeft);
    EXPECT_NEAR(InkRight(*view), DrawnRight(*view), 2.0) << "the whole payee is drawn";
    if (c.pointSize < 10) {
        // One size larger would have run into the "$".
        ReportFont larger = view->font;
        ++larger.size;
        EXPECT_GT(view->left + reportTextWidth(larger, payee), dollarLeft - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongPayee,
                         ::testing::Combine(::testing::Values(PayeeCase{'W', 8, 10, true}, PayeeCase{'W', 40, 6, true},
                                                              PayeeCase{'W', 70, 0, false},
                                                              PayeeCase{'W', 100, 0, false},
                                                              PayeeCase{'i', 8, 10, true}, PayeeCase{'i', 40, 10, true},
                                                              PayeeCase{'i', 70, 10, true},
                                                              PayeeCase{'i', 100, 9, true}),
                                            ::testing::Values(Stock::Blank, Stock::PrePrinted)),
                         payeeCaseName);

namespace {

struct WordsCase {
    const char* name;
    double amount;
    bool dollarsShown;   // false: nothing to the right but the check's edge
    double xPos;         // of the amount in words
    int pointSize;
};

class LongWords : public LongTextFixture, public ::testing::WithParamInterface<WordsCase> {};

} // namespace

TEST_P(LongWords, EndBeforeDollarsOrTheCheckEdge)
{
    const WordsCase& c = GetParam();
    UseStock(Stock::Blank);
    Exec(QStringLiteral("update T200 set XPos = ?1 where ID = 22"), {c.xPos});
    if (!c.dollarsShown)
        Exec(QStringLiteral("update T200 set Display = 0 where ID = 29"));
    const QString text = amountInWords(QString::number(c.amount, 'f', 2));
    EXPECT_TRUE(Print(QStringLiteral("Jane Doe"), c.amount).isEmpty());

    const ReportText* words = Memo(text);
    ASSERT_NE(words, nullptr) << "the words print unchanged";
    EXPECT_EQ(words->font.size, c.pointSize);
    EXPECT_EQ(words->bounds().size(), QSize(589, 36));
    const int end = c.dollarsShown ? PageLeft(4.75) : PageLeft(kCheckWidthInches);
    EXPECT_LE(DrawnRight(*words), end);
    EXPECT_LE(InkRight(*words), end);
    EXPECT_NEAR(InkRight(*words), DrawnRight(*words), 2.0);
    ASSERT_NE(Memo(QStringLiteral("**") + QString::number(c.amount, 'f', 2)), nullptr);
    EXPECT_EQ(Memo(QStringLiteral("Jane Doe"))->font.size, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, LongWords,
    ::testing::Values(WordsCase{"ShortBeforeDollars", 150.0, true, 0.24, 10},
                      WordsCase{"LongBeforeDollars", 777777.77, true, 0.24, 8},
                      WordsCase{"LongestBeforeDollars", 77777777.77, true, 0.24, 6},
                      WordsCase{"ShortBeforeTheEdge", 150.0, false, 3.0, 10},
                      WordsCase{"LongestBeforeTheEdge", 77777777.77, false, 2.0, 6}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

namespace {

class FittingPayee : public LongTextFixture,
                     public ::testing::WithParamInterface<std::tuple<const char*, Stock>> {};

} // namespace

// Every payee that fits today prints exactly as before: the same view, place,
// size and font, and nothing else on the page moves.
TEST_P(FittingPayee, PrintsExactlyAsBefore)
{
    const auto& [payee, stock] = GetParam();
    UseStock(stock);
    EXPECT_TRUE(Print(QString::fromUtf8(payee)).isEmpty());
    const ReportText* view = Memo(QString::fromUtf8(payee));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->bounds(), QRect(308, 92, 589, 36));
    EXPECT_EQ(view->font.name, QStringLiteral("Times New Roman"));
    EXPECT_EQ(view->font.size, 10);
    EXPECT_FALSE(view->font.bold || view->font.italic);
    EXPECT_TRUE(view->wordWrap);

    // The rest of the page is the page of a one-letter payee.
    const ReportPage& page = report.pages[0];
    Report plain;
    Exec(QStringLiteral("update T104 set Payee = 'J'"));
    buildCheckPages(session, {Scalar(QStringLiteral("select rowid from T104")).toLongLong()},
                    QStringLiteral("CheckID asc"), plain);
    const ReportPage& other = plain.pages[0];
    ASSERT_EQ(page.count(), other.count());
    for (int i = 0; i < page.count(); ++i) {
        EXPECT_EQ(page.object(i).bounds(), other.object(i).bounds()) << "view " << i;
        if (page.object(i).kind() != ReportView::Kind::Memo)
            continue;
        const auto& a = static_cast<const ReportText&>(page.object(i));
        const auto& b = static_cast<const ReportText&>(other.object(i));
        EXPECT_EQ(a.font.size, b.font.size) << "view " << i;
        if (&a != view) {
            EXPECT_EQ(a.text(), b.text()) << "view " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Payees, FittingPayee,
    ::testing::Combine(::testing::Values("Jane Doe", "Springfield County Water Department",
                                         "Dr. Maria-Elena Fernández-Castellanos, M.D.",
                                         "Springfield County Department of Public Wo"),
                       ::testing::Values(Stock::Blank, Stock::PrePrinted)),
    [](const auto& testCase) {
        return caseName(QString::fromUtf8(std::get<0>(testCase.param)))
               + (std::get<1>(testCase.param) == Stock::Blank ? "_BlankStock" : "_PrePrintedStock");
    });
