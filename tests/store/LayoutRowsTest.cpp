/*
 * Tests how readLayoutRows turns the numeric columns of T200 into LayoutRow fields, and what
 * readable() and unreadableNumbers() say about them. Each test opens a fresh account, changes one
 * column with SQL, reads all rows back and keeps the one with the ID under test. NumberCase covers
 * how stored reals, text, empty text and NULL are parsed, and RangeCase covers the range the
 * designer allows for each column, including a stub row the test inserts. A refused number reads
 * as 0 and gives exactly one message line naming the item, the column and the stored text.
 */
#include <gtest/gtest.h>

#include "store/LayoutRows.h"
#include "support/AccountFixture.h"

using namespace penvora;
using namespace penvora::test;

namespace {

struct NumberCase {
    const char* name;
    const char* column;
    // Spliced into the UPDATE as written, so text needs its own quotes: "' 0.8'" stores text with
    // a leading space, "1.25" a real and "NULL" no value.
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

// Maps a LayoutNumber to the matching LayoutRow field so each case can name its column by
// enumerator; the -1 after the switch is reached only for a value outside the enumerators.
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
    // Row 16 is Pay To Line; the PositionAsText case, for example, runs "update T200 set XPos = '
    // 0.8' where ID = 16".
    account.exec(QStringLiteral("update T200 set %1 = %2 where ID = 16").arg(QLatin1String(c.column), QLatin1String(c.stored)));
    LayoutRow row;
    // The last row with ID 16 is kept, and the ASSERT that follows checks that the row kept is row
    // 16.
    for (const LayoutRow& r : readLayoutRows(account.path(), true))
        if (r.id == 16)
            row = r;
    ASSERT_EQ(row.id, 16);
    EXPECT_EQ(row.readable(c.number), c.readable);
    // Only the one number under test is passed, so at most one line can come back.
    const QStringList lines = unreadableNumbers(row, {c.number});
    if (c.readable) {
        EXPECT_DOUBLE_EQ(valueOf(row, c.number), c.value);
        EXPECT_TRUE(lines.isEmpty());
    } else {
        // A refused number must read as exactly 0, not as whatever part of the text could be
        // parsed.
        EXPECT_EQ(valueOf(row, c.number), 0);
        ASSERT_EQ(lines.size(), 1);
        // Only the prefix up to the opening quote is checked, since the wording after the stored
        // text differs between "is not a number" and "is not a whole number".
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Layout item 16 \"Pay To Line\": %1 \"").arg(QLatin1String(c.column))))
            << lines[0].toStdString();
    }
    // Only the numbers asked about are reported.
    EXPECT_TRUE(unreadableNumbers(row, {}).isEmpty());
}

// Positions accept reals and numeric text with a leading space, but refuse words, "1,500", empty
// text and NULL. Font size and line thickness take whole numbers only, so 10.5 is refused even
// when stored as a real. 99999999999 is refused for thickness; the range cases show it is reported
// as out of range.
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
    // Two bad columns on one row check that each produces its own line.
    account.exec(QStringLiteral("update T200 set LnThick = 'thick', XEndPos = 'far' where ID = 2"));
    for (const LayoutRow& r : readLayoutRows(account.path(), true)) {
        if (r.id == 2) {
            // Expected order puts XEndPos before LnThick, and an unparsable thickness is "not a
            // whole number" while an unparsable position is "not a number".
            EXPECT_EQ(unreadableNumbers(r, numbersUsedBy(ItemKind::Line)),
                      (QStringList{QStringLiteral("Layout item 2 \"Amount Line\": XEndPos \"far\" is not a number"),
                                   QStringLiteral("Layout item 2 \"Amount Line\": LnThick \"thick\" is not a whole number")}));
        }
    }
}

namespace {

struct RangeCase {
    const char* name;
    int item;
    const char* column;
    const char* stored;   // an SQL literal
    LayoutNumber number;
    // Null means the value must be read and equal value; otherwise the message must end with
    // exactly this text.
    const char* outside;  // how the message ends when it is refused; nullptr: read
    double value;         // when read
};

class LayoutRanges : public ::testing::TestWithParam<RangeCase> {};

} // namespace

// A number is read only within what the designer lets a user set; outside
// it the row reads 0 and the message names the item, the column, the stored
// text and the range.
TEST_P(LayoutRanges, OnlyWhatTheDesignerCanSetIsRead)
{
    const RangeCase& c = GetParam();
    AccountFixture account;
    // A stub item of its own: new accounts have none.
    account.exec(QStringLiteral("insert into T200 (ID, FldName, FldFontSize, XPos, YPos, Display) "
                                "values (34, 'Stub 34', 10, 1, 1, '1')"));
    account.exec(QStringLiteral("update T200 set %1 = %2 where ID = %3")
                     .arg(QLatin1String(c.column), QLatin1String(c.stored), QString::number(c.item)));
    LayoutRow row;
    for (const LayoutRow& r : readLayoutRows(account.path(), true))
        if (r.id == c.item)
            row = r;
    ASSERT_EQ(row.id, c.item);
    const QStringList lines = unreadableNumbers(row, {c.number});
    if (!c.outside) {
        EXPECT_TRUE(row.readable(c.number));
        EXPECT_DOUBLE_EQ(valueOf(row, c.number), c.value);
        EXPECT_TRUE(lines.isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
        return;
    }
    EXPECT_FALSE(row.readable(c.number));
    EXPECT_EQ(valueOf(row, c.number), 0);
    ASSERT_EQ(lines.size(), 1);
    // The message is compared in full; its name comes from the row's FldName, so for item 34 it
    // reads "Layout item 34 \"Stub 34\": XPos \"100.01\" is outside the designer's range of 0 to
    // 100".
    EXPECT_EQ(lines[0].toStdString(),
              QStringLiteral("Layout item %1 \"%2\": %3 ").arg(QString::number(c.item), row.fldName, QLatin1String(c.column))
                      .toStdString()
                  + c.outside);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutRanges,
    ::testing::Values(
        RangeCase{"EndFarDown", 11, "YEndPos", "1e308", LayoutNumber::YEndPos,
                  "\"1e+308\" is outside the designer's range of 0 to 3.5", 0},
        RangeCase{"EndFarUp", 11, "YEndPos", "-1e308", LayoutNumber::YEndPos,
                  "\"-1e+308\" is outside the designer's range of 0 to 3.5", 0},
        RangeCase{"EndInfinite", 11, "XEndPos", "'1e999'", LayoutNumber::XEndPos, "\"inf\" is not a number", 0},
        RangeCase{"InfinityText", 16, "XPos", "'inf'", LayoutNumber::XPos, "\"inf\" is not a number", 0},
        RangeCase{"NotANumberText", 16, "XPos", "'nan'", LayoutNumber::XPos, "\"nan\" is not a number", 0},
        RangeCase{"JustLeftOfTheCheck", 16, "XPos", "-0.01", LayoutNumber::XPos,
                  "\"-0.01\" is outside the designer's range of 0 to 8.5", 0},
        RangeCase{"JustRightOfTheCheck", 16, "XEndPos", "8.51", LayoutNumber::XEndPos,
                  "\"8.51\" is outside the designer's range of 0 to 8.5", 0},
        RangeCase{"JustBelowTheCheck", 1, "YPos", "'3.51'", LayoutNumber::YPos,
                  "\"3.51\" is outside the designer's range of 0 to 3.5", 0},
        RangeCase{"HugeFont", 17, "FldFontSize", "100000", LayoutNumber::FontSize,
                  "\"100000\" is outside the designer's range of 1 to 200", 0},
        RangeCase{"NegativeFont", 17, "FldFontSize", "-12", LayoutNumber::FontSize,
                  "\"-12\" is outside the designer's range of 1 to 200", 0},
        RangeCase{"NoFontSize", 17, "FldFontSize", "0", LayoutNumber::FontSize,
                  "\"0\" is outside the designer's range of 1 to 200", 0},
        RangeCase{"HugeRealFont", 17, "FldFontSize", "1e308", LayoutNumber::FontSize,
                  "\"1e+308\" is outside the designer's range of 1 to 200", 0},
        RangeCase{"HugeLine", 16, "LnThick", "101", LayoutNumber::LnThick,
                  "\"101\" is outside the designer's range of 0 to 100", 0},
        RangeCase{"NegativeLine", 16, "LnThick", "-1", LayoutNumber::LnThick,
                  "\"-1\" is outside the designer's range of 0 to 100", 0},
        RangeCase{"LineBeyondWholeNumbers", 16, "LnThick", "99999999999", LayoutNumber::LnThick,
                  "\"99999999999\" is outside the designer's range of 0 to 100", 0},
        RangeCase{"StubBeyondItsArea", 34, "XPos", "100.01", LayoutNumber::XPos,
                  "\"100.01\" is outside the designer's range of 0 to 100", 0},
        // The edges themselves are what the designer sets.
        RangeCase{"LeftEdge", 16, "XPos", "0", LayoutNumber::XPos, nullptr, 0},
        RangeCase{"RightEdge", 16, "XEndPos", "8.5", LayoutNumber::XEndPos, nullptr, 8.5},
        RangeCase{"BottomEdge", 11, "YEndPos", "'3.50'", LayoutNumber::YEndPos, nullptr, 3.5},
        RangeCase{"SmallestFont", 17, "FldFontSize", "1", LayoutNumber::FontSize, nullptr, 1},
        RangeCase{"LargestFont", 17, "FldFontSize", "'200'", LayoutNumber::FontSize, nullptr, 200},
        RangeCase{"NoLine", 16, "LnThick", "0", LayoutNumber::LnThick, nullptr, 0},
        RangeCase{"ThickestLine", 16, "LnThick", "100", LayoutNumber::LnThick, nullptr, 100},
        RangeCase{"StubFarOnItsArea", 34, "YPos", "100", LayoutNumber::YPos, nullptr, 100},
        RangeCase{"StubBeyondTheCheck", 34, "XPos", "9", LayoutNumber::XPos, nullptr, 9}),
    [](const ::testing::TestParamInfo<RangeCase>& testCase) { return std::string(testCase.param.name); });
