#pragma once

#include <cstdint>

// Inch conversions for the screen and for report pages.
//
// The positions stored in account files were laid out against a program that
// formed these products with a 64-bit significand and then truncated, so a
// value whose double lies just below an exact product lands one unit lower
// (0.3 in is 32 px at 110 per inch, not 33). Plain double arithmetic would
// move items by a pixel; long double is only 64 bits on some compilers. This
// header does the arithmetic itself, the same on every platform.

namespace penvora {

// The screen scale the check picture and the designers draw at: the main
// window's rulers count 110 pixels to the inch.
inline constexpr int kScreenPixelsPerInch = 110;

// A binary floating-point value with a 64-bit significand, rounded to
// nearest-even after every operation: exactly what an x87 register holds.
class Extended {
public:
    Extended() = default;
    static Extended fromDouble(double v);
    static Extended fromInt(int64_t v);
    // The nearest value to num/den (den > 0).
    static Extended fromRatio(int64_t num, int64_t den);

    Extended operator*(const Extended& o) const;
    Extended operator+(const Extended& o) const;
    Extended operator-(const Extended& o) const;

    double toDouble() const;               // rounded to nearest-even
    int32_t truncToInt32() const;          // toward zero, saturating

    bool isZero() const { return mant_ == 0; }

private:
    Extended(bool neg, uint64_t mant, int32_t exp) : neg_(neg), mant_(mant), exp_(exp) {}
    // value = (-1)^neg * mant * 2^exp; mant has its top bit set unless zero.
    bool neg_ = false;
    uint64_t mant_ = 0;
    int32_t exp_ = 0;
    friend struct ExtendedOps;
};

// Inches to screen pixels: v * pixelsPerInch, truncated toward zero.
int32_t inchesToPixels(double inches, int pixelsPerInch);

// Inches to report units (1/96 in on the page, scaled by the fixed factors
// the check layouts were drawn against).
int32_t reportUnitsX(double inches);   // v * 96 * 0.945
int32_t reportUnitsY(double inches);   // v * 96 * 0.9559

// a + b formed with the wide significand, rounded once to a double.
double addExtended(double a, double b);
// a + b + c, left to right, rounded once to a double.
double addExtended(double a, double b, double c);
// Left edge of the k-th MICR character (k from 0): baseX + xPos + k * 0.1243,
// formed wide and rounded once to a double. The pitch is a little under the
// font's own 1/8 in, as the stored layouts expect.
double micrCharLeftInches(double baseX, double xPos, int k);

// The check's start below the page top: offsetDown - offsetUp + 0.18, with
// 0.18 held as the nearest wide value.
double baseYInches(double offsetDown, double offsetUp);

} // namespace penvora
