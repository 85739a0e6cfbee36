/*
 * Does inch-to-pixel and report-unit arithmetic in software with a 64-bit significand, so that
 * results truncate identically on every platform. Each constructor and operator forms its exact or
 * wider result in 128 bits. It then hands that result through ExtendedOps::make to round128, which
 * rounds to nearest-even and normalises. The free functions at the end chain these operations.
 * Each rounds only once at the finish, to a double or to a saturated int32.
 */
#include "platform/Units.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace penvora {

namespace {

using u128 = unsigned __int128;

// Rounds a 128-bit magnitude (value = m * 2^exp) to a 64-bit significand,
// nearest-even, and normalises it.
void round128(u128 m, int32_t exp, uint64_t& outMant, int32_t& outExp, bool sticky = false)
{
    if (m == 0) {
        outMant = 0;
        outExp = 0;
        return;
    }
    // The top set bit, counted by the processor's leading-zero instruction.
    const uint64_t high = static_cast<uint64_t>(m >> 64);
    // hi is the index of the highest set bit, from 0 to 127.
    const int hi = high ? 127 - std::countl_zero(high) : 63 - std::countl_zero(static_cast<uint64_t>(m));
    int shift = hi - 63;
    // A value whose top bit is at or below bit 63 fits exactly. It is shifted up until bit 63 is
    // set and the exponent is lowered by the same amount: m = 5 (hi 2) becomes 5 << 61 with exp -
    // 61.
    if (shift <= 0) {
        outMant = static_cast<uint64_t>(m << (-shift));
        outExp = exp + shift;
        return;
    }
    u128 kept = m >> shift;
    u128 rest = m & ((u128(1) << shift) - 1);
    u128 half = u128(1) << (shift - 1);
    // Below half rounds down, above half rounds up. An exact tie goes to the even significand
    // unless sticky says the true value lay just above the tie.
    const bool roundUp = rest > half || (rest == half && (sticky || (kept & 1)));
    if (roundUp) {
        ++kept;
        // Rounding an all-ones significand up carries into bit 64. kept is then exactly 2^64, so
        // halving it loses nothing and the exponent rises by one.
        if (kept >> 64) {
            kept >>= 1;
            ++shift;
        }
    }
    outMant = static_cast<uint64_t>(kept);
    outExp = exp + shift;
}

} // namespace

struct ExtendedOps {
    static Extended make(bool neg, u128 m, int32_t exp, bool sticky = false)
    {
        uint64_t mant;
        int32_t e;
        round128(m, exp, mant, e, sticky);
        return Extended(mant ? neg : false, mant, e);
    }
};

Extended Extended::fromDouble(double v)
{
    // Zero, infinities and NaN all become zero.
    if (v == 0.0 || !std::isfinite(v))
        return {};
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    bool neg = bits >> 63;
    int32_t biased = static_cast<int32_t>((bits >> 52) & 0x7ff);
    uint64_t frac = bits & ((uint64_t(1) << 52) - 1);
    int32_t exp;
    uint64_t m;
    // A subnormal has no implicit bit and a fixed exponent. round128 shifts it up to a normalised
    // significand.
    if (biased == 0) {
        m = frac;
        exp = -1074;
    } else {
        // The implicit leading bit is restored, and 1075 is the bias 1023 plus the 52 fraction
        // bits. For 1.0, biased is 1023, so m = 2^52 and exp = -52.
        m = frac | (uint64_t(1) << 52);
        exp = biased - 1075;
    }
    return ExtendedOps::make(neg, m, exp);
}

Extended Extended::fromInt(int64_t v)
{
    bool neg = v < 0;
    // The negation runs in unsigned arithmetic, so the magnitude of INT64_MIN (2^63) comes out
    // exact.
    uint64_t mag = neg ? uint64_t(0) - uint64_t(v) : uint64_t(v);
    return ExtendedOps::make(neg, mag, 0);
}

Extended Extended::fromRatio(int64_t num, int64_t den)
{
    bool neg = num < 0;
    uint64_t n = neg ? uint64_t(0) - uint64_t(num) : uint64_t(num);
    if (n == 0)
        return {};
    // Scale the numerator so that the quotient has at least 66 significant
    // bits, then round with the remainder as sticky information.
    const int shift = 126 - (static_cast<int>(std::bit_width(n)) - 1);
    // The numerator's top bit moves to bit 126, and den is below 2^63, so the quotient has at
    // least 64 bits. For 945/1000, n has 10 bits and shift is 117.
    const u128 scaled = u128(n) << shift;
    u128 q = scaled / static_cast<uint64_t>(den);
    u128 r = scaled % static_cast<uint64_t>(den);
    // Keep a guard bit below the sticky remainder so ties resolve right.
    u128 q2 = (q << 1) | (r != 0 ? 1 : 0);
    return ExtendedOps::make(neg, q2, -shift - 1);
}

Extended Extended::operator*(const Extended& o) const
{
    if (isZero() || o.isZero())
        return {};
    // The product of two 64-bit significands fits exactly in 128 bits, so make does the only
    // rounding.
    u128 p = u128(mant_) * u128(o.mant_);
    return ExtendedOps::make(neg_ != o.neg_, p, exp_ + o.exp_);
}

Extended Extended::operator+(const Extended& o) const
{
    if (isZero())
        return o;
    if (o.isZero())
        return *this;
    // Place both significands in 128 bits with 62 guard bits; anything shifted
    // out beyond that only matters as a sticky bit.
    const Extended& big = (exp_ > o.exp_ || (exp_ == o.exp_ && mant_ >= o.mant_)) ? *this : o;
    const Extended& small = (&big == this) ? o : *this;
    int diff = big.exp_ - small.exp_;
    u128 a = u128(big.mant_) << 62;
    u128 b = u128(small.mant_) << 62;
    bool sticky = false;
    // At this distance every bit of b is shifted out, so b survives only as the sticky flag.
    if (diff >= 127) {
        sticky = b != 0;
        b = 0;
    } else if (diff > 0) {
        u128 lost = b & ((u128(1) << diff) - 1);
        sticky = lost != 0;
        b >>= diff;
    }
    int32_t exp = big.exp_ - 62;
    if (big.neg_ == small.neg_) {
        u128 s = a + b;
        if (sticky)
            s |= 1;
        return ExtendedOps::make(big.neg_, s, exp);
    }
    // The signs differ, so the magnitudes are subtracted and the sign is big's.
    u128 d = a - b;
    if (sticky)
        d -= 1, d |= 1;
    return ExtendedOps::make(big.neg_, d, exp);
}

Extended Extended::operator-(const Extended& o) const
{
    Extended neg = o;
    // A zero keeps a positive sign, as make never yields a negative zero.
    if (!neg.isZero())
        neg.neg_ = !neg.neg_;
    return *this + neg;
}

double Extended::toDouble() const
{
    if (isZero())
        return 0.0;
    // 64 -> 53 bits, nearest-even; the exponents met here are far from the
    // subnormal and overflow ranges.
    uint64_t kept = mant_ >> 11;
    // These are the 11 bits below the 53 a double holds; 0x400 is exactly half a unit.
    uint64_t rest = mant_ & 0x7ff;
    int32_t exp = exp_ + 11;
    if (rest > 0x400 || (rest == 0x400 && (kept & 1))) {
        ++kept;
        if (kept >> 53) {
            kept >>= 1;
            ++exp;
        }
    }
    double v = std::ldexp(static_cast<double>(kept), exp);
    return neg_ ? -v : v;
}

int32_t Extended::truncToInt32() const
{
    if (isZero())
        return 0;
    uint64_t mag;
    // With the top bit set and exp >= 0, the magnitude is at least 2^63. The value stored here
    // only needs to exceed the limit.
    if (exp_ >= 0)
        mag = uint64_t(1) << 40;   // at least 2^63: far out of range
    else if (exp_ <= -64)
        mag = 0;
    else
        mag = mant_ >> (-exp_);
    // The negative side reaches 2^31, so -3e9 saturates to INT32_MIN and +3e9 saturates to
    // INT32_MAX.
    const uint64_t limit = neg_ ? uint64_t(std::numeric_limits<int32_t>::max()) + 1
                                : uint64_t(std::numeric_limits<int32_t>::max());
    if (mag > limit)
        mag = limit;
    return neg_ ? static_cast<int32_t>(-static_cast<int64_t>(mag)) : static_cast<int32_t>(mag);
}

namespace {
const Extended kNinetySix = Extended::fromInt(96);
// The 64-bit values nearest 0.945, 0.9559 and 0.18 are built from exact ratios, not taken from the
// doubles nearest them.
const Extended kScaleX = Extended::fromRatio(945, 1000);
const Extended kScaleY = Extended::fromRatio(9559, 10000);
const Extended kTopMargin = Extended::fromRatio(18, 100);
} // namespace

int32_t inchesToPixels(double inches, int pixelsPerInch)
{
    return (Extended::fromDouble(inches) * Extended::fromInt(pixelsPerInch)).truncToInt32();
}

int32_t reportUnitsX(double inches)
{
    // Evaluated left to right: inches * 96 is rounded to 64 bits, then multiplied by the scale and
    // rounded again before truncation.
    return (Extended::fromDouble(inches) * kNinetySix * kScaleX).truncToInt32();
}

int32_t reportUnitsY(double inches)
{
    return (Extended::fromDouble(inches) * kNinetySix * kScaleY).truncToInt32();
}

double addExtended(double a, double b)
{
    return (Extended::fromDouble(a) + Extended::fromDouble(b)).toDouble();
}

double addExtended(double a, double b, double c)
{
    return (Extended::fromDouble(a) + Extended::fromDouble(b) + Extended::fromDouble(c)).toDouble();
}

double micrCharLeftInches(double baseX, double xPos, int k)
{
    static const Extended pitch = Extended::fromRatio(1243, 10000);
    // k * pitch is rounded to 64 bits first. The sum then builds left to right and becomes a
    // double only at the end.
    return (Extended::fromDouble(baseX) + Extended::fromDouble(xPos) + Extended::fromInt(k) * pitch).toDouble();
}

double baseYInches(double offsetDown, double offsetUp)
{
    return (Extended::fromDouble(offsetDown) - Extended::fromDouble(offsetUp) + kTopMargin).toDouble();
}

} // namespace penvora
