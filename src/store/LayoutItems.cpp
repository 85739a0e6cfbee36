/*
 * Holds the fixed table of layout items, one entry per number from 1 to 38, and answers questions
 * about an item number from it. layoutItemInfo indexes the table by number, and kindOfItem,
 * printsOnCheck and printsOnPreprinted read single fields of the entry it finds. Stub and custom
 * items are told apart by number ranges taken from the enum. The same stub bounds build the SQL
 * conditions that pick check-face or stub rows, so isStubItem and those queries always agree.
 */
#include "store/LayoutItems.h"

namespace penvora {

namespace {

// These bounds drive isStubItem, checkFaceRowsCondition and stubRowsCondition. Moving the stub
// numbers here changes all three together.
constexpr LayoutItem kFirstStubItem = LayoutItem::StubDate;
constexpr LayoutItem kLastStubItem = LayoutItem::StubPayTo;

} // namespace

const QList<LayoutItemInfo>& layoutItems()
{
    using I = LayoutItem;
    using K = ItemKind;
    using P = ItemPrints;
    constexpr bool both = true;
    constexpr bool blankOnly = false;
    // Built once, on the first call. Entries must stay in number order with no gap, since
    // layoutItemInfo finds an entry by its position and never looks at its item field.
    static const QList<LayoutItemInfo> items{
        {I::Amount, "Amount", K::DataLabel, P::CheckValue, both},
        {I::AmountLine, "Amount Line", K::Line, P::Line, blankOnly},
        {I::BankInformation, "Bank Information", K::DataLabel, P::AccountValue, blankOnly},
        {I::BankTransitCode, "Bank Transit Code", K::DataLabel, P::AccountValue, blankOnly},
        {I::CheckNumber, "Check Number", K::DataLabel, P::CheckValue, blankOnly},
        {I::CheckNumberText, "Check Number Text", K::TextLabel, P::FixedText, blankOnly},
        {I::PersonName, "Person Name", K::DataLabel, P::AccountValue, blankOnly},
        {I::Date, "Date", K::DataLabel, P::CheckValue, both},
        {I::DateText, "Date Text", K::TextLabel, P::FixedText, blankOnly},
        {I::Dollar, "Dollar", K::TextLabel, P::FixedText, blankOnly},
        {I::Logo, "Logo", K::Picture, P::Picture, blankOnly},
        {I::Memo, "Memo", K::DataLabel, P::CheckValue, both},
        {I::MemoLine, "Memo Line", K::Line, P::Line, blankOnly},
        {I::MemoText, "Memo Text", K::TextLabel, P::FixedText, blankOnly},
        {I::OrderOf, "Order Of", K::TextLabel, P::FixedText, blankOnly},
        {I::PayToLine, "Pay To Line", K::Line, P::Line, blankOnly},
        {I::PayToTheText, "Pay To The Text", K::TextLabel, P::FixedText, blankOnly},
        {I::PayeeAddress, "Payee Address", K::None, P::CheckValue, both},
        {I::PayeeName, "Payee Name", K::DataLabel, P::CheckValue, both},
        {I::Signature, "Signature", K::Picture, P::Picture, both},
        {I::SignatureLine, "Signature Line", K::Line, P::Line, blankOnly},
        {I::TextAmount, "Text Amount", K::DataLabel, P::CheckValue, both},
        {I::CustomText0, "Custom Text 0", K::TextLabel, P::FixedText, blankOnly},
        {I::CustomText1, "Custom Text 1", K::TextLabel, P::FixedText, blankOnly},
        {I::CustomText2, "Custom Text 2", K::TextLabel, P::FixedText, blankOnly},
        {I::CustomLine0, "Custom Line 0", K::Line, P::Line, blankOnly},
        {I::CustomLine1, "Custom Line 1", K::Line, P::Line, blankOnly},
        {I::CustomLine2, "Custom Line 2", K::Line, P::Line, blankOnly},
        {I::TextDollars, "Text Dollars", K::TextLabel, P::FixedText, blankOnly},
        {I::StubDate, "Stub Date", K::None, P::Nothing, blankOnly},
        {I::StubCheckNumber, "Stub Check Number", K::None, P::Nothing, blankOnly},
        {I::StubAmount, "Stub Amount", K::None, P::Nothing, blankOnly},
        {I::StubNote1, "Stub Note1", K::None, P::Nothing, blankOnly},
        {I::StubNote2, "Stub Note2", K::None, P::Nothing, blankOnly},
        {I::StubCustomText, "Stub Custom Text", K::None, P::Nothing, blankOnly},
        {I::StubPayTo, "Stub Pay To", K::None, P::Nothing, blankOnly},
        {I::Micr, "Micr", K::DataLabel, P::MicrLine, blankOnly},
        {I::HomeAddr, "Home Addr", K::DataLabel, P::AccountValue, blankOnly},
    };
    return items;
}

const LayoutItemInfo* layoutItemInfo(int id)
{
    const QList<LayoutItemInfo>& items = layoutItems();
    // Numbered from 1 without a gap.
    if (id < 1 || id > items.size())
        return nullptr;
    // The table is in number order from 1, so item 20 is items[19], Signature.
    return &items[id - 1];
}

ItemKind kindOfItem(int id)
{
    const LayoutItemInfo* info = layoutItemInfo(id);
    // A number outside 1 to 38, such as 0 or 39, has no entry and so is None.
    return info ? info->screen : ItemKind::None;
}

bool isStubItem(int id)
{
    // Inclusive at both ends: 30 and 36 are stub items, 29 and 37 are not.
    return id >= int(kFirstStubItem) && id <= int(kLastStubItem);
}

bool isCustomItem(int id)
{
    // Covers the three custom texts and the three custom lines: 23 to 28 inclusive.
    return id >= int(LayoutItem::CustomText0) && id <= int(LayoutItem::CustomLine2);
}

bool printsOnCheck(int id)
{
    const LayoutItemInfo* info = layoutItemInfo(id);
    // False for the stub items, whose prints is Nothing, and for any number with no entry.
    return info && info->prints != ItemPrints::Nothing;
}

bool printsOnPreprinted(int id)
{
    const LayoutItemInfo* info = layoutItemInfo(id);
    return info && info->onPreprinted;
}

QString checkFaceRowsCondition()
{
    // Example: with the bounds 30 and 36, this gives the rows below 30 and above 36.
    return QStringLiteral("ID<%1 OR ID>%2")
        .arg(QString::number(int(kFirstStubItem)), QString::number(int(kLastStubItem)));
}

QString stubRowsCondition()
{
    return QStringLiteral("ID>=%1 and ID<=%2")
        .arg(QString::number(int(kFirstStubItem)), QString::number(int(kLastStubItem)));
}

} // namespace penvora
