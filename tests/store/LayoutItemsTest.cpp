// The item table: every layout item's number, name, control, what it prints
// and on which stock, held against the rows a new account is given.

#include <gtest/gtest.h>

#include "store/LayoutItems.h"
#include "support/AccountFixture.h"
#include "support/TestNames.h"

using namespace penvora;

namespace {

// One row of expected facts per layout item; the bounds test compares the array's length and order
// with the item table, so a row is needed for every item, in number order.
struct ItemCase {
    int number;
    LayoutItem item;
    // Compared byte for byte with the table's name, and in the default-row test with the FldName
    // column of the matching T200 row.
    const char* name;
    // Both the table entry and kindOfItem() must report this kind; an item with no screen control,
    // such as the stub items or Payee Address, expects ItemKind::None.
    ItemKind screen;
    ItemPrints prints;
    // Expected from printsOnPreprinted(); the default-row test also requires it to equal
    // NotForPreprint == 0 for each row a new account has.
    bool onPreprinted;
};

using K = ItemKind;
using P = ItemPrints;
using I = LayoutItem;
// Named flags so each row of kItems reads as words instead of a bare true or false in its last
// column.
constexpr bool both = true;
constexpr bool blankOnly = false;

// Rows must run from 1 with no gap, because the bounds test expects layoutItems()[i] to be item i
// + 1. Numbers 23 to 28 are the custom items and 30 to 36 the stub items, the ranges the checks
// below hard-code.
const ItemCase kItems[] = {
    {1, I::Amount, "Amount", K::DataLabel, P::CheckValue, both},
    {2, I::AmountLine, "Amount Line", K::Line, P::Line, blankOnly},
    {3, I::BankInformation, "Bank Information", K::DataLabel, P::AccountValue, blankOnly},
    {4, I::BankTransitCode, "Bank Transit Code", K::DataLabel, P::AccountValue, blankOnly},
    {5, I::CheckNumber, "Check Number", K::DataLabel, P::CheckValue, blankOnly},
    {6, I::CheckNumberText, "Check Number Text", K::TextLabel, P::FixedText, blankOnly},
    {7, I::PersonName, "Person Name", K::DataLabel, P::AccountValue, blankOnly},
    {8, I::Date, "Date", K::DataLabel, P::CheckValue, both},
    {9, I::DateText, "Date Text", K::TextLabel, P::FixedText, blankOnly},
    {10, I::Dollar, "Dollar", K::TextLabel, P::FixedText, blankOnly},
    {11, I::Logo, "Logo", K::Picture, P::Picture, blankOnly},
    {12, I::Memo, "Memo", K::DataLabel, P::CheckValue, both},
    {13, I::MemoLine, "Memo Line", K::Line, P::Line, blankOnly},
    {14, I::MemoText, "Memo Text", K::TextLabel, P::FixedText, blankOnly},
    {15, I::OrderOf, "Order Of", K::TextLabel, P::FixedText, blankOnly},
    {16, I::PayToLine, "Pay To Line", K::Line, P::Line, blankOnly},
    {17, I::PayToTheText, "Pay To The Text", K::TextLabel, P::FixedText, blankOnly},
    {18, I::PayeeAddress, "Payee Address", K::None, P::CheckValue, both},
    {19, I::PayeeName, "Payee Name", K::DataLabel, P::CheckValue, both},
    {20, I::Signature, "Signature", K::Picture, P::Picture, both},
    {21, I::SignatureLine, "Signature Line", K::Line, P::Line, blankOnly},
    {22, I::TextAmount, "Text Amount", K::DataLabel, P::CheckValue, both},
    {23, I::CustomText0, "Custom Text 0", K::TextLabel, P::FixedText, blankOnly},
    {24, I::CustomText1, "Custom Text 1", K::TextLabel, P::FixedText, blankOnly},
    {25, I::CustomText2, "Custom Text 2", K::TextLabel, P::FixedText, blankOnly},
    {26, I::CustomLine0, "Custom Line 0", K::Line, P::Line, blankOnly},
    {27, I::CustomLine1, "Custom Line 1", K::Line, P::Line, blankOnly},
    {28, I::CustomLine2, "Custom Line 2", K::Line, P::Line, blankOnly},
    {29, I::TextDollars, "Text Dollars", K::TextLabel, P::FixedText, blankOnly},
    {30, I::StubDate, "Stub Date", K::None, P::Nothing, blankOnly},
    {31, I::StubCheckNumber, "Stub Check Number", K::None, P::Nothing, blankOnly},
    {32, I::StubAmount, "Stub Amount", K::None, P::Nothing, blankOnly},
    {33, I::StubNote1, "Stub Note1", K::None, P::Nothing, blankOnly},
    {34, I::StubNote2, "Stub Note2", K::None, P::Nothing, blankOnly},
    {35, I::StubCustomText, "Stub Custom Text", K::None, P::Nothing, blankOnly},
    {36, I::StubPayTo, "Stub Pay To", K::None, P::Nothing, blankOnly},
    {37, I::Micr, "Micr", K::DataLabel, P::MicrLine, blankOnly},
    {38, I::HomeAddr, "Home Addr", K::DataLabel, P::AccountValue, blankOnly},
};

std::string itemCaseName(const ::testing::TestParamInfo<ItemCase>& info)
{
    // The number prefix ties a failing test to its row, as in "8_" followed by caseName("Date")
    // for the Date item.
    return std::to_string(info.param.number) + "_" + test::caseName(info.param.name);
}

} // namespace

class LayoutItemTable : public ::testing::TestWithParam<ItemCase> {};

TEST_P(LayoutItemTable, NamesTheItemAndWhatItShowsAndPrints)
{
    const ItemCase& c = GetParam();
    // The enum's integer value is the item number itself, so the numbers used as T200 IDs and the
    // LayoutItem values convert directly into each other.
    EXPECT_EQ(int(c.item), c.number);
    const LayoutItemInfo* info = layoutItemInfo(c.number);
    // ASSERT rather than EXPECT, so the test stops before dereferencing a missing entry.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->item, c.item);
    EXPECT_STREQ(info->name, c.name);
    EXPECT_EQ(info->screen, c.screen);
    EXPECT_EQ(kindOfItem(c.number), c.screen);
    EXPECT_EQ(info->prints, c.prints);
    EXPECT_EQ(printsOnPreprinted(c.number), c.onPreprinted);
    // Expected true exactly when the item prints something; for the seven stub rows, whose prints
    // is Nothing, it must be false.
    EXPECT_EQ(printsOnCheck(c.number), c.prints != ItemPrints::Nothing);
    // The stub range 30 to 36 is the same one the stub rows condition text selects.
    EXPECT_EQ(isStubItem(c.number), c.number >= 30 && c.number <= 36);
    // Only the three Custom Text and three Custom Line items count; Text Dollars at 29 directly
    // after them does not.
    EXPECT_EQ(isCustomItem(c.number), c.number >= 23 && c.number <= 28);
}

INSTANTIATE_TEST_SUITE_P(Items, LayoutItemTable, ::testing::ValuesIn(kItems), itemCaseName);

TEST(LayoutItemTableBounds, ListsEveryItemOnceInOrderAndNoOtherNumber)
{
    // std::size gives a size_t, cast to qsizetype to compare with the table's size.
    ASSERT_EQ(layoutItems().size(), qsizetype(std::size(kItems)));
    for (qsizetype i = 0; i < layoutItems().size(); ++i)
        EXPECT_EQ(int(layoutItems()[i].item), i + 1);
    // -1 and 0 lie below the first item, 39 is one past the last (38) and 100 is far beyond; each
    // lookup must give null, None or false instead of reaching a table entry.
    for (int outside : {-1, 0, 39, 100}) {
        EXPECT_EQ(layoutItemInfo(outside), nullptr) << outside;
        EXPECT_EQ(kindOfItem(outside), ItemKind::None) << outside;
        EXPECT_FALSE(printsOnCheck(outside)) << outside;
        EXPECT_FALSE(printsOnPreprinted(outside)) << outside;
        EXPECT_FALSE(isStubItem(outside)) << outside;
    }
}

// What the file is asked: the texts stay as they always were.
TEST(LayoutItemTableBounds, RowConditionsKeepTheirText)
{
    // For integer IDs the two conditions are complements: 29 and 37 match only the first, 30 and
    // 36 only the second.
    EXPECT_EQ(checkFaceRowsCondition(), QStringLiteral("ID<30 OR ID>36"));
    EXPECT_EQ(stubRowsCondition(), QStringLiteral("ID>=30 and ID<=36"));
}

// The default rows say the same as the table: the name is the row's
// FldName, the row's FldType fits what the item prints, and NotForPreprint
// marks the items printed on blank stock only.
TEST(LayoutItemTableBounds, AgreesWithEveryDefaultLayoutRow)
{
    const test::AccountFixture account;
    const auto rows = account.rows(QStringLiteral("select ID, FldName, FldType, NotForPreprint from T200"));
    // A new account has 30 rows for the 38 items; any stub item present would fail the Nothing
    // case below.
    ASSERT_EQ(rows.size(), 30);
    for (const QVariantList& row : rows) {
        const int id = row[0].toInt();
        const LayoutItemInfo* info = layoutItemInfo(id);
        ASSERT_NE(info, nullptr) << id;
        // The table keeps its name as a const char*, so it is converted from Latin-1 before the
        // comparison.
        EXPECT_EQ(QString::fromLatin1(info->name), row[1].toString()) << id;
        const QString fldType = row[2].toString();
        // Each printing kind maps to one FldType: for example item 2, Amount Line, prints a Line,
        // so its row must hold "Line"; the Logo and Signature pictures need "Graph".
        switch (info->prints) {
        case ItemPrints::CheckValue:
        case ItemPrints::AccountValue:
        case ItemPrints::MicrLine: EXPECT_EQ(fldType, QStringLiteral("Regular")) << id; break;
        case ItemPrints::FixedText: EXPECT_EQ(fldType, QStringLiteral("Text")) << id; break;
        case ItemPrints::Line: EXPECT_EQ(fldType, QStringLiteral("Line")) << id; break;
        case ItemPrints::Picture: EXPECT_EQ(fldType, QStringLiteral("Graph")) << id; break;
        case ItemPrints::Nothing: ADD_FAILURE() << "a default row for item " << id << ", which prints nothing"; break;
        }
        // An item marked both, such as item 1 Amount, needs NotForPreprint 0 in its row; a
        // blank-only item needs any other value.
        EXPECT_EQ(info->onPreprinted, row[3].toInt() == 0) << id;
    }
}
