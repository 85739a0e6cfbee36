/*
 * Checks that the MICR font registers, resolves to its own fixed-pitch family, maps every digit
 * and symbol letter to a glyph of its own, and lays each glyph on the grid the constants describe.
 * The helpers give an 11 pt font and a 600 dpi paint device, so font metrics come out in printer
 * pixels. The parameterised suite registers the font once before its cases run, and each case
 * measures one character's advance and ink box against its expected height class.
 */
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QRawFont>
#include <QSet>
#include <ostream>
#include <string>
#include <gtest/gtest.h>

#include "platform/MicrFont.h"

using namespace penvora;

namespace {

// Measured on a 600 dpi page: one grid square is 7.8 px, the pitch 75 px and
// a full-height character 70.2 px at 11 pt.
constexpr int kDpi = 600;
// Inches times dots per inch gives pixels; the width and height bounds below are counted in these
// squares.
constexpr double kSquarePx = 0.013 * kDpi;
constexpr double kAdvancePx = 0.125 * kDpi;
constexpr double kFullHeightPx = 9 * kSquarePx;

// The 8×8 image is only a paint device whose resolution QFontMetricsF reads; nothing is drawn on
// it.
QImage printerPage()
{
    QImage page(8, 8, QImage::Format_RGB32);
    // QImage keeps resolution per metre: 600 / 0.0254 rounds to 23622 dots per metre.
    const int dotsPerMeter = qRound(kDpi / 0.0254);
    page.setDotsPerMeterX(dotsPerMeter);
    page.setDotsPerMeterY(dotsPerMeter);
    return page;
}

// Each call builds a fresh font of the family and 11 pt size the constants were measured at.
QFont micrLineFont()
{
    QFont font(QStringLiteral("MICRCHECK"));
    font.setPointSize(11);
    return font;
}

} // namespace

TEST(MicrFontTest, RegistersAndTheFamilyResolvesToItsOwnFont)
{
    // A second registration must still return true.
    ASSERT_TRUE(registerMicrFont());
    EXPECT_TRUE(registerMicrFont());

    const QFontInfo info(micrLineFont());
    EXPECT_EQ(info.family(), QStringLiteral("MICRCHECK"));
    // The family check catches a silent fallback to another installed font, and the pitch check
    // that the font has one advance for every character.
    EXPECT_TRUE(info.fixedPitch());
}

TEST(MicrFontTest, EachSymbolAndDigitHasAGlyphOfItsOwn)
{
    ASSERT_TRUE(registerMicrFont());
    const QRawFont raw = QRawFont::fromFont(micrLineFont());
    // Ten digits and four symbol letters: a set of fourteen distinct indexes means no two share a
    // glyph, nor fall on the same missing-glyph index.
    const QList<quint32> glyphs = raw.glyphIndexesForString(QStringLiteral("0123456789ABCD"));
    EXPECT_EQ(QSet<quint32>(glyphs.begin(), glyphs.end()).size(), 14);
    // Lower-case symbol letters must give the very glyphs of the upper-case ones.
    EXPECT_EQ(raw.glyphIndexesForString(QStringLiteral("abcd")),
              raw.glyphIndexesForString(QStringLiteral("ABCD")));
}

// Full is nine squares tall, Short lies between two squares and one square less than full, and
// Blank has no ink.
enum class GlyphHeight { Full, Short, Blank };

struct GlyphCase {
    char ch;
    GlyphHeight height;
    const char* name;
};

// gtest calls PrintTo to show a parameter in failure messages, so each case shows its name instead
// of raw bytes.
void PrintTo(const GlyphCase& c, std::ostream* os)
{
    *os << c.name;
}

class MicrGlyphTest : public ::testing::TestWithParam<GlyphCase> {
protected:
    // Registered once for the whole suite, before any case builds a font.
    static void SetUpTestSuite() { ASSERT_TRUE(registerMicrFont()); }
};

TEST_P(MicrGlyphTest, SitsOnTheGridAtEightCharactersPerInch)
{
    const QChar ch = QLatin1Char(GetParam().ch);
    QImage page = printerPage();
    const QFontMetricsF metrics(micrLineFont(), &page);

    ASSERT_TRUE(metrics.inFont(ch));
    EXPECT_TRUE(QRawFont::fromFont(micrLineFont()).supportsCharacter(ch));
    // 75 px within 1 px for every character, the space included.
    EXPECT_NEAR(metrics.horizontalAdvance(ch), kAdvancePx, 1.0);

    // The glyph's own ink box: tightBoundingRect always reaches down to the
    // baseline, so it could not show a symbol that floats above it.
    const QRectF ink = metrics.boundingRect(ch);
    // An empty ink box has no bottom or width to check, so the blank case ends here.
    if (GetParam().height == GlyphHeight::Blank) {
        EXPECT_TRUE(ink.isEmpty());
        return;
    }
    // The baseline is at y 0 with y growing downward, so a bottom near 0 means the ink rests on
    // the baseline.
    EXPECT_NEAR(ink.bottom(), 0.0, 1.0) << "stands on the baseline";
    // Between 4 and 7 squares wide with 2 px slack: 4 × 7.8 − 2 = 29.2 px up to 7 × 7.8 + 2 = 56.6
    // px.
    EXPECT_GE(ink.width(), 4 * kSquarePx - 2);
    EXPECT_LE(ink.width(), 7 * kSquarePx + 2);
    if (GetParam().height == GlyphHeight::Full) {
        EXPECT_NEAR(ink.height(), kFullHeightPx, 2.0);
    } else {
        // Short symbols stand taller than 15.6 px and lower than 70.2 − 7.8 + 2 = 64.4 px.
        EXPECT_GT(ink.height(), 2 * kSquarePx);
        EXPECT_LT(ink.height(), kFullHeightPx - kSquarePx + 2);
    }
}

// The case's name field becomes the test name, so each character reports as Zero, Transit, Blank
// and so on.
INSTANTIATE_TEST_SUITE_P(
    MicrCharacters, MicrGlyphTest,
    ::testing::Values(GlyphCase{'0', GlyphHeight::Full, "Zero"}, GlyphCase{'1', GlyphHeight::Full, "One"},
                      GlyphCase{'2', GlyphHeight::Full, "Two"}, GlyphCase{'3', GlyphHeight::Full, "Three"},
                      GlyphCase{'4', GlyphHeight::Full, "Four"}, GlyphCase{'5', GlyphHeight::Full, "Five"},
                      GlyphCase{'6', GlyphHeight::Full, "Six"}, GlyphCase{'7', GlyphHeight::Full, "Seven"},
                      GlyphCase{'8', GlyphHeight::Full, "Eight"}, GlyphCase{'9', GlyphHeight::Full, "Nine"},
                      GlyphCase{'A', GlyphHeight::Full, "Transit"}, GlyphCase{'B', GlyphHeight::Full, "Amount"},
                      GlyphCase{'C', GlyphHeight::Short, "OnUs"}, GlyphCase{'D', GlyphHeight::Short, "Dash"},
                      GlyphCase{' ', GlyphHeight::Blank, "Blank"}),
    [](const ::testing::TestParamInfo<GlyphCase>& testCase) { return std::string(testCase.param.name); });
