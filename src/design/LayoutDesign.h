#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "store/Layout.h"

// What the layout and stub designers compute: their working copy of the
// layout rows, the inch and pixel conversions, where a dragged item's
// editors stand, and the statements Save writes. The windows only show it.

namespace penvora {

// One layout row as a designer holds it: every field but ID exactly as the
// column reads (an empty column is the empty text). Numbers are parsed only
// when they are applied to a control.
struct TInfoRecord {
    int ID = 0;
    QString FldName;
    QString FldText;
    QString FldFontName;
    QString FldFontSize;
    QString FldFontType;
    QString FldType;
    QString LnThick;
    QString XPos;
    QString YPos;
    QString XEndPos;
    QString YEndPos;
    QString Display;
};

// The rows each designer edits.
QString LayoutRowsSql();   // every item but the stub items
QString StubRowsSql();     // items 30 to 36

// The rows of the query, in the order the file returns them.
QList<TInfoRecord> ReadInfos(const QString& accountPath, const QString& sql);

// Position in infos of the first record with that item number; -1 when no
// record carries it.
int GetIndex(const QList<TInfoRecord>& infos, int id);

// A stored text read as a number of inches, or as a whole number; nothing
// when it is not one (the empty text included).
std::optional<double> InchesOf(const QString& text);
std::optional<int> WholeNumberOf(const QString& text);
// The same, raising ConversionError with the text when it is not a number.
int StrToInt(const QString& text);

// The screen scale the designers place items at: the main window's top
// ruler when there is a main window, else its fixed 110 pixels per inch.
int DesignPixelsPerInch();

// Inches to pixels, truncated toward zero with the wide significand.
int MMToXPoint(double inches, int pixelsPerInch);
int MMToYPoint(double inches, int pixelsPerInch);
// Pixels to inches, unrounded (formed wide, then rounded once to a double).
double XPointToMM(int pixels, int pixelsPerInch);
double YPointToMM(int pixels, int pixelsPerInch);

// A float spin edit's range and the text it shows for a value.
struct SpinRange {
    double min = 0;
    double max = 0;
    double Limit(double v) const { return v < min ? min : (v > max ? max : v); }
};
QString SpinText(double v);   // fixed point, two decimals

// Which way a dragged item carries its positions.
enum class DragFamily { Label, Line, Picture };
std::optional<DragFamily> DragFamilyOf(int id);   // nothing for items without a control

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
DragReadout ReadoutFor(DragFamily family, const QRect& geometry, int pixelsPerInch, SpinRange xRange,
                       SpinRange yRange);

// The texts a release writes into the selected record.
void ApplyRelease(TInfoRecord& record, DragFamily family, const QString& xText, const QString& yText,
                  const QString& endXText, const QString& endYText);

// The drag state of one designer window.
struct DragState {
    int Index = -1;          // position in Infos of the selected record; -1 before the first press
    bool IsMouseDown = false;
    int PosX = 0;            // grab offset: cursor minus the item's left and top at the press
    int PosY = 0;
};

// The number columns a record's item is placed by that do not hold a
// number ("XPos", "LnThick", ...); empty when the item can be placed.
QStringList UnreadableColumns(const TInfoRecord& record, bool stubItem);
// One line for each number that keeps an item of the designer from being
// placed, naming the item, the column and the stored text.
QStringList UnplacedLines(const QString& accountPath, bool stubItems);
// The message shown once when items were left at their design places.
QString UnplacedMessage(const QStringList& lines);

// The record as the check picture's placement reads it (only for records
// without unreadable fields).
LayoutRow ToLayoutRow(const TInfoRecord& record);

// The UPDATE Save writes for one record: its columns in the stored order,
// each value bound as text (the column's type converts it as it would a
// quoted literal), the item number last.
struct SaveUpdate {
    QString sql;
    QVariantList params;
};
SaveUpdate SaveStatement(const TInfoRecord& record);
// The records Save writes: those with a name, and of an item number that
// two rows share only the first, the one the designer edits.
QList<TInfoRecord> RecordsToSave(const QList<TInfoRecord>& infos);
// One line for each field of a record to save that holds a character the
// file cannot store as text (a NUL, a broken UTF-16 pair).
QStringList UnstorableFields(const QList<TInfoRecord>& infos);
// Writes RecordsToSave, all or nothing, in one transaction. Returns how
// many statements ran. Raises AppError naming the fields UnstorableFields
// finds, and DatabaseError; either way nothing is written.
int SaveInfos(const QString& accountPath, const QList<TInfoRecord>& infos);

// The MICR display flag of the settings row: "Y" shown, "N" hidden. Raises
// when there is no settings row with ID 1 to take it.
void WriteMicrFlag(const QString& accountPath, bool shown);

// The font list offered for "Font Name": the family names of the font
// system's list, in its order, each once. The list names a family that
// several makers supply once per maker ("C059 [urw]"); the maker is dropped.
QStringList FontFamilyNames(const QStringList& qualifiedFamilies);

// "Bold" / "Italic" / "Regular" for a stored font type, and back.
QString FontStyleText(const QString& fontType);

} // namespace penvora
