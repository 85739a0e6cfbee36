/*
 * Pins the unit conversions used to lay out printed checks. inchesToPixels truncates toward zero,
 * reportUnitsX and reportUnitsY use different scales across and down, and addExtended and
 * micrCharLeftInches work in the Extended format before converting. Extended is then compared with
 * the compiler's long double wherever that has a 64-bit significand, so sums and products get an
 * independent reference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Units.h"
#include "support/TestNames.h"

using namespace penvora;

struct PixelCase {
    double inches;
    int pixels;
};

class InchesToPixelsTest : public ::testing::TestWithParam<PixelCase> {};

// Values whose double lies just below the exact product truncate one lower.
TEST_P(InchesToPixelsTest, TruncatesTheWideProductAt110PerInch)
{
    EXPECT_EQ(inchesToPixels(GetParam().inches, 110), GetParam().pixels);
}

// 0.3 gives 32, not 33, because its double is just under 0.3. -0.3 gives -32, so the cut goes
// toward zero, not down to -33.
INSTANTIATE_TEST_SUITE_P(Screen, InchesToPixelsTest,
                         ::testing::Values(PixelCase{0.3, 32}, PixelCase{1.4, 153}, PixelCase{2.3, 252},
                                           PixelCase{4.9, 539}, PixelCase{0.98, 107}, PixelCase{0.24, 26},
                                           PixelCase{4.67, 513}, PixelCase{0.0, 0}, PixelCase{6.0, 660},
                                           PixelCase{-0.3, -32}),
                         [](const auto& testCase) { return test::numberName(testCase.param.inches) + "in"; });

struct UnitCase {
    double inches;
    int x;
    int y;
};

class ReportUnitsTest : public ::testing::TestWithParam<UnitCase> {};

TEST_P(ReportUnitsTest, ConvertsAcrossAndDown)
{
    // The axes differ: one inch is 90 units across but 91 down, and 6.5 inches is 589 across but
    // 596 down.
    EXPECT_EQ(reportUnitsX(GetParam().inches), GetParam().x);
    EXPECT_EQ(reportUnitsY(GetParam().inches), GetParam().y);
}

// Sizes the check items are printed with: 1.0 x 0.2 is 90 x 18, 6.5 x 0.4 is
// 589 x 36, 0.6 is 55 units, 2.0 is 181 across.
INSTANTIATE_TEST_SUITE_P(Report, ReportUnitsTest,
                         ::testing::Values(UnitCase{1.0, 90, 91}, UnitCase{0.2, 18, 18}, UnitCase{6.5, 589, 596},
                                           UnitCase{0.4, 36, 36}, UnitCase{0.6, 54, 55}, UnitCase{2.0, 181, 183},
                                           UnitCase{5.0, 453, 458}, UnitCase{3.5, 317, 321}),
                         [](const auto& testCase) { return test::numberName(testCase.param.inches) + "in"; });

TEST(ExtendedSums, BaseOfTheFirstCheckWithDefaultOffsets)
{
    // Default offsets: up 0.12, down 0; the amount sits at 4.9, 0.98.
    const double baseY = baseYInches(0.0, 0.12);
    EXPECT_EQ(reportUnitsX(addExtended(2.5, 4.9)), 671);
    EXPECT_EQ(reportUnitsY(addExtended(baseY, 0.98, 0.0)), 95);
    // 2.5 + 5.25 converts to 703 across and baseY + 0.18 to 22 down, the point where the
    // blank-check tests find the check number.
    EXPECT_EQ(reportUnitsX(addExtended(2.5, 5.25)), 703);
    EXPECT_EQ(reportUnitsY(addExtended(baseY, 0.18, 0.0)), 22);
}

TEST(ExtendedSums, MicrCharactersAtTheirPitch)
{
    // Consecutive lefts differ by 11 or 12 units, so no fixed whole-unit step reproduces them. 268
    // and 392 are the first and twelfth MICR lefts that the blank-check layout expects.
    const int expected[] = {268, 279, 291, 302, 313, 324, 336, 347, 358, 370, 381, 392};
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(reportUnitsX(micrCharLeftInches(2.5, 0.46, k)), expected[k]) << k;
}

// Where the compiler's long double is the x87 format it is an independent
// reference for products and sums of every magnitude, subnormals included.
TEST(Extended, MatchesThe64BitSignificandOfTheX87Format)
{
    // Elsewhere long double is not an exact reference for these products and sums, so the test is
    // skipped.
    if constexpr (std::numeric_limits<long double>::digits != 64) {
        GTEST_SKIP() << "long double is not the 64-bit-significand format here";
    } else {
        const double values[] = {0.3,  1.4,     4.9,     2.5,     0.945,  0.1243, 1e-310, 5e-324, 3.0e300,
                                 -0.7, 123.456, 1 / 3.0, 2.0 / 7, 1e-20,  65536.0, -4.9e-324, 0.18};
        for (double a : values)
            for (double b : values) {
                const long double p = static_cast<long double>(a) * static_cast<long double>(b);
                const long double s = static_cast<long double>(a) + static_cast<long double>(b);
                // Products that overflow double, or whose size is 1e-300 or less, are not
                // compared.
                if (std::isfinite(static_cast<double>(p)) && std::fabs(p) > 1e-300L) {
                    EXPECT_EQ((Extended::fromDouble(a) * Extended::fromDouble(b)).toDouble(), static_cast<double>(p))
                        << a << " * " << b;
                }
                // Sums are compared when larger than 1e-300 or exactly zero. 5e-324 and -4.9e-324
                // both parse to the smallest subnormal with opposite signs, sum to 0, and are
                // still checked, while 1e-310 + 1e-310 is skipped.
                if (std::fabs(s) > 1e-300L || s == 0) {
                    EXPECT_EQ(addExtended(a, b), static_cast<double>(s)) << a << " + " << b;
                }
            }
    }
}
