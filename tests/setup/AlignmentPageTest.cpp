/*
 * Tests `buildAlignmentPage`, which fills a `Report` with one landscape page of 83 objects in a
 * fixed order: 13 lines (outline, banking-code line, MICR box and its dividers), then 65 ticks,
 * then 5 text captions. Every test reads those objects by index, so the order asserted in the
 * first test is what makes the casts in `lineAt` and the caption loop valid. Geometry is checked
 * object by object in report units, and the last test renders the page at 96 dpi to confirm that
 * the outline really reaches the paper.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "platform/Report.h"
#include "setup/AlignmentPage.h"

using namespace penvora;

namespace {

// Unchecked `static_cast`: valid only for indices 0–77, which the first test asserts are all of
// `Line` kind; a caption index here would read a `ReportText` as a line.
const ReportLine& lineAt(const ReportPage& page, int i)
{
    return static_cast<const ReportLine&>(page.object(i));
}

class AlignmentPage : public ::testing::Test {
protected:
    // Each test gets its own freshly built `Report`, so a test that builds again starts from
    // exactly one page.
    void SetUp() override { buildAlignmentPage(report); }
    const ReportPage& page() const { return report.pages[0]; }
    Report report;
};

TEST_F(AlignmentPage, IsOneLandscapePageOfThirteenLinesSixtyFiveTicksAndFiveCaptions)
{
    ASSERT_EQ(report.pages.count(), 1);
    EXPECT_EQ(page().className(), QStringLiteral("TfrPageReport"));
    EXPECT_EQ(page().orientation(), QPageLayout::Landscape);
    EXPECT_GT(page().pageWidth(), page().pageHeight());
    // The outline must fit once turned: 9 inches across, 5 down.
    EXPECT_GE(page().pageWidth(), 9 * 96);
    // 13 lines plus 65 ticks give 78 lines at indices 0–77; the five captions follow at 78–82, for
    // 83 objects in all.
    ASSERT_EQ(page().count(), 83);
    for (int i = 0; i < 78; ++i)
        EXPECT_EQ(page().object(i).kind(), ReportView::Kind::Line) << i;
    for (int i = 78; i < 83; ++i)
        EXPECT_EQ(page().object(i).kind(), ReportView::Kind::Memo) << i;
}

TEST_F(AlignmentPage, BuildingAgainReplacesThePage)
{
    // A second build on the same `Report` must replace the page rather than append one, so both
    // the page count and the object count stay as after `SetUp`.
    buildAlignmentPage(report);
    EXPECT_EQ(report.pages.count(), 1);
    EXPECT_EQ(report.pages[0].count(), 83);
}

struct LineCase {
    const char* name;
    int index;
    QRect bounds;   // left, top, width, height in report units
};

class AlignmentLines : public AlignmentPage, public ::testing::WithParamInterface<LineCase> {};

TEST_P(AlignmentLines, StandWhereTheCheckNeedsThem)
{
    const LineCase& c = GetParam();
    const ReportLine& l = lineAt(page(), c.index);
    // A width of 0 marks a vertical line and a height of 0 a horizontal one. The edges meet
    // exactly: OutlineTop runs from 45 to 45+771 = 816, which is OutlineRight's left, and
    // OutlineLeft runs from 137 down 321 to 458, which is OutlineBottom's top.
    EXPECT_EQ(l.bounds(), c.bounds);
    EXPECT_EQ(l.frameWidth, 1);
    EXPECT_EQ(l.fillColor, QColor(Qt::black));
}

INSTANTIATE_TEST_SUITE_P(
    lines, AlignmentLines,
    ::testing::Values(LineCase{"OutlineTop", 0, QRect(45, 137, 771, 0)},
                      LineCase{"OutlineBottom", 1, QRect(45, 458, 771, 0)},
                      LineCase{"OutlineLeft", 2, QRect(45, 137, 0, 321)},
                      LineCase{"OutlineRight", 3, QRect(816, 137, 0, 321)},
                      LineCase{"BankingCodeLine", 4, QRect(45, 401, 771, 0)},
                      LineCase{"BoxTop", 5, QRect(58, 406, 733, 0)},
                      LineCase{"BoxInner", 6, QRect(58, 418, 733, 0)},
                      LineCase{"BoxBottom", 7, QRect(58, 441, 733, 0)},
                      LineCase{"BoxLeft", 8, QRect(58, 406, 0, 36)},
                      LineCase{"RoutingLeft", 9, QRect(306, 406, 0, 36)},
                      LineCase{"RoutingRight", 10, QRect(430, 406, 0, 36)},
                      LineCase{"Divider", 11, QRect(644, 406, 0, 36)},
                      LineCase{"BoxRight", 12, QRect(790, 406, 0, 36)}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct TickCase {
    int tick;
    int left;
    int height;
    int frameWidth;
};

class AlignmentTicks : public AlignmentPage, public ::testing::WithParamInterface<TickCase> {};

TEST_P(AlignmentTicks, HangFromTheInnerLineOneCharacterApart)
{
    const TickCase& c = GetParam();
    // Tick n is object 12+n, so tick 1 is index 13 and tick 65 is index 77. Every tick starts on
    // BoxInner at y 418. A thin tick is 23 tall and so reaches BoxBottom at 418+23 = 441; a thick
    // one is 22 tall with a frame width of 2.
    const ReportLine& l = lineAt(page(), 12 + c.tick);
    EXPECT_EQ(l.bounds(), QRect(c.left, 418, 0, c.height));
    EXPECT_FALSE(l.isHorizontal());
    EXPECT_EQ(l.frameWidth, c.frameWidth);
}

// The chosen ticks include the first and last, plus 22, 33, 52 and 65, which coincide with the
// routing edges, the divider and the box's right edge checked below.
INSTANTIATE_TEST_SUITE_P(Ticks, AlignmentTicks,
                         ::testing::Values(TickCase{1, 69, 23, 1}, TickCase{2, 80, 22, 2}, TickCase{7, 136, 22, 2},
                                           TickCase{22, 306, 22, 2}, TickCase{33, 430, 23, 1},
                                           TickCase{52, 644, 22, 2}, TickCase{62, 757, 22, 2},
                                           TickCase{65, 790, 23, 1}),
                         [](const auto& testCase) { return "Tick" + std::to_string(testCase.param.tick); });

TEST_F(AlignmentPage, ThirteenTicksAreThickAndTheRoutingFieldHoldsElevenSteps)
{
    // Ticks are told apart only by frame width, so counting width 2 over all 65 gives the number
    // of thick ones.
    int thick = 0;
    for (int i = 1; i <= 65; ++i)
        if (lineAt(page(), 12 + i).frameWidth == 2)
            ++thick;
    EXPECT_EQ(thick, 13);
    // Ticks 22 and 33 fall on the routing field's edges, 52 on the divider,
    // 65 on the box's right edge.
    EXPECT_EQ(lineAt(page(), 12 + 22).left, lineAt(page(), 9).left);
    EXPECT_EQ(lineAt(page(), 12 + 33).left, lineAt(page(), 10).left);
    EXPECT_EQ(lineAt(page(), 12 + 52).left, lineAt(page(), 11).left);
    EXPECT_EQ(lineAt(page(), 12 + 65).left, lineAt(page(), 12).left);
}

struct CaptionCase {
    const char* text;
    QRect bounds;
    int size;
    bool bold;
};

TEST_F(AlignmentPage, CaptionsInTheirOrderWithTheirFonts)
{
    const CaptionCase captions[] = {
        {"Routing Number", QRect(335, 406, 300, 50), 7, false},
        {"Your Check Alignment", QRect(226, 229, 300, 50), 16, true},
        {"Reserved For Banking Code Only Below This Line", QRect(254, 385, 300, 50), 7, true},
        {"Align your check BUTTOM and RIGHT lines", QRect(272, 443, 350, 50), 7, true},
        {"Note:Please make sure your check Routing Number is inside the Rounting Number box.",
         QRect(90, 486, 350, 50), 7, true},
    };
    for (int i = 0; i < 5; ++i) {
        // The captions must appear in exactly this order after the 78 lines; each is cast to
        // `ReportText` on the strength of the `Memo` kind checked in the first test.
        const auto& m = static_cast<const ReportText&>(page().object(78 + i));
        // `memo` holds the caption's lines, and each caption here is a single line.
        EXPECT_EQ(m.memo, QStringList{QString::fromLatin1(captions[i].text)}) << i;
        EXPECT_EQ(m.bounds(), captions[i].bounds) << i;
        EXPECT_EQ(m.font.name, QStringLiteral("Times New Roman")) << i;
        EXPECT_EQ(m.font.size, captions[i].size) << i;
        EXPECT_EQ(m.font.bold, captions[i].bold) << i;
        EXPECT_FALSE(m.font.italic) << i;
    }
}

TEST_F(AlignmentPage, DrawsTheOutlineOnThePaper)
{
    // At 96 dpi one report unit maps to one pixel, as the 9×96 width check assumes, so pixel
    // coordinates can be read straight from the line bounds above.
    const QImage img = renderPageImage(page(), 96);
    ASSERT_FALSE(img.isNull());
    EXPECT_GT(img.width(), img.height());
    // A pixel on the outline's top edge is dark, one well inside the check is not.
    int darkest = 255;
    // The outline's top edge lies at y 137; scanning rows 135–139 tolerates the rendered stroke
    // landing up to two pixels off.
    for (int y = 135; y <= 139; ++y)
        darkest = std::min(darkest, qGray(img.pixel(400, y)));
    EXPECT_LT(darkest, 128);
    // (400, 300) lies inside the outline, below the title caption's box (which ends at y 279) and
    // above the banking-code line at 401, so no line or text should darken it.
    EXPECT_GT(qGray(img.pixel(400, 300)), 200);
}

} // namespace
