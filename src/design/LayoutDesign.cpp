/*
 * Holds the data rules behind the layout designers: reading T200 rows into DesignerItem text
 * records, parsing their stored numbers, turning dragged pixel geometry into editor values,
 * ordering items for Tab, and writing edited rows back. Positions stay as text in each record.
 * inchesOf and wholeNumberOf parse them on demand and give nothing for text that does not parse,
 * while toLayoutRow substitutes 0. Saving goes through recordsToSave, then unstorableFields, which
 * refuses the whole save before any write, then saveStatement, which builds one parameterised
 * update per record inside a single transaction. Font helpers strip bracketed suffixes from family
 * names and map stored style codes to captions.
 */
#include "design/LayoutDesign.h"

#include <algorithm>
#include <cmath>

#include <QRegularExpression>
#include <QSet>

#include <sqlite3.h>

#include "platform/AppError.h"
#include "platform/SqliteDataset.h"
#include "platform/TextExcerpt.h"
#include "platform/Units.h"
#include "platform/WriteTransaction.h"
#include "store/AccountSettings.h"

namespace penvora {

// Check-face rows and stub rows come from the same table, told apart only by their condition.
QString layoutRowsSql()
{
    return QStringLiteral("select * from T200 where ") + checkFaceRowsCondition();
}

QString stubRowsSql()
{
    return QStringLiteral("select * from T200 where ") + stubRowsCondition();
}

QList<DesignerItem> readDesignItems(const QString& accountPath, const QString& sql)
{
    SqliteDataset rows(accountPath);
    rows.setSql(sql);
    rows.open();
    QList<DesignerItem> items;
    // recordCount sizes the list up front. Rows are kept in the dataset's order, which decides
    // which row counts as an item's first in indexOfItem and recordsToSave.
    items.reserve(rows.recordCount());
    // Every column but ID is kept as stored text, so values that are not numbers survive a load
    // and save unchanged.
    auto text = [&rows](const char* name) { return rows.fieldByName(QString::fromLatin1(name)).asString(); };
    for (rows.first(); !rows.eof(); rows.next()) {
        DesignerItem item;
        item.id = int(rows.fieldByName(QStringLiteral("ID")).asInteger());
        item.fldName = text("FldName");
        item.fldText = text("FldText");
        item.fldFontName = text("FldFontName");
        item.fldFontSize = text("FldFontSize");
        item.fldFontType = text("FldFontType");
        item.fldType = text("FldType");
        item.lnThick = text("LnThick");
        item.xPos = text("XPos");
        item.yPos = text("YPos");
        item.xEndPos = text("XEndPos");
        item.yEndPos = text("YEndPos");
        item.display = text("Display");
        items << item;
    }
    return items;
}

int indexOfItem(const QList<DesignerItem>& items, int id)
{
    // A linear search that returns the first row with the id, or -1; later rows with the same id
    // are never found.
    for (int i = 0; i < items.size(); ++i)
        if (items[i].id == id)
            return i;
    return -1;
}

std::optional<double> inchesOf(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are ignored, while empty text or text such as "1.5in" fails the parse.
    const double inches = text.trimmed().toDouble(&ok);
    // Infinite and NaN values are refused as well, so no position parsed here is unbounded.
    if (!ok || !std::isfinite(inches))
        return std::nullopt;
    return inches;
}

std::optional<int> wholeNumberOf(const QString& text)
{
    bool ok = false;
    // Text such as "3.0" or "3x" fails; only whole decimal text counts.
    const int number = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

int wholeNumber(const QString& text)
{
    if (auto number = wholeNumberOf(text))
        return *number;
    // The message quotes only an excerpt of the text.
    throw ConversionError(QStringLiteral("\"%1\" is not a valid integer value").arg(textExcerpt(text)));
}

double pixelsToInches(int pixels, int pixelsPerInch)
{
    // The ratio is formed in Extended before the double is taken; 192 pixels at 96 per inch gives
    // 2.0.
    return Extended::fromRatio(pixels, pixelsPerInch).toDouble();
}

std::optional<DragFamily> dragFamilyOf(int id)
{
    // Kinds outside the four fall back to the stub test, where every stub item drags as a label.
    // Anything else has no family.
    switch (kindOfItem(id)) {
    case ItemKind::DataLabel:
    case ItemKind::TextLabel:
        return DragFamily::Label;
    case ItemKind::Line:
        return DragFamily::Line;
    case ItemKind::Picture:
        return DragFamily::Picture;
    case ItemKind::None:
        break;
    }
    if (isStubItem(id))
        return DragFamily::Label;
    return std::nullopt;
}

DragReadout readoutFor(DragFamily family, const QRect& geometry, int pixelsPerInch, SpinRange xRange,
                       SpinRange yRange)
{
    DragReadout readout;
    // The starts are the widget's left and top edges, each limited to its editor's range.
    readout.x = xRange.limit(pixelsToInches(geometry.left(), pixelsPerInch));
    readout.y = yRange.limit(pixelsToInches(geometry.top(), pixelsPerInch));
    switch (family) {
    case DragFamily::Label:
        break;
    case DragFamily::Line:
        readout.hasEnd = true;
        // Left plus width is the pixel just past the right edge, one more than QRect::right. A
        // line at left 96 and width 192, at 96 per inch, gives x 1.0 and an end of 3.0.
        readout.endX = xRange.limit(pixelsToInches(geometry.left() + geometry.width(), pixelsPerInch));
        readout.endY = yRange.limit(pixelsToInches(geometry.top() + geometry.height(), pixelsPerInch));
        break;
    case DragFamily::Picture: {
        // The start as its editor holds it (limited, unrounded) plus the size.
        readout.hasEnd = true;
        const Extended width = Extended::fromRatio(geometry.width(), pixelsPerInch);
        const Extended height = Extended::fromRatio(geometry.height(), pixelsPerInch);
        readout.endX = xRange.limit((Extended::fromDouble(readout.x) + width).toDouble());
        readout.endY = yRange.limit((Extended::fromDouble(readout.y) + height).toDouble());
        break;
    }
    }
    return readout;
}

void applyRelease(DesignerItem& record, DragFamily family, const QString& xText, const QString& yText,
                  const QString& endXText, const QString& endYText)
{
    // The texts are stored as given, without parsing. Labels have no end, so their end columns
    // keep their earlier values.
    record.xPos = xText;
    record.yPos = yText;
    if (family != DragFamily::Label) {
        record.xEndPos = endXText;
        record.yEndPos = endYText;
    }
}

QList<int> readingOrder(QList<PlacedItem> items)
{
    // Sorting by top first lets the inner loop stop at the first item that lies too far below.
    std::stable_sort(items.begin(), items.end(),
                     [](const PlacedItem& a, const PlacedItem& b) { return a.box.top() < b.box.top(); });
    QList<int> order;
    order.reserve(items.size());
    while (!items.isEmpty()) {
        // Each pass removes at least the line's first item, so the loop ends.
        const PlacedItem lineStart = items.takeFirst();
        QList<PlacedItem> line{lineStart};
        for (auto it = items.begin(); it != items.end();) {
            const int below = it->box.top() - lineStart.box.top();
            // No later item lies nearer: they are sorted by their tops.
            if (2 * below > lineStart.box.height())
                break;
            // An item joins the line when its top is no further below than half the smaller
            // height. A start at top 100 with height 20 takes an item at top 108 with height 30
            // (16 ≤ 20), but not one at top 108 with height 10 (16 > 10), which stays for a later
            // line.
            if (2 * below <= qMin(lineStart.box.height(), it->box.height())) {
                line << *it;
                it = items.erase(it);
            } else {
                ++it;
            }
        }
        // Within a line, items read left to right, and the stable sort keeps ties in top order.
        std::stable_sort(line.begin(), line.end(),
                         [](const PlacedItem& a, const PlacedItem& b) { return a.box.left() < b.box.left(); });
        for (const PlacedItem& item : std::as_const(line))
            order << item.id;
    }
    return order;
}

QStringList unreadableColumns(const DesignerItem& record, bool stubItem)
{
    QStringList bad;
    // Outside what the editors let a user set counts as no number: the item
    // is never placed or drawn at a size without bound.
    auto judge = [&](LayoutNumber column, std::optional<double> value) {
        if (!value || !inLayoutRange(record.id, column, *value))
            bad << layoutColumnName(column);
    };
    auto inches = [&](LayoutNumber column, const QString& value) { judge(column, inchesOf(value)); };
    // Whole-number columns must parse as integers; the int then goes through the same range test
    // as an inches value.
    auto whole = [&](LayoutNumber column, const QString& value) {
        const std::optional<int> number = wholeNumberOf(value);
        judge(column, number ? std::optional<double>(*number) : std::nullopt);
    };
    // Stub items always count as labels. An id with no family gets an empty list, so it is never
    // reported.
    const std::optional<DragFamily> family = stubItem ? std::optional(DragFamily::Label) : dragFamilyOf(record.id);
    if (!family)
        return bad;
    inches(LayoutNumber::XPos, record.xPos);
    inches(LayoutNumber::YPos, record.yPos);
    switch (*family) {
    case DragFamily::Label:
        whole(LayoutNumber::FontSize, record.fldFontSize);
        break;
    // Lines are judged on the X end and the thickness only, not the Y end.
    case DragFamily::Line:
        inches(LayoutNumber::XEndPos, record.xEndPos);
        whole(LayoutNumber::LnThick, record.lnThick);
        break;
    case DragFamily::Picture:
        inches(LayoutNumber::XEndPos, record.xEndPos);
        inches(LayoutNumber::YEndPos, record.yEndPos);
        break;
    }
    return bad;
}

QStringList unplacedLines(const QString& accountPath, bool stubItems)
{
    QStringList lines;
    for (const LayoutRow& row : readLayoutRows(accountPath, stubItems)) {
        const bool stub = isStubItem(row.id);
        // Rows from the other set, and non-stub rows with no drag family, are left out. Each kept
        // row adds all of its unreadable-number lines.
        if (stub != stubItems || (!stub && !dragFamilyOf(row.id)))
            continue;
        lines << unreadableNumbers(row, numbersUsedBy(kindOfItem(row.id)));
    }
    return lines;
}

QString unplacedMessage(const QStringList& lines)
{
    return QStringLiteral("These layout items could not be placed and stay where the designer first shows them:\n\n")
           + lines.join(QLatin1Char('\n'));
}

LayoutRow toLayoutRow(const DesignerItem& record)
{
    LayoutRow row;
    row.id = record.id;
    row.fldName = record.fldName;
    row.fldText = record.fldText;
    row.fontName = record.fldFontName;
    row.fontSizeText = record.fldFontSize;
    // Text that does not parse becomes 0 in the number fields, and the size and thickness texts
    // are kept beside them as stored.
    row.fontSize = wholeNumberOf(record.fldFontSize).value_or(0);
    row.fontType = record.fldFontType;
    row.fldType = record.fldType;
    row.lnThickText = record.lnThick;
    row.lnThick = wholeNumberOf(record.lnThick).value_or(0);
    row.xPos = inchesOf(record.xPos).value_or(0);
    row.yPos = inchesOf(record.yPos).value_or(0);
    row.xEndPos = inchesOf(record.xEndPos).value_or(0);
    row.yEndPos = inchesOf(record.yEndPos).value_or(0);
    row.display = record.display;
    return row;
}

namespace {

// The columns Save writes, in the stored statement's order, with the
// caption of the editor that changes each.
struct SavedColumn {
    const char* column;
    // A pointer to member, so one table drives both the update and the character check.
    QString DesignerItem::*field;
    const char* editor;
};

// Order matters: saveStatement binds the values in this order, and its comma rule assumes FldName
// comes first.
const SavedColumn kSavedColumns[] = {
    {"FldName", &DesignerItem::fldName, "Item Name"},
    {"FldText", &DesignerItem::fldText, "Item Text"},
    {"FldFontName", &DesignerItem::fldFontName, "Font Name"},
    {"FldFontSize", &DesignerItem::fldFontSize, "Font Size"},
    {"FldFontType", &DesignerItem::fldFontType, "Font Style"},
    {"XPos", &DesignerItem::xPos, "X Postion"},
    {"YPos", &DesignerItem::yPos, "Y Postion"},
    {"XEndPos", &DesignerItem::xEndPos, "X End Postion"},
    {"YEndPos", &DesignerItem::yEndPos, "Y End Postion"},
    {"LnThick", &DesignerItem::lnThick, "Line Size"},
    {"Display", &DesignerItem::display, "Visible"},
};

} // namespace

SaveUpdate saveStatement(const DesignerItem& record)
{
    SaveUpdate update;
    update.sql = QStringLiteral("update T200 set ");
    for (const SavedColumn& c : kSavedColumns) {
        // A comma goes before every column after FldName. This gives "update T200 set
        // FldName=?,FldText=?,…,Display=? where ID=?" with eleven values plus the ID.
        if (c.field != &DesignerItem::fldName)
            update.sql += QLatin1Char(',');
        update.sql += QLatin1String(c.column) + QStringLiteral("=?");
        update.params << record.*c.field;
    }
    update.sql += QStringLiteral(" where ID=?");
    update.params << record.id;
    return update;
}

QList<DesignerItem> recordsToSave(const QList<DesignerItem>& items)
{
    QList<DesignerItem> out;
    for (int i = 0; i < items.size(); ++i) {
        // A later row of the same item was never edited: writing it would
        // undo the edits, since each update reaches every row of the item.
        if (indexOfItem(items, items[i].id) != i || items[i].fldName.isEmpty())
            continue;
        // Kept rows stay in the list's order, and rows with an empty name are never written.
        out << items[i];
    }
    return out;
}

QStringList unstorableFields(const QList<DesignerItem>& items)
{
    QStringList lines;
    // Only the rows Save would write are checked, against every saved column.
    for (const DesignerItem& record : recordsToSave(items))
        for (const SavedColumn& c : kSavedColumns)
            if (unstorableCharacter(record.*c.field))
                lines << QStringLiteral("Layout item %1 \"%2\": %3 (%4) holds a character that cannot be stored.")
                             .arg(QString::number(record.id), textExcerpt(record.fldName).remove(QChar(0)),
                                  QLatin1String(c.column), QLatin1String(c.editor));
    return lines;
}

int saveDesignItems(const QString& accountPath, const QList<DesignerItem>& items)
{
    // The check runs before the connection opens, so a refused save writes nothing.
    const QStringList unstorable = unstorableFields(items);
    if (!unstorable.isEmpty())
        throw AppError(QStringLiteral("The layout was not saved. Remove these characters and save again:\n\n")
                       + unstorable.join(QLatin1Char('\n')));
    const QList<DesignerItem> records = recordsToSave(items);
    SqliteConnection connection(accountPath, false);
    // Every row or none: a failure half-way must not leave a mixed layout.
    WriteTransaction transaction(connection, WriteTransaction::Lock::Deferred);
    for (const DesignerItem& record : records) {
        const SaveUpdate update = saveStatement(record);
        connection.exec(update.sql, update.params);
    }
    transaction.commit();
    // The count is of updates run, one per kept record, not of database rows changed.
    return int(records.size());
}

void writeMicrFlag(const QString& accountPath, bool shown)
{
    SqliteConnection connection(accountPath, false);
    // The row the program reads as the settings, whatever its ID holds.
    connection.exec((shown ? QStringLiteral("update T100 set nodisplaymicr = 'Y' where ")
                           : QStringLiteral("update T100 set nodisplaymicr = 'N' where "))
                    + QLatin1String(kSettingsRowCondition));
    // An account without the row would lose the choice silently.
    if (sqlite3_changes(connection.handle()) == 0)
        throw AppError(QStringLiteral("The account's settings row could not be found, so the MICR choice was not "
                                      "saved."));
}

QStringList fontFamilyNames(const QStringList& qualifiedFamilies)
{
    // Removes a trailing " [name]" that Qt adds when two foundries share a family; for example,
    // "Sans [Foundry]" becomes "Sans". A bracket in the middle of a name is left alone.
    static const QRegularExpression maker(QStringLiteral(" \\[[^\\[\\]]*\\]$"));
    QStringList names;
    QSet<QString> seen;
    for (QString family : qualifiedFamilies) {
        family.remove(maker);
        // The first of any duplicate names wins, keeping the font database's order.
        if (!seen.contains(family)) {
            seen.insert(family);
            names << family;
        }
    }
    return names;
}

// "1" and "2" are the codes cmbFontStyleChange stores for Bold and Italic; any other value shows
// as Regular.
QString fontStyleText(const QString& fontType)
{
    if (fontType == QLatin1String("1"))
        return QStringLiteral("Bold");
    if (fontType == QLatin1String("2"))
        return QStringLiteral("Italic");
    return QStringLiteral("Regular");
}

} // namespace penvora
