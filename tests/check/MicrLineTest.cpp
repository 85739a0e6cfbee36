#include <gtest/gtest.h>

#include "check/MicrLine.h"

using namespace penvora;

TEST(MicrLine, Parts)
{
    EXPECT_EQ(onUsMicrPart(QStringLiteral("101")), QStringLiteral("C000000101C "));
    EXPECT_EQ(onUsMicrPart(QStringLiteral("1234567890")), QStringLiteral("C1234567890C "));
    EXPECT_EQ(onUsMicrPart(QString()), QStringLiteral("C000000000C "));
    EXPECT_EQ(transitMicrPart(QStringLiteral("123456789"), QStringLiteral("C0123456789C")),
              QStringLiteral("A123456789AC0123456789C"));
    EXPECT_EQ(micrLine(QStringLiteral("123456789"), QStringLiteral("C0123456789C"), QStringLiteral("0"),
                       QStringLiteral("101"), QString()),
              QStringLiteral("A123456789A C0123456789C 0101"));
}
