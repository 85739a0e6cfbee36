/*
 * Unit tests for the ruler widgets, built on GoogleTest and Qt Test. The pure functions
 * layoutRuler, rulerStep, formatRulerValue, convertRulerOffset, rulerValueAt and layoutCorner are
 * fed fixed inputs, with text metrics of 13 pixels height and 7 pixels per character so every
 * position is exact. The Ruler and RulerCorner widgets are then checked for their defaults, setter
 * rules, repaint behaviour and the pixels their paint produces. Most layout cases start from one
 * baseline, a 694 by 30 top ruler at 110 pixels per inch in inches, and change one or two inputs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include "widgets/Ruler.h"
#include "support/TestNames.h"

using namespace penvora;

// Readable texts in failure messages.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The unit as a test case's name.
std::string unitCaseName(RulerUnit unit)
{
    // Indexed by the enum's integer value, so the order must follow RulerUnit's enumerators, and
    // only seven values are covered. The results become GoogleTest case names, so they must stay
    // unique and alphanumeric.
    static const char* const names[] = {"Kilo", "Meter", "Centi", "Milli", "Inch", "Pixel", "None"};
    return names[int(unit)];
}

} // namespace

namespace {

// Text 13 pixels high, 7 pixels per character: positions come out exact.
RulerTextMetrics fixedMetrics()
{
    RulerTextMetrics m;
    m.height = 13;
    // Width grows linearly with character count, so "1" is 7 wide and its half, 3, is the label's
    // left shift in the expected points.
    m.width = [](const QString& text) { return int(text.size()) * 7; };
    return m;
}

// The baseline that the main-ruler, direction, reverse and label tests copy and then change; at
// 110 pixels per inch and scale 100 a tenth of an inch is 11 pixels.
RulerInput mainTopRuler()
{
    RulerInput in;
    in.direction = RulerDirection::Top;
    in.width = 694;
    in.height = 30;
    in.pixelsPerInch = 110;
    in.scale = 100;
    in.unit = RulerUnit::Inch;
    in.text = fixedMetrics();
    return in;
}

// Collects only the label texts, in layout order, so a whole row of labels compares in one
// assertion.
QStringList labelTexts(const RulerLayout& layout)
{
    QStringList texts;
    for (const RulerLabel& l : layout.labels)
        texts << l.text;
    return texts;
}

// Same as labelTexts but for positions along the ruler, kept separate so text and placement
// failures read apart.
QList<int> labelPositions(const RulerLayout& layout)
{
    QList<int> pos;
    for (const RulerLabel& l : layout.labels)
        pos << l.pos;
    return pos;
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    // Counts every Paint event reaching the filtered widget. The counter is reset by the caller,
    // not here.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the paint reach the ruler, so counting never suppresses drawing.
        return false;
    }
};

} // namespace

// --- The main window's top ruler ------------------------------------------

TEST(RulerLayouts, MainTopRulerInInchesAt110PerInch)
{
    // Tick positions follow from advance 11 at scale 100: ticks every two steps, 22 pixels; a long
    // tick every fifth tick, 110 pixels, one inch.
    const RulerLayout layout = layoutRuler(mainTopRuler());

    EXPECT_DOUBLE_EQ(layout.step.advance, 11.0);
    EXPECT_DOUBLE_EQ(layout.step.scaleFactor, 1.0);
    // A 2-pixel border on both ends leaves 694 - 4 = 690 pixels of band width.
    EXPECT_EQ(layout.band, QRect(2, 10, 690, 12));

    // 682 = 22 * 31 is the last multiple of 22 that fits in 694 pixels, hence 32 ticks.
    ASSERT_EQ(layout.ticks.size(), 32);   // 0, 22, ... 682
    QList<int> longTicks;
    for (int i = 0; i < layout.ticks.size(); ++i) {
        const RulerTick& t = layout.ticks[i];
        EXPECT_EQ(t.pos, 22 * i);
        // Ticks hang from the bottom row 29 toward the band: a long tick of 8 ends at row 22, a
        // short one of 6 at row 24.
        EXPECT_EQ(t.line, QLine(t.pos, 29, t.pos, 30 - t.length));
        if (t.length == 8)
            longTicks << t.pos;
        else
            EXPECT_EQ(t.length, 6);
    }
    // Long ticks fall every 110 pixels, each whole inch, including the one at 0.
    EXPECT_EQ(longTicks, (QList<int>{0, 110, 220, 330, 440, 550, 660}));

    QList<int> halves;
    for (const RulerHalfMark& h : layout.halfMarks) {
        halves << h.pos;
        EXPECT_EQ(h.line, QLine(h.pos, 16, h.pos, 19));   // M = (13 + 14) div 2
    }
    EXPECT_EQ(halves, (QList<int>{55, 165, 275, 385, 495, 605}));

    EXPECT_EQ(labelTexts(layout), (QStringList{"1", "2", "3", "4", "5", "6"}));
    for (const RulerLabel& l : layout.labels) {
        // The label is centred on its tick by half of the 7-pixel width (3) and sits above the
        // tick: 30 - 13 text height - 8 tick length = row 9.
        EXPECT_EQ(l.at, QPoint(l.pos - 3, 30 - 13 - 8)) << l.text.toStdString();
        EXPECT_EQ(l.escapement, 0);
    }
    EXPECT_EQ(labelPositions(layout), (QList<int>{110, 220, 330, 440, 550, 660}));
}

// --- Each edge --------------------------------------------------------------

struct DirectionCase {
    // Names the parameterised case in test output.
    const char* name;
    RulerDirection dir;
    int width, height;
    // Expected band rectangle; top and bottom share a horizontal band, left and right a vertical
    // one.
    QRect band;
    QLine longTickAt110;
    QPoint label1At;
    // Text rotation in degrees: 0 for top and bottom, 90 for left, 270 for right.
    int escapement;
    QLine halfMarkAt55;
};

class RulerDirections : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(RulerDirections, PlacesBandTicksLabelsAndHalfMarks)
{
    const DirectionCase& c = GetParam();
    RulerInput in = mainTopRuler();
    in.direction = c.dir;
    in.width = c.width;
    in.height = c.height;
    const RulerLayout layout = layoutRuler(in);

    EXPECT_EQ(layout.band, c.band);
    ASSERT_GT(layout.ticks.size(), 5);
    // Index 5 is the tick at 5 * 22 = 110, the first long tick, one inch from the start.
    EXPECT_EQ(layout.ticks[5].line, c.longTickAt110);
    ASSERT_FALSE(layout.labels.isEmpty());
    EXPECT_EQ(layout.labels[0].text, "1");
    EXPECT_EQ(layout.labels[0].at, c.label1At);
    EXPECT_EQ(layout.labels[0].escapement, c.escapement);
    ASSERT_FALSE(layout.halfMarks.isEmpty());
    EXPECT_EQ(layout.halfMarks[0].line, c.halfMarkAt55);
}

// Text height 13, "1" 7 wide, M = 13, band depth 19, border 2.
INSTANTIATE_TEST_SUITE_P(
    edges, RulerDirections,
    ::testing::Values(
        DirectionCase{"Top", RulerDirection::Top, 694, 30, QRect(2, 10, 690, 12), QLine(110, 29, 110, 22), QPoint(107, 9), 0,
                      QLine(55, 16, 55, 19)},
        DirectionCase{"Bottom", RulerDirection::Bottom, 694, 30, QRect(2, 8, 690, 12), QLine(110, 0, 110, 7), QPoint(107, 8), 0,
                      QLine(55, 11, 55, 14)},
        DirectionCase{"Left", RulerDirection::Left, 27, 303, QRect(8, 2, 11, 299), QLine(26, 110, 19, 110), QPoint(7, 113), 90,
                      QLine(13, 55, 16, 55)},
        DirectionCase{"Right", RulerDirection::Right, 27, 303, QRect(8, 2, 11, 299), QLine(0, 110, 7, 110), QPoint(20, 107), 270,
                      QLine(11, 55, 14, 55)}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// With Reverse, distances are measured from the far end, so a tick at distance d sits at width -
// d.
TEST(RulerLayouts, ReverseCountsFromTheFarEnd)
{
    RulerInput in = mainTopRuler();
    in.width = 200;
    in.height = 24;
    in.scaleDir = RulerScaleDirection::Reverse;
    const RulerLayout layout = layoutRuler(in);

    // Distances 0, 22, ... 198 give ten ticks; 220 would pass the 200-pixel length.
    ASSERT_EQ(layout.ticks.size(), 10);   // distances 0 .. 198
    // Distance 0 maps to position 200, the far edge itself.
    EXPECT_EQ(layout.ticks[0].pos, 200);
    EXPECT_EQ(layout.ticks[0].line, QLine(200, 23, 200, 16));
    EXPECT_EQ(layout.ticks[1].pos, 178);
    // 200 - 110 = 90, the one-inch tick, so it is long and carries label "1".
    EXPECT_EQ(layout.ticks[5].pos, 90);
    EXPECT_EQ(layout.ticks[5].length, 8);
    EXPECT_EQ(labelTexts(layout), QStringList{"1"});
    EXPECT_EQ(labelPositions(layout), QList<int>{90});
    ASSERT_EQ(layout.halfMarks.size(), 2);
    // Half marks at distances 55 and 165 land at 200 - 55 = 145 and 200 - 165 = 35.
    EXPECT_EQ(layout.halfMarks[0].pos, 145);
    EXPECT_EQ(layout.halfMarks[1].pos, 35);
}

// --- Step size and scale factor ---------------------------------------------

struct StepCase {
    // Pixels per inch passed to rulerStep.
    int ppi;
    int scale;
    RulerUnit unit;
    // Factor from the previous paint, used when no band in rulerStep covers the scale.
    double previous;
    double factor;
    // Expected pixels per step. For inches it equals ppi * scale / 100 * factor / 10, e.g. scale
    // 3: 110 * 0.03 * 25 / 10 = 8.25.
    double advance;
};

class RulerSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(RulerSteps, FactorAndAdvance)
{
    const StepCase& c = GetParam();
    // rulerStep returns both the scale factor chosen for the zoom and the resulting pixel advance
    // per step.
    const RulerStep step = rulerStep(c.ppi, c.scale, c.unit, c.previous);
    EXPECT_DOUBLE_EQ(step.scaleFactor, c.factor);
    EXPECT_NEAR(step.advance, c.advance, 1e-9);
}

// Each pair of inch rows brackets one band of scales and its factor, e.g. 51 and 125 both give
// factor 1 and 126 gives 0.5, so the advance stays near 5 to 18 pixels. Metric units share one
// advance per millimetre, 96 / 10 / 2.54 at 96 ppi; pixels step 5 times scale / 100 times factor,
// independent of ppi.
INSTANTIATE_TEST_SUITE_P(
    Table, RulerSteps,
    ::testing::Values(
        StepCase{110, 1, RulerUnit::Inch, 1.0, 100, 11}, StepCase{110, 2, RulerUnit::Inch, 1.0, 50, 11},
        StepCase{110, 3, RulerUnit::Inch, 1.0, 25, 8.25}, StepCase{110, 5, RulerUnit::Inch, 1.0, 25, 13.75},
        StepCase{110, 6, RulerUnit::Inch, 1.0, 20, 13.2}, StepCase{110, 8, RulerUnit::Inch, 1.0, 20, 17.6},
        StepCase{110, 9, RulerUnit::Inch, 1.0, 10, 9.9}, StepCase{110, 12, RulerUnit::Inch, 1.0, 10, 13.2},
        StepCase{110, 13, RulerUnit::Inch, 1.0, 5, 7.15}, StepCase{110, 25, RulerUnit::Inch, 1.0, 5, 13.75},
        StepCase{110, 26, RulerUnit::Inch, 1.0, 4, 11.44}, StepCase{110, 35, RulerUnit::Inch, 1.0, 4, 15.4},
        StepCase{110, 36, RulerUnit::Inch, 1.0, 2, 7.92}, StepCase{110, 50, RulerUnit::Inch, 1.0, 2, 11},
        StepCase{110, 51, RulerUnit::Inch, 1.0, 1, 5.61}, StepCase{110, 100, RulerUnit::Inch, 1.0, 1, 11},
        StepCase{110, 125, RulerUnit::Inch, 1.0, 1, 13.75}, StepCase{110, 126, RulerUnit::Inch, 1.0, 0.5, 6.93},
        StepCase{110, 300, RulerUnit::Inch, 1.0, 0.5, 16.5}, StepCase{110, 301, RulerUnit::Inch, 1.0, 0.25, 8.2775},
        StepCase{110, 400, RulerUnit::Inch, 1.0, 0.25, 11}, StepCase{110, 401, RulerUnit::Inch, 1.0, 0.2, 8.822},
        StepCase{110, 500, RulerUnit::Inch, 1.0, 0.2, 11}, StepCase{110, 501, RulerUnit::Inch, 1.0, 0.1, 5.511},
        StepCase{110, 1000, RulerUnit::Inch, 1.0, 0.1, 11},
        // No entry above 1000: the factor of the last paint stays.
        StepCase{110, 1001, RulerUnit::Inch, 0.2, 0.2, 22.022}, StepCase{110, 5000, RulerUnit::Inch, 1.0, 1.0, 550},
        // A millimetre, five pixels.
        StepCase{96, 100, RulerUnit::Centimetre, 1.0, 1, 96 / 10.0 / 2.54}, StepCase{96, 100, RulerUnit::Millimetre, 1.0, 1, 96 / 10.0 / 2.54},
        StepCase{96, 100, RulerUnit::Kilometre, 1.0, 1, 96 / 10.0 / 2.54}, StepCase{96, 100, RulerUnit::Pixel, 1.0, 1, 5},
        StepCase{96, 200, RulerUnit::Pixel, 1.0, 0.5, 5}, StepCase{300, 100, RulerUnit::Pixel, 1.0, 1, 5}),
    [](const auto& testCase) {
        // Joins unit, ppi and scale, e.g. Inch_110ppi_Scale3; every row in the table must give a
        // distinct name.
        return unitCaseName(testCase.param.unit) + "_" + std::to_string(testCase.param.ppi) + "ppi_Scale"
               + std::to_string(testCase.param.scale);
    });

// At a scale of two billion the step must stay positive so the layout loop advances, and it is so
// wide that only the tick at 0 fits.
TEST(RulerSteps, HugeZoomStillStepsForward)
{
    const RulerStep step = rulerStep(96, 2000000000, RulerUnit::Pixel, 1.0);
    EXPECT_GT(step.advance, 0.0);
    RulerInput in = mainTopRuler();
    in.unit = RulerUnit::Pixel;
    in.scale = 2000000000;
    const RulerLayout layout = layoutRuler(in);
    ASSERT_EQ(layout.ticks.size(), 1);
    EXPECT_EQ(layout.ticks[0].pos, 0);
}

// The widget keeps the factor found by its last paint, so the factor for a scale above 1000
// depends on what was painted before.
TEST(RulerWidget, ScaleAbove1000KeepsTheFactorOfTheLastPaint)
{
    Ruler ruler;
    ruler.setCustomPixelsPerInch(110);
    ruler.setUnit(RulerUnit::Inch);

    // grab() forces a paint, which is where the widget updates scaleFactor and advance.
    ruler.setScale(1001);
    ruler.grab();
    // With no earlier factor the starting factor 1.0 stays.
    EXPECT_DOUBLE_EQ(ruler.scaleFactor(), 1.0);   // nothing painted before

    ruler.setScale(500);
    ruler.grab();
    EXPECT_DOUBLE_EQ(ruler.scaleFactor(), 0.2);
    // 500 chose 0.2; 1001 is past the last band, so 0.2 remains.
    ruler.setScale(1001);
    ruler.grab();
    EXPECT_DOUBLE_EQ(ruler.scaleFactor(), 0.2);
    // 11 * 10.01 * 0.2 = 22.022 pixels per step, matching the 1001 row of the step table.
    EXPECT_NEAR(ruler.advance(), 11 * 10.01 * 0.2, 1e-9);

    ruler.setScale(1000);
    ruler.grab();
    EXPECT_DOUBLE_EQ(ruler.scaleFactor(), 0.1);
}

// --- Labels by unit ----------------------------------------------------------

TEST(RulerLayouts, CentimetresAt96PerInchLabelEveryCentimetre)
{
    // A 200-pixel top ruler at 96 ppi in centimetres.
    RulerInput in = mainTopRuler();
    in.width = 200;
    in.pixelsPerInch = 96;
    in.unit = RulerUnit::Centimetre;
    const RulerLayout layout = layoutRuler(in);

    // One millimetre: 96 / 25.4 = 3.78 pixels.
    EXPECT_NEAR(layout.step.advance, 3.78, 0.005);
    EXPECT_EQ(labelTexts(layout), (QStringList{"1", "2", "3", "4", "5"}));
    QList<int> expected;
    for (int k = 1; k <= 5; ++k)
        expected << int(k * 96 / 2.54);
    // Positions truncate k centimetres in pixels, e.g. 96 / 2.54 = 37.8 gives 37; 6 cm would be
    // 226, past 200.
    EXPECT_EQ(labelPositions(layout), expected);   // 37, 75, 113, 151, 188
}

TEST(RulerLayouts, PixelsStepFiveAndLabelEveryFifty)
{
    RulerInput in = mainTopRuler();
    in.width = 200;
    in.unit = RulerUnit::Pixel;
    const RulerLayout layout = layoutRuler(in);

    EXPECT_DOUBLE_EQ(layout.step.advance, 5.0);
    // Ticks fall every two 5-pixel steps, 10 pixels apart, so 0 .. 190 gives 20 of them and
    // ticks[3] is at 30.
    ASSERT_EQ(layout.ticks.size(), 20);
    EXPECT_EQ(layout.ticks[3].pos, 30);
    EXPECT_EQ(labelTexts(layout), (QStringList{"50", "100", "150"}));
    EXPECT_EQ(labelPositions(layout), (QList<int>{50, 100, 150}));
}

// Name, unit, scale, offset and minus setting for one row of expected label texts on the baseline
// ruler.
struct LabelCase {
    const char* name;
    RulerUnit unit;
    int scale;
    double offset;
    bool showMinus;
    QStringList texts;
};

class RulerLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(RulerLabels, Texts)
{
    const LabelCase& c = GetParam();
    RulerInput in = mainTopRuler();
    in.unit = c.unit;
    in.scale = c.scale;
    in.offset = c.offset;
    in.showMinus = c.showMinus;
    // Only the texts are compared; positions are checked in the layout tests above.
    EXPECT_EQ(labelTexts(layoutRuler(in)), c.texts);
}

// The 694-pixel top ruler at 110 per inch.
INSTANTIATE_TEST_SUITE_P(
    units, RulerLabels,
    ::testing::Values(
        LabelCase{"MinusShown", RulerUnit::Inch, 100, -3, true, {"-2", "-1", "0", "1", "2", "3"}},
        LabelCase{"MinusDropped", RulerUnit::Inch, 100, -3, false, {"2", "1", "0", "1", "2", "3"}},
        // Twice the size: a label every half inch, 110 pixels apart.
        LabelCase{"InchHalves", RulerUnit::Inch, 200, 0, true, {"0.5", "1", "1.5", "2", "2.5", "3"}},
        LabelCase{"InchOffsetKeepsTwoDecimals", RulerUnit::Inch, 100, 0.125, true,
                  {"1.12", "2.12", "3.12", "4.12", "5.12", "6.12"}},
        LabelCase{"Millimetres", RulerUnit::Millimetre, 100, 0, true,
                  {"10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "110", "120", "130", "140",
                   "150", "160"}},
        LabelCase{"Metres", RulerUnit::Metre, 100, 0, true,
                  {"0.01", "0.02", "0.03", "0.04", "0.05", "0.06", "0.07", "0.08", "0.09", "0.1", "0.11", "0.12",
                   "0.13", "0.14", "0.15", "0.16"}},
        LabelCase{"Kilometres", RulerUnit::Kilometre, 100, 0, true,
                  {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        LabelCase{"PixelsRoundToWhole", RulerUnit::Pixel, 100, 0.5, true,
                  {"50", "100", "150", "200", "250", "300", "350", "400", "450", "500", "550", "600", "650"}},
        LabelCase{"PixelsHalfGoesToEven", RulerUnit::Pixel, 100, 1.5, true,
                  {"52", "102", "152", "202", "252", "302", "352", "402", "452", "502", "552", "602", "652"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct FormatCase {
    double value;
    const char* text;
};

class RulerValueFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(RulerValueFormat, AtMostTwoDecimals)
{
    // Compares as std::string so gtest prints both sides readably.
    EXPECT_EQ(formatRulerValue(GetParam().value).toStdString(), GetParam().text);
}

// At most two decimals, rounded; no "-0" for negative zero or values that round to zero; 1.005 and
// -1.005 round away from zero to 1.01 and -1.01; large values print without exponent.
INSTANTIATE_TEST_SUITE_P(Values, RulerValueFormat,
                         ::testing::Values(FormatCase{0, "0"}, FormatCase{-0.0, "0"}, FormatCase{1, "1"},
                                           FormatCase{-2, "-2"}, FormatCase{1.5, "1.5"}, FormatCase{0.05, "0.05"},
                                           FormatCase{1.005, "1.01"}, FormatCase{-1.005, "-1.01"},
                                           FormatCase{0.004, "0"}, FormatCase{-0.004, "0"},
                                           FormatCase{0.3 - 0.1 * 3, "0"}, FormatCase{2.999, "3"},
                                           FormatCase{12345.678, "12345.68"}, FormatCase{1e20, "100000000000000000000"}),
                         [](const auto& testCase) { return "Number_" + test::numberName(testCase.param.value); });

// --- Offsets and values ------------------------------------------------------

struct OffsetCase {
    // Unit of the given offset; the result is expected in the unit named by to.
    RulerUnit from;
    RulerUnit to;
    double offset;
    double expected;
};

class RulerOffsets : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(RulerOffsets, ConvertsThroughMillimetres)
{
    const OffsetCase& c = GetParam();
    // 110 is the pixels-per-inch used for pixel conversions: one inch gives 110 pixels, 55 pixels
    // give half an inch.
    EXPECT_NEAR(convertRulerOffset(c.offset, c.from, c.to, 110), c.expected, 1e-9);
}

// None behaves as millimetres: 7 mm to None stays 7, and 7 in None becomes 0.7 cm.
INSTANTIATE_TEST_SUITE_P(units, RulerOffsets,
                         ::testing::Values(OffsetCase{RulerUnit::Centimetre, RulerUnit::Millimetre, 1, 10}, OffsetCase{RulerUnit::Millimetre, RulerUnit::Centimetre, 10, 1},
                                           OffsetCase{RulerUnit::Inch, RulerUnit::Millimetre, 1, 25.4}, OffsetCase{RulerUnit::Inch, RulerUnit::Pixel, 1, 110},
                                           OffsetCase{RulerUnit::Pixel, RulerUnit::Inch, 55, 0.5}, OffsetCase{RulerUnit::Centimetre, RulerUnit::Metre, 250, 2.5},
                                           OffsetCase{RulerUnit::Metre, RulerUnit::Kilometre, 1500, 1.5}, OffsetCase{RulerUnit::Millimetre, RulerUnit::None, 7, 7},
                                           OffsetCase{RulerUnit::None, RulerUnit::Centimetre, 7, 0.7}),
                         [](const auto& testCase) {
                             return unitCaseName(testCase.param.from) + "_to_" + unitCaseName(testCase.param.to);
                         });

// A fresh Ruler starts in centimetres, so offset 1 means 1 cm.
TEST(RulerWidget, ChangingUnitsConvertsTheOffset)
{
    Ruler ruler;
    ASSERT_EQ(ruler.unit(), RulerUnit::Centimetre);
    ruler.setOffset(1);
    ruler.setUnit(RulerUnit::Millimetre);
    EXPECT_EQ(ruler.unit(), RulerUnit::Millimetre);
    // Switching to millimetres rescales the stored offset, 1 cm becoming 10 mm.
    EXPECT_DOUBLE_EQ(ruler.offset(), 10.0);
    // Setting the unit it already has must not convert again, else the offset would grow to 100.
    ruler.setUnit(RulerUnit::Millimetre);   // the same unit converts nothing
    EXPECT_DOUBLE_EQ(ruler.offset(), 10.0);
}

// Arguments of rulerValueAt, with the ruler length fixed at 694 in the test body.
struct ValueCase {
    const char* name;
    int p;
    RulerScaleDirection dir;
    RulerUnit unit;
    int scale;
    int ppi;
    double offset;
    double expected;
};

class RulerValueAtPixel : public ::testing::TestWithParam<ValueCase> {};

TEST_P(RulerValueAtPixel, ValueAtPixel)
{
    const ValueCase& c = GetParam();
    // Value = pixel distance from the start, or from 694 when reversed, turned into units at the
    // given scale and ppi, plus the offset. Reverse: 694 - 584 = 110 pixels, one inch. Centi: 96
    // pixels at 96 ppi are 2.54 cm, plus offset 1 gives 3.54. PixelWholeParts: 51 pixels at scale
    // 200 are 25.5, offset 3.7; whole parts 25 + 3 give 28. With None the value is the offset
    // alone.
    EXPECT_NEAR(rulerValueAt(c.p, 694, c.dir, c.unit, c.scale, c.ppi, c.offset), c.expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    units, RulerValueAtPixel,
    ::testing::Values(ValueCase{"Inch", 110, RulerScaleDirection::Normal, RulerUnit::Inch, 100, 110, 0, 1.0},
                      ValueCase{"InchReverse", 584, RulerScaleDirection::Reverse, RulerUnit::Inch, 100, 110, 0, 1.0},
                      ValueCase{"InchOffset", 55, RulerScaleDirection::Normal, RulerUnit::Inch, 100, 110, -3, -2.5},
                      ValueCase{"InchZoomed", 220, RulerScaleDirection::Normal, RulerUnit::Inch, 200, 110, 0, 1.0},
                      ValueCase{"Centi", 96, RulerScaleDirection::Normal, RulerUnit::Centimetre, 100, 96, 1, 3.54},
                      ValueCase{"Milli", 48, RulerScaleDirection::Normal, RulerUnit::Millimetre, 50, 96, 0, 25.4},
                      ValueCase{"Meter", 96, RulerScaleDirection::Normal, RulerUnit::Metre, 100, 96, 0, 0.0254},
                      ValueCase{"Kilo", 96, RulerScaleDirection::Normal, RulerUnit::Kilometre, 100, 96, 0, 0.0000254},
                      ValueCase{"PixelWholeParts", 51, RulerScaleDirection::Normal, RulerUnit::Pixel, 200, 96, 3.7, 28},
                      ValueCase{"NoneIsTheOffset", 300, RulerScaleDirection::Normal, RulerUnit::None, 100, 96, 4.5, 4.5}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A left ruler measures along its height, so length 303 is used, not the width.
TEST(RulerWidget, PixelsToUnitsUsesTheRulerLength)
{
    Ruler ruler;
    ruler.resize(27, 303);
    ruler.setDirection(RulerDirection::Left);
    ruler.setUnit(RulerUnit::Inch);
    ruler.setCustomPixelsPerInch(110);
    ruler.setScaleDir(RulerScaleDirection::Reverse);
    // Reverse from 303: 303 - 193 = 110 pixels, one inch at 110 ppi.
    EXPECT_NEAR(ruler.pixelsToUnits(193), 1.0, 1e-12);
}

// --- The corner ---------------------------------------------------------------

struct UnitTextCase {
    RulerUnit unit;
    const char* abbreviation;
    const char* hint;
};

class RulerCornerUnits : public ::testing::TestWithParam<UnitTextCase> {};

TEST_P(RulerCornerUnits, ShowsAbbreviationAndHint)
{
    // The corner shows the unit's abbreviation and puts the unit's full name in its tool tip; None
    // leaves both empty.
    RulerCorner corner;
    corner.setUnit(GetParam().unit);
    EXPECT_EQ(corner.unit(), GetParam().unit);
    EXPECT_EQ(corner.abbreviation().toStdString(), GetParam().abbreviation);
    EXPECT_EQ(corner.toolTip().toStdString(), GetParam().hint);
}

INSTANTIATE_TEST_SUITE_P(units, RulerCornerUnits,
                         ::testing::Values(UnitTextCase{RulerUnit::Kilometre, "km", "kilometer"}, UnitTextCase{RulerUnit::Metre, "m", "meter"},
                                           UnitTextCase{RulerUnit::Centimetre, "cm", "centimeter"},
                                           UnitTextCase{RulerUnit::Millimetre, "mm", "millimeter"}, UnitTextCase{RulerUnit::Inch, "in", "inch"},
                                           UnitTextCase{RulerUnit::Pixel, "px", "pixel"}, UnitTextCase{RulerUnit::None, "", ""}),
                         [](const auto& testCase) { return unitCaseName(testCase.param.unit); });

// Corner defaults: centimetres, 24 by 24, left-top.
TEST(RulerCornerWidget, StartsInCentimetres)
{
    RulerCorner corner;
    EXPECT_EQ(corner.unit(), RulerUnit::Centimetre);
    EXPECT_EQ(corner.abbreviation(), "cm");
    EXPECT_EQ(corner.toolTip(), "centimeter");
    EXPECT_EQ(corner.size(), QSize(24, 24));
    EXPECT_EQ(corner.position(), CornerPosition::LeftTop);
}

// first and second are the corner's two band pieces, textAt where the abbreviation is drawn.
struct CornerCase {
    const char* name;
    CornerPosition pos;
    bool flat;
    int textWidth;
    QRect first;
    QRect second;
    QPoint textAt;
};

class RulerCornerLayout : public ::testing::TestWithParam<CornerCase> {};

TEST_P(RulerCornerLayout, PiecesAndAbbreviation)
{
    const CornerCase& c = GetParam();
    // The corner is 27 by 27, text 13 high; the text width varies per case.
    const CornerLayout layout = layoutCorner(c.pos, 27, 27, c.flat, 13, c.textWidth);
    EXPECT_EQ(layout.first, c.first);
    EXPECT_EQ(layout.second, c.second);
    EXPECT_EQ(layout.textAt, c.textAt);
}

// 27 x 27, band depth 19.
INSTANTIATE_TEST_SUITE_P(
    Positions, RulerCornerLayout,
    ::testing::Values(
        CornerCase{"LeftTop", CornerPosition::LeftTop, false, 14, QRect(8, 7, 17, 12), QRect(8, 8, 11, 17), QPoint(10, 7)},
        CornerCase{"RightTop", CornerPosition::RightTop, false, 14, QRect(2, 7, 17, 12), QRect(8, 8, 11, 17), QPoint(4, 8)},
        CornerCase{"LeftBottom", CornerPosition::LeftBottom, false, 14, QRect(8, 8, 17, 12), QRect(8, 2, 11, 17), QPoint(10, 8)},
        CornerCase{"RightBottom", CornerPosition::RightBottom, false, 14, QRect(2, 8, 17, 12), QRect(8, 2, 11, 17), QPoint(4, 8)},
        // Flat: one pixel of border; a wide text truncates its half toward zero.
        CornerCase{"LeftTopFlatWide", CornerPosition::LeftTop, true, 20, QRect(8, 7, 18, 12), QRect(8, 8, 11, 18), QPoint(8, 7)},
        CornerCase{"RightBottomFlatWide", CornerPosition::RightBottom, true, 20, QRect(1, 8, 18, 12), QRect(8, 1, 11, 18),
                   QPoint(2, 8)}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// --- Properties ------------------------------------------------------------------

TEST(RulerWidget, StartsWithTheDefaults)
{
    // A fresh ruler's size, settings and colours; with no custom ppi, pixelsPerInch follows the
    // screen.
    Ruler ruler;
    EXPECT_EQ(ruler.size(), QSize(200, 24));
    EXPECT_EQ(ruler.direction(), RulerDirection::Top);
    EXPECT_EQ(ruler.scaleDir(), RulerScaleDirection::Normal);
    EXPECT_EQ(ruler.scale(), 100);
    EXPECT_EQ(ruler.unit(), RulerUnit::Centimetre);
    EXPECT_DOUBLE_EQ(ruler.offset(), 0.0);
    EXPECT_TRUE(ruler.showMinus());
    EXPECT_FALSE(ruler.flat());
    EXPECT_FALSE(ruler.hairLine());
    EXPECT_EQ(ruler.hairLinePos(), -1);
    EXPECT_EQ(ruler.hairLineStyle(), HairLineStyle::Line);
    EXPECT_EQ(ruler.customPixelsPerInch(), 0);
    // RulerBase::screenPixelsPerInch is the reference, so the test holds on any screen.
    EXPECT_EQ(ruler.pixelsPerInch(), RulerBase::screenPixelsPerInch(&ruler));
    EXPECT_EQ(ruler.scaleColor(), ruler.palette().color(QPalette::Base));
    EXPECT_EQ(ruler.tickColor(), ruler.palette().color(QPalette::Text));
    EXPECT_FALSE(ruler.versionInfo().isEmpty());
}

// Non-positive scales are ignored and the last valid scale stays.
TEST(RulerWidget, ScaleIgnoresZeroAndBelow)
{
    Ruler ruler;
    ruler.setScale(250);
    ruler.setScale(0);
    ruler.setScale(-40);
    EXPECT_EQ(ruler.scale(), 250);
}

// A custom ppi above zero is used as is; zero or negative clears it back to 0.
TEST(RulerWidget, CustomPixelsPerInchFallsBackToTheScreen)
{
    Ruler ruler;
    ruler.setCustomPixelsPerInch(110);
    EXPECT_EQ(ruler.customPixelsPerInch(), 110);
    EXPECT_EQ(ruler.pixelsPerInch(), 110);

    // The screen fallback is the logical DPI rounded to a whole number.
    const int screenDpi = qRound(ruler.screen()->logicalDotsPerInch());
    for (int v : {0, -7}) {
        ruler.setCustomPixelsPerInch(110);
        // Set 110 first each time so the reset from a real custom value is what is checked.
        ruler.setCustomPixelsPerInch(v);
        EXPECT_EQ(ruler.customPixelsPerInch(), 0);
        EXPECT_EQ(ruler.pixelsPerInch(), screenDpi);
    }
}

// The hair line position set before a paint does not survive it: painting puts it back to -1.
TEST(RulerWidget, PaintResetsTheInertHairLine)
{
    Ruler ruler;
    ruler.setHairLine(true);
    ruler.setHairLinePos(30);
    EXPECT_EQ(ruler.hairLinePos(), 30);
    // grab() paints the widget off screen, which triggers the reset.
    ruler.grab();
    EXPECT_EQ(ruler.hairLinePos(), -1);
}

// A setter repaints only when its value changes; the custom scale never does.
TEST(RulerWidget, RepaintsOnlyOnChange)
{
    // The ruler sits in a shown window so that update() results in real Paint events the filter
    // can count.
    QWidget window;
    window.resize(300, 100);
    auto* ruler = new Ruler(&window);
    PaintCounter counter;
    ruler->installEventFilter(&counter);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    struct Step {
        const char* what;
        std::function<void()> act;
        bool repaints;
    };
    const QList<Step> steps = {
        {"Flat", [&] { ruler->setFlat(true); }, true},
        {"Flat again", [&] { ruler->setFlat(true); }, false},
        {"ScaleColor", [&] { ruler->setScaleColor(Qt::yellow); }, true},
        {"ScaleColor again", [&] { ruler->setScaleColor(Qt::yellow); }, false},
        {"TickColor", [&] { ruler->setTickColor(Qt::red); }, true},
        {"Direction", [&] { ruler->setDirection(RulerDirection::Bottom); }, true},
        {"Direction again", [&] { ruler->setDirection(RulerDirection::Bottom); }, false},
        {"ScaleDir", [&] { ruler->setScaleDir(RulerScaleDirection::Reverse); }, true},
        {"Scale", [&] { ruler->setScale(200); }, true},
        {"Scale zero", [&] { ruler->setScale(0); }, false},
        {"HairLine", [&] { ruler->setHairLine(true); }, true},
        {"HairLineStyle", [&] { ruler->setHairLineStyle(HairLineStyle::Rect); }, true},
        {"Offset", [&] { ruler->setOffset(2.5); }, true},
        {"Offset again", [&] { ruler->setOffset(2.5); }, false},
        {"ShowMinus", [&] { ruler->setShowMinus(false); }, true},
        {"Units", [&] { ruler->setUnit(RulerUnit::Inch); }, true},
        {"Units again", [&] { ruler->setUnit(RulerUnit::Inch); }, false},
        {"CustomPixelsPerInch", [&] { ruler->setCustomPixelsPerInch(110); }, false},
        {"CustomPixelsPerInch zero", [&] { ruler->setCustomPixelsPerInch(0); }, false},
    };
    for (const Step& s : steps) {
        // Drain paints pending from the previous step before resetting, so each step counts only
        // its own paints.
        QCoreApplication::processEvents();
        counter.paints = 0;
        s.act();
        QCoreApplication::processEvents();
        // Only whether any paint arrived matters, since one change may cause more than one paint.
        EXPECT_EQ(counter.paints > 0, s.repaints) << s.what;
    }
}

// --- What the paint puts on screen -----------------------------------------------

TEST(RulerPaint, DrawsTheLayoutOfTheMainTopRuler)
{
    // Same settings as the main top ruler, painted with distinct tick, band and background
    // colours.
    Ruler ruler;
    ruler.resize(694, 30);
    ruler.setUnit(RulerUnit::Inch);
    ruler.setCustomPixelsPerInch(110);
    ruler.setTickColor(Qt::red);
    ruler.setScaleColor(Qt::white);
    ruler.setColor(QColor(200, 200, 200));
    // grab() renders the widget into a pixmap, converted here to read single pixels.
    const QImage img = ruler.grab().toImage();
    ASSERT_EQ(img.size(), QSize(694, 30));
    const QRgb red = QColor(Qt::red).rgb();

    // A long tick at one inch runs from row 29 over the edge up to row 23;
    // its end point, row 22, is left out.
    for (int y = 23; y <= 29; ++y)
        EXPECT_EQ(img.pixel(110, y), red) << y;
    // The tick line runs from (110, 29) to (110, 22); its last point is not drawn, so red covers
    // rows 23 to 29.
    EXPECT_NE(img.pixel(110, 22), red);
    // A short tick at 44 ends one row lower.
    EXPECT_EQ(img.pixel(44, 25), red);
    // A short tick of 6 runs to row 24, end point excluded, so row 25 is its top red row.
    EXPECT_NE(img.pixel(44, 24), red);
    // No tick between.
    EXPECT_NE(img.pixel(33, 26), red);
    // Band and background.
    EXPECT_EQ(img.pixel(30, 15), QColor(Qt::white).rgb());
    // Row 15 lies inside the band, rows 10 to 21; row 25 lies below it on the widget background.
    EXPECT_EQ(img.pixel(30, 25), QColor(200, 200, 200).rgb());
}

// The label of a left ruler reads upwards from its point: its ink lies above
// the point and to the right, inside the turned text box.
TEST(RulerPaint, TurnsTheLabelsOfALeftRuler)
{
    // Labels are painted in the palette's WindowText colour, set to blue here to pick out their
    // ink.
    Ruler ruler;
    ruler.resize(27, 303);
    ruler.setDirection(RulerDirection::Left);
    ruler.setUnit(RulerUnit::Inch);
    ruler.setCustomPixelsPerInch(110);
    ruler.setScaleColor(Qt::white);
    QPalette pal = ruler.palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    ruler.setPalette(pal);
    const QImage img = ruler.grab().toImage();

    // computeLayout gives the same label point the paint used, measured with the widget's real
    // font.
    const RulerLayout layout = ruler.computeLayout();
    ASSERT_FALSE(layout.labels.isEmpty());
    const RulerLabel& label = layout.labels[0];
    const QFontMetrics fm(ruler.font());
    // The text box turned by 90 degrees: as wide as the font is high and as tall as the text is
    // wide, ending at the label point.
    const QRect box(label.at.x(), label.at.y() - fm.horizontalAdvance(label.text), fm.height(),
                    fm.horizontalAdvance(label.text));
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // Only rows 80 to 140, around the one-inch label at 110, are scanned, so the next
            // label's ink at 220 is not counted as outside.
            if (c.blue() > 150 && c.red() < 100 && y > 80 && y < 140)
                (box.contains(x, y) ? inside : outside)++;
        }
    EXPECT_GT(inside, 3);
    EXPECT_EQ(outside, 0);
}
