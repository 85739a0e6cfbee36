#include "design/LayoutDesign.h"

#include <cmath>

#include <QRegularExpression>
#include <QSet>

#include <sqlite3.h>

#include "platform/AppError.h"
#include "platform/SqliteDataset.h"
#include "platform/Units.h"
#include "store/AccountSession.h"

namespace penvora {

QString layoutRowsSql()
{
    return QStringLiteral("select * from T200 where ID<30 OR ID>36");
}

QString stubRowsSql()
{
    return QStringLiteral("select * from T200 where ID>=30 and ID<=36");
}

QList<DesignerItem> readDesignItems(const QString& accountPath, const QString& sql)
{
    SqliteDataset ds(accountPath);
    ds.setSql(sql);
    ds.open();
    QList<DesignerItem> infos;
    infos.reserve(ds.recordCount());
    auto text = [&ds](const char* name) { return ds.fieldByName(QString::fromLatin1(name)).asString(); };
    for (ds.first(); !ds.eof(); ds.next()) {
        DesignerItem r;
        r.id = int(ds.fieldByName(QStringLiteral("ID")).asInteger());
        r.fldName = text("FldName");
        r.fldText = text("FldText");
        r.fldFontName = text("FldFontName");
        r.fldFontSize = text("FldFontSize");
        r.fldFontType = text("FldFontType");
        r.fldType = text("FldType");
        r.lnThick = text("LnThick");
        r.xPos = text("XPos");
        r.yPos = text("YPos");
        r.xEndPos = text("XEndPos");
        r.yEndPos = text("YEndPos");
        r.display = text("Display");
        infos << r;
    }
    return infos;
}

int indexOfItem(const QList<DesignerItem>& infos, int id)
{
    for (int i = 0; i < infos.size(); ++i)
        if (infos[i].id == id)
            return i;
    return -1;
}

std::optional<double> inchesOf(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<int> wholeNumberOf(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

int wholeNumber(const QString& text)
{
    if (auto v = wholeNumberOf(text))
        return *v;
    throw ConversionError(QStringLiteral("\"%1\" is not a valid integer value").arg(text));
}

int mmToXPoint(double inches, int pixelsPerInch)
{
    return inchesToPixels(inches, pixelsPerInch);
}

int mmToYPoint(double inches, int pixelsPerInch)
{
    return inchesToPixels(inches, pixelsPerInch);
}

double pixelsToInchesX(int pixels, int pixelsPerInch)
{
    return Extended::fromRatio(pixels, pixelsPerInch).toDouble();
}

double pixelsToInchesY(int pixels, int pixelsPerInch)
{
    return pixelsToInchesX(pixels, pixelsPerInch);
}

std::optional<DragFamily> dragFamilyOf(int id)
{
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
    if (id >= 30 && id <= 36)
        return DragFamily::Label;
    return std::nullopt;
}

DragReadout readoutFor(DragFamily family, const QRect& g, int ppi, SpinRange xRange, SpinRange yRange)
{
    DragReadout r;
    r.x = xRange.limit(pixelsToInchesX(g.left(), ppi));
    r.y = yRange.limit(pixelsToInchesY(g.top(), ppi));
    switch (family) {
    case DragFamily::Label:
        break;
    case DragFamily::Line:
        r.hasEnd = true;
        r.endX = xRange.limit(pixelsToInchesX(g.left() + g.width(), ppi));
        r.endY = yRange.limit(pixelsToInchesY(g.top() + g.height(), ppi));
        break;
    case DragFamily::Picture: {
        // The start as its editor holds it (limited, unrounded) plus the size.
        r.hasEnd = true;
        const Extended w = Extended::fromRatio(g.width(), ppi);
        const Extended h = Extended::fromRatio(g.height(), ppi);
        r.endX = xRange.limit((Extended::fromDouble(r.x) + w).toDouble());
        r.endY = yRange.limit((Extended::fromDouble(r.y) + h).toDouble());
        break;
    }
    }
    return r;
}

void applyRelease(DesignerItem& record, DragFamily family, const QString& xText, const QString& yText,
                  const QString& endXText, const QString& endYText)
{
    record.xPos = xText;
    record.yPos = yText;
    if (family != DragFamily::Label) {
        record.xEndPos = endXText;
        record.yEndPos = endYText;
    }
}

QStringList unreadableColumns(const DesignerItem& r, bool stubItem)
{
    QStringList bad;
    auto inches = [&](const char* column, const QString& value) {
        if (!inchesOf(value))
            bad << QLatin1String(column);
    };
    auto whole = [&](const char* column, const QString& value) {
        if (!wholeNumberOf(value))
            bad << QLatin1String(column);
    };
    const std::optional<DragFamily> family = stubItem ? std::optional(DragFamily::Label) : dragFamilyOf(r.id);
    if (!family)
        return bad;
    inches("XPos", r.xPos);
    inches("YPos", r.yPos);
    switch (*family) {
    case DragFamily::Label:
        whole("FldFontSize", r.fldFontSize);
        break;
    case DragFamily::Line:
        inches("XEndPos", r.xEndPos);
        whole("LnThick", r.lnThick);
        break;
    case DragFamily::Picture:
        inches("XEndPos", r.xEndPos);
        inches("YEndPos", r.yEndPos);
        break;
    }
    return bad;
}

QStringList unplacedLines(const QString& accountPath, bool stubItems)
{
    QStringList lines;
    for (const LayoutRow& row : readLayoutRows(accountPath, stubItems)) {
        const bool stub = row.id >= 30 && row.id <= 36;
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

LayoutRow toLayoutRow(const DesignerItem& r)
{
    LayoutRow row;
    row.id = r.id;
    row.fldName = r.fldName;
    row.fldText = r.fldText;
    row.fontName = r.fldFontName;
    row.fontSizeText = r.fldFontSize;
    row.fontSize = wholeNumberOf(r.fldFontSize).value_or(0);
    row.fontType = r.fldFontType;
    row.fldType = r.fldType;
    row.lnThickText = r.lnThick;
    row.lnThick = wholeNumberOf(r.lnThick).value_or(0);
    row.xPos = inchesOf(r.xPos).value_or(0);
    row.yPos = inchesOf(r.yPos).value_or(0);
    row.xEndPos = inchesOf(r.xEndPos).value_or(0);
    row.yEndPos = inchesOf(r.yEndPos).value_or(0);
    row.display = r.display;
    return row;
}

namespace {

// The columns Save writes, in the stored statement's order, with the
// caption of the editor that changes each.
struct SavedColumn {
    const char* column;
    QString DesignerItem::*field;
    const char* editor;
};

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

bool storable(const QString& text)
{
    // SQLite's text ends at a NUL when it is read back, and UTF-8 has no
    // form for half a surrogate pair.
    return !text.contains(QChar(0)) && text.isValidUtf16();
}

} // namespace

SaveUpdate saveStatement(const DesignerItem& r)
{
    SaveUpdate u;
    u.sql = QStringLiteral("update T200 set ");
    for (const SavedColumn& c : kSavedColumns) {
        if (c.field != &DesignerItem::fldName)
            u.sql += QLatin1Char(',');
        u.sql += QLatin1String(c.column) + QStringLiteral("=?");
        u.params << r.*c.field;
    }
    u.sql += QStringLiteral(" where ID=?");
    u.params << r.id;
    return u;
}

QList<DesignerItem> recordsToSave(const QList<DesignerItem>& infos)
{
    QList<DesignerItem> out;
    for (int i = 0; i < infos.size(); ++i) {
        // A later row of the same item was never edited: writing it would
        // undo the edits, since each update reaches every row of the item.
        if (indexOfItem(infos, infos[i].id) != i || infos[i].fldName.isEmpty())
            continue;
        out << infos[i];
    }
    return out;
}

QStringList unstorableFields(const QList<DesignerItem>& infos)
{
    QStringList lines;
    for (const DesignerItem& r : recordsToSave(infos))
        for (const SavedColumn& c : kSavedColumns)
            if (!storable(r.*c.field))
                lines << QStringLiteral("Layout item %1 \"%2\": %3 (%4) holds a character that cannot be stored.")
                             .arg(QString::number(r.id), QString(r.fldName).remove(QChar(0)),
                                  QLatin1String(c.column), QLatin1String(c.editor));
    return lines;
}

int saveDesignItems(const QString& accountPath, const QList<DesignerItem>& infos)
{
    const QStringList unstorable = unstorableFields(infos);
    if (!unstorable.isEmpty())
        throw AppError(QStringLiteral("The layout was not saved. Remove these characters and save again:\n\n")
                       + unstorable.join(QLatin1Char('\n')));
    const QList<DesignerItem> records = recordsToSave(infos);
    SqliteConnection conn(accountPath, false);
    // Every row or none: a failure half-way must not leave a mixed layout.
    conn.exec(QStringLiteral("BEGIN;"));
    try {
        for (const DesignerItem& r : records) {
            const SaveUpdate u = saveStatement(r);
            conn.exec(u.sql, u.params);
        }
        conn.exec(QStringLiteral("COMMIT;"));
    } catch (...) {
        sqlite3_exec(conn.handle(), "ROLLBACK;", nullptr, nullptr, nullptr);
        throw;
    }
    return int(records.size());
}

void writeMicrFlag(const QString& accountPath, bool shown)
{
    SqliteConnection conn(accountPath, false);
    conn.exec(shown ? QStringLiteral("update T100 set nodisplaymicr = 'Y' where ID=1")
                    : QStringLiteral("update T100 set nodisplaymicr = 'N' where ID=1"));
    // A damaged settings row (none, or an ID other than 1) would take the
    // choice silently.
    if (sqlite3_changes(conn.handle()) == 0)
        throw AppError(QStringLiteral("The account's settings row could not be found, so the MICR choice was not "
                                      "saved."));
}

QStringList fontFamilyNames(const QStringList& qualifiedFamilies)
{
    static const QRegularExpression maker(QStringLiteral(" \\[[^\\[\\]]*\\]$"));
    QStringList names;
    QSet<QString> seen;
    for (QString family : qualifiedFamilies) {
        family.remove(maker);
        if (!seen.contains(family)) {
            seen.insert(family);
            names << family;
        }
    }
    return names;
}

QString fontStyleText(const QString& fontType)
{
    if (fontType == QLatin1String("1"))
        return QStringLiteral("Bold");
    if (fontType == QLatin1String("2"))
        return QStringLiteral("Italic");
    return QStringLiteral("Regular");
}

} // namespace penvora
