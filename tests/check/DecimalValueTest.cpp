#include <gtest/gtest.h>

#include <cmath>

#include "entry/CheckEntry.h"
#include "check/AmountInWords.h"

using namespace penvora;

namespace {

TEST(decimalValue, ReadsPlainDecimalsOfAnyLengthExactly)
{
    EXPECT_EQ(decimalValue(QStringView(u"12")), 12.0);
    EXPECT_EQ(decimalValue(QStringView(u"12.5")), 12.5);
    EXPECT_EQ(decimalValue(QStringView(u".5")), 0.5);
    EXPECT_EQ(decimalValue(QStringView(u"5.")), 5.0);
    EXPECT_EQ(decimalValue(QStringView(u"99999999.99")), 99999999.99);
    // Longer than a double's own digits: still read, not refused.
    const QString longZeros = QStringLiteral("1.5") + QString(400, QLatin1Char('0'));
    EXPECT_EQ(decimalValue(QStringView(longZeros)), 1.5);
    const QString tiny = QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("6");
    EXPECT_EQ(decimalValue(QStringView(tiny)), 0.0);
    const QString huge = QString(400, QLatin1Char('9'));
    EXPECT_TRUE(std::isinf(*decimalValue(QStringView(huge))));
    for (const char* bad : {"", ".", "-5", "+5", "1e5", " 5", "5 ", "1,5", "1.2.3", "nan", "inf"})
        EXPECT_FALSE(decimalValue(QByteArrayView(bad)).has_value()) << bad;
    EXPECT_FALSE(decimalValue(QStringView(u"\u0661\u0662")).has_value()) << "only ASCII digits";
}

// The amount field once held a long decimal that the number conversion gave
// up on: read as 0, it let the typing limit through and broke leaving the
// field.
TEST(AmountField, ALongDecimalKeepsTheTypingLimitAndLeavesTheFieldCleanly)
{
    const QString longTail = QStringLiteral(".") + QString(300, QLatin1Char('0')) + QStringLiteral("1");
    EXPECT_EQ(amountExitText(longTail), QStringLiteral("0.00"));
    const QString nearLimit = QStringLiteral("9999999") + longTail;
    EXPECT_TRUE(amountKeyFilter(nearLimit, 0, 0, QLatin1Char('1')).accept == false);
    EXPECT_EQ(amountValue(QStringLiteral("12") + longTail), 12.0);
}

} // namespace
