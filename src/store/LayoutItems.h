#pragma once

#include <QList>
#include <QString>

// The items of a check's layout, by the number (ID) a layout row of T200
// carries: the one place that says which number is which item, what it
// shows on the screen, what it prints and on which stock.

namespace penvora {

// The item numbers. The names follow the default rows' FldName; the payee
// address and the stub items have no default row.
enum class LayoutItem : int {
    Amount = 1,
    AmountLine = 2,
    BankInformation = 3, // bank name and three lines of address
    BankTransitCode = 4,
    CheckNumber = 5,
    CheckNumberText = 6,
    PersonName = 7, // the owner's name
    Date = 8,
    DateText = 9,
    Dollar = 10,
    Logo = 11,
    Memo = 12,
    MemoLine = 13,
    MemoText = 14,
    OrderOf = 15,
    PayToLine = 16,
    PayToTheText = 17,
    PayeeAddress = 18, // four lines
    PayeeName = 19,
    Signature = 20,
    SignatureLine = 21,
    TextAmount = 22, // the amount in words
    CustomText0 = 23,
    CustomText1 = 24,
    CustomText2 = 25,
    CustomLine0 = 26,
    CustomLine1 = 27,
    CustomLine2 = 28,
    TextDollars = 29,
    StubDate = 30,
    StubCheckNumber = 31,
    StubAmount = 32,
    StubNote1 = 33,
    StubNote2 = 34,
    StubCustomText = 35,
    StubPayTo = 36,
    Micr = 37,
    HomeAddr = 38, // the owner's address, three lines
};

// What an item is on the screen (the check picture, the layout designer),
// by its number: a text filled from the check or the account, a fixed text,
// a line, a picture, or nothing (payee address and stub items have no
// control there).
enum class ItemKind { None, DataLabel, TextLabel, Line, Picture };

// What an item prints on a check.
enum class ItemPrints {
    Nothing,      // the stub items: no check shows them
    CheckValue,   // a value of the check printed: amount, date, memo, payee, ...
    AccountValue, // a value of the account's settings: bank, transit code, owner
    FixedText,    // the row's own FldText
    Line,
    Picture,  // the account's logo or signature
    MicrLine, // the account's MICR numbers around the check's number
};

// One item: its number, its name, what it is on the screen, what it prints,
// and whether it prints on pre-printed stock too (the check's own data) or
// on blank stock only.
struct LayoutItemInfo {
    LayoutItem item;
    const char* name;
    ItemKind screen;
    ItemPrints prints;
    bool onPreprinted;
};

// Every item, in the order of its number.
const QList<LayoutItemInfo>& layoutItems();
// The item of that number; null for a number no item has.
const LayoutItemInfo* layoutItemInfo(int id);

ItemKind kindOfItem(int id);
bool isStubItem(int id);         // items 30 to 36
bool isCustomItem(int id);       // the custom texts and lines, 23 to 28
bool printsOnCheck(int id);      // an item of the check face: 1 to 38 but the stub items
bool printsOnPreprinted(int id); // printed on pre-printed stock too

// The conditions on ID that pick the rows of the check face (every item but
// the stub items) and the rows of the stub, as the file is asked for them:
// "ID<30 OR ID>36" and "ID>=30 and ID<=36".
QString checkFaceRowsCondition();
QString stubRowsCondition();

} // namespace penvora
