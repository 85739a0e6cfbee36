#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/SpinRange.h"
#include "store/LayoutItems.h"

namespace penvora {

// The columns of a layout row that hold numbers.
enum class LayoutNumber { XPos, YPos, XEndPos, YEndPos, FontSize, LnThick };
QString layoutColumnName(LayoutNumber column);

// What the designers let a user set: positions in inches (the layout
// designer's check face, the stub designer's own area), font sizes in points,
// line sizes in pixels. A stored number outside its range is unreadable like
// one that is no number, so nothing is placed or drawn at a size without
// bound.
inline constexpr SpinRange kCheckAcrossInches{0, 8.5};
inline constexpr SpinRange kCheckDownInches{0, 3.5};
inline constexpr SpinRange kStubInches{0, 100};
inline constexpr int kMinFontSize = 1;
inline constexpr int kMaxFontSize = 200;
inline constexpr int kMinLineSize = 0;
inline constexpr int kMaxLineSize = 100;
SpinRange layoutNumberRange(int id, LayoutNumber column);
bool inLayoutRange(int id, LayoutNumber column, double value);

// One layout row: where and how one printed item of the check stands.
// Positions are inches from the check's top left corner. A number column
// whose stored value is not a number (a whole number for the font size and
// the line thickness), or lies outside what the designers let a user set,
// reads as 0 and is marked unreadable, its stored text kept for the message
// that names it.
struct LayoutRow {
    int id = 0;
    QString fldName;
    QString fldText;
    QString fontName;
    int fontSize = 0;
    QString fontType;   // "1" bold, "2" italic, anything else regular
    QString fldType;    // "Regular", "Text", "Line", "Graph"
    int lnThick = 0;
    QString lnThickText;    // as stored, for readers that want it whole
    QString fontSizeText;
    double xPos = 0;
    double yPos = 0;
    double xEndPos = 0;
    double yEndPos = 0;
    QString display;    // "1" shown
    bool shown() const { return display == QLatin1String("1"); }
    bool bold() const { return fontType == QLatin1String("1"); }
    bool italic() const { return fontType == QLatin1String("2"); }

    unsigned unreadable = 0;   // one bit per LayoutNumber
    unsigned outOfRange = 0;   // of those, the numbers outside their range
    QString storedText[6];     // the stored text of each unreadable number
    bool readable(LayoutNumber column) const { return !(unreadable & (1u << unsigned(column))); }
    void markUnreadable(LayoutNumber column, const QString& stored, bool outsideRange = false);
};

// The numbers an item of this kind is placed and drawn by: position and font
// size for texts (ItemKind::None included: the printout's own texts), the
// end across and the thickness for lines, both ends for pictures.
const QList<LayoutNumber>& numbersUsedBy(ItemKind kind);

// One line for each of the given numbers of the row that cannot be read:
// 'Layout item 16 "Pay To Line": LnThick "thick" is not a whole number',
// 'Layout item 11 "Logo": YEndPos "1e+308" is outside the designer's range of
// 0 to 3.5'.
QStringList unreadableNumbers(const LayoutRow& row, const QList<LayoutNumber>& used);

// The layout rows of an account file in the order the file returns them.
// withStubs false leaves out the stub items.
QList<LayoutRow> readLayoutRows(const QString& accountPath, bool withStubs);

} // namespace penvora
