#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "platform/SpinRange.h"
#include "store/LayoutRows.h"

// What the layout and stub designers compute: their working copy of the
// layout rows, the inch and pixel conversions, where a dragged item's
// editors stand, and the statements Save writes. The windows only show it.

namespace penvora {

// One layout row as a designer holds it: every field but ID exactly as the
// column reads (an empty column is the empty text). Numbers are parsed only
// when they are applied to a control.
struct DesignerItem {
    int id = 0;
    QString fldName;
    QString fldText;
    QString fldFontName;
    QString fldFontSize;
    QString fldFontType;
    QString fldType;
    QString lnThick;
    QString xPos;
    QString yPos;
    QString xEndPos;
    QString yEndPos;
    QString display;
};

// The rows each designer edits.
QString layoutRowsSql();   // every item but the stub items
QString stubRowsSql();     // items 30 to 36

// The rows of the query, in the order the file returns them.
QList<DesignerItem> readDesignItems(const QString& accountPath, const QString& sql);

// Position in items of the first record with that item number; -1 when no
// record carries it.
int indexOfItem(const QList<DesignerItem>& items, int id);

// A stored text read as a number of inches, or as a whole number; nothing
// when it is not one (the empty text included).
std::optional<double> inchesOf(const QString& text);
std::optional<int> wholeNumberOf(const QString& text);
// The same, raising ConversionError with the text when it is not a number.
int wholeNumber(const QString& text);

// Pixels to inches, unrounded (formed wide, then rounded once to a double);
// the same scale across and down.
double pixelsToInches(int pixels, int pixelsPerInch);

// Which way a dragged item carries its positions.
enum class DragFamily { Label, Line, Picture };
std::optional<DragFamily> dragFamilyOf(int id);   // nothing for items without a control

// What the location editors show while an item is dragged to `geometry`
// (left, top, width, height in the panel's pixels), each value already
// limited to its editor's range. Labels leave the end editors alone.
struct DragReadout {
    double x = 0;
    double y = 0;
    bool hasEnd = false;
    double endX = 0;
    double endY = 0;
};
DragReadout readoutFor(DragFamily family, const QRect& geometry, int pixelsPerInch, SpinRange xRange,
                       SpinRange yRange);

// The texts a release writes into the selected record.
void applyRelease(DesignerItem& record, DragFamily family, const QString& xText, const QString& yText,
                  const QString& endXText, const QString& endYText);

// An item as it stands on the picture: its box in the panel's pixels.
struct PlacedItem {
    int id = 0;
    QRect box;
};
// The items in the order the eye reads them, which Tab follows: line by line
// from the top, each line from the left. A line starts at the topmost item
// not yet read; an item stands on that line when its top lies no further
// below the line's top than half the smaller of the two heights (a label
// beside a label of its size, or beside the top of a picture). Items of the
// same place keep their order.
QList<int> readingOrder(QList<PlacedItem> items);

// The drag state of one designer window.
struct DragState {
    int index = -1;          // position of the selected record in the items; -1 before the first press
    bool isMouseDown = false;
    int grabX = 0;           // cursor minus the item's left and top at the press
    int grabY = 0;
};

// The number columns a record's item is placed by that do not hold a
// number, or hold one outside what the designer lets a user set ("XPos",
// "LnThick", ...); empty when the item can be placed.
QStringList unreadableColumns(const DesignerItem& record, bool stubItem);
// One line for each number that keeps an item of the designer from being
// placed, naming the item, the column and the stored text.
QStringList unplacedLines(const QString& accountPath, bool stubItems);
// The message shown once when items were left at their design places.
QString unplacedMessage(const QStringList& lines);

// The record as the check picture's placement reads it (only for records
// without unreadable fields).
LayoutRow toLayoutRow(const DesignerItem& record);

// The UPDATE Save writes for one record: its columns in the stored order,
// each value bound as text (the column's type converts it as it would a
// quoted literal), the item number last.
struct SaveUpdate {
    QString sql;
    QVariantList params;
};
SaveUpdate saveStatement(const DesignerItem& record);
// The records Save writes: those with a name, and of an item number that
// two rows share only the first, the one the designer edits.
QList<DesignerItem> recordsToSave(const QList<DesignerItem>& items);
// One line for each field of a record to save that holds a character the
// file cannot store as text (a NUL, a broken UTF-16 pair).
QStringList unstorableFields(const QList<DesignerItem>& items);
// Writes recordsToSave, all or nothing, in one transaction. Returns how
// many statements ran. Raises AppError naming the fields unstorableFields
// finds, and DatabaseError; either way nothing is written.
int saveDesignItems(const QString& accountPath, const QList<DesignerItem>& items);

// The MICR display flag of the settings row: "Y" shown, "N" hidden. Raises
// when the account has no settings row to take it.
void writeMicrFlag(const QString& accountPath, bool shown);

// The font list offered for "Font Name": the family names of the font
// system's list, in its order, each once. The list names a family that
// several makers supply once per maker ("C059 [urw]"); the maker is dropped.
QStringList fontFamilyNames(const QStringList& qualifiedFamilies);

// "Bold" / "Italic" / "Regular" for a stored font type, and back.
QString fontStyleText(const QString& fontType);

} // namespace penvora
