#include <gtest/gtest.h>

#include "store/LayoutRows.h"
#include "support/AccountFixture.h"

using namespace penvora;
using namespace penvora::test;

namespace {

struct NumberCase {
    const char* name;
    const char* column;
    const char* stored;   // an SQL literal
    LayoutNumber number;
    bool readable;
    double value;         // when readable
};

class LayoutNumbers : public ::testing::TestWithParam<NumberCase> {};

std::string numberCaseName(const ::testing::TestParamInfo<NumberCase>& info)
{
    return info.param.name;
}

double valueOf(const LayoutRow& r, LayoutNumber n)
{
    switch (n) {
    case LayoutNumber::XPos: return r.xPos;
    case LayoutNumber::YPos: return r.yPos;
    case LayoutNumber::XEndPos: return r.xEndPos;
    case LayoutNumber::YEndPos: return r.yEndPos;
    case LayoutNumber::FontSize: return r.fontSize;
    case LayoutNumber::LnThick: return r.lnThick;
    }
    return -1;
}

} // namespace

TEST_P(LayoutNumbers, AreReadAsStoredOrNamed)
{
    const NumberCase& c = GetParam();
    AccountFixture account;
    account.exec(QStringLiteral("update T200 set %1 = %2 where ID = 16").arg(QLatin1String(c.column), QLatin1String(c.stored)));
    LayoutRow row;
    for (const LayoutRow& r : readLayoutRows(account.path(), true))
        if (r.id == 16)
            row = r;
    ASSERT_EQ(row.id, 16);
    EXPECT_EQ(row.readable(c.number), c.readable);
    const QStringList lines = unreadableNumbers(row, {c.number});
    if (c.readable) {
        EXPECT_DOUBLE_EQ(valueOf(row, c.number), c.value);
        EXPECT_TRUE(lines.isEmpty());
    } else {
        EXPECT_EQ(valueOf(row, c.number), 0);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Layout item 16 \"Pay To Line\": %1 \"").arg(QLatin1String(c.column))))
            << lines[0].toStdString();
    }
    // Only the numbers asked about are reported.
    EXPECT_TRUE(unreadableNumbers(row, {}).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutNumbers,
    ::testing::Values(NumberCase{"PositionAsNumber", "XPos", "1.25", LayoutNumber::XPos, true, 1.25},
                      NumberCase{"PositionAsText", "XPos", "' 0.8'", LayoutNumber::XPos, true, 0.8},
                      NumberCase{"PositionWord", "XPos", "'left'", LayoutNumber::XPos, false, 0},
                      NumberCase{"PositionGrouped", "YPos", "'1,500'", LayoutNumber::YPos, false, 0},
                      NumberCase{"PositionEmpty", "XEndPos", "''", LayoutNumber::XEndPos, false, 0},
                      NumberCase{"PositionNull", "YEndPos", "NULL", LayoutNumber::YEndPos, false, 0},
                      NumberCase{"FontSizeWhole", "FldFontSize", "'12'", LayoutNumber::FontSize, true, 12},
                      NumberCase{"FontSizeFraction", "FldFontSize", "10.5", LayoutNumber::FontSize, false, 0},
                      NumberCase{"FontSizeWord", "FldFontSize", "'big'", LayoutNumber::FontSize, false, 0},
                      NumberCase{"ThicknessWhole", "LnThick", "3", LayoutNumber::LnThick, true, 3},
                      NumberCase{"ThicknessWord", "LnThick", "'thick'", LayoutNumber::LnThick, false, 0},
                      NumberCase{"ThicknessHuge", "LnThick", "99999999999", LayoutNumber::LnThick, false, 0}),
    numberCaseName);

TEST(LayoutNumbers, TheMessageQuotesTheStoredText)
{
    AccountFixture account;
    account.exec(QStringLiteral("update T200 set LnThick = 'thick', XEndPos = 'far' where ID = 2"));
    for (const LayoutRow& r : readLayoutRows(account.path(), true)) {
        if (r.id == 2) {
            EXPECT_EQ(unreadableNumbers(r, numbersUsedBy(ItemKind::Line)),
                      (QStringList{QStringLiteral("Layout item 2 \"Amount Line\": XEndPos \"far\" is not a number"),
                                   QStringLiteral("Layout item 2 \"Amount Line\": LnThick \"thick\" is not a whole number")}));
        }
    }
}
