#include "design/LayoutDesign.h"

#include <cmath>

#include <QRegularExpression>
#include <QSet>

#include <sqlite3.h>

#include "app/MainFrm.h"
#include "platform/DatabaseError.h"
#include "platform/Sqlite3Dataset.h"
#include "platform/Units.h"
#include "store/DataModule.h"

namespace penvora {

namespace {
constexpr int kScreenPixelsPerInch = 110;
} // namespace

QString LayoutRowsSql()
{
    return QStringLiteral("select * from T200 where ID<30 OR ID>36");
}

QString StubRowsSql()
{
    return QStringLiteral("select * from T200 where ID>=30 and ID<=36");
}

QList<TInfoRecord> ReadInfos(const QString& accountPath, const QString& sql)
{
    TSqlite3Dataset ds(accountPath);
    ds.SetSQL(sql);
    ds.Open();
    QList<TInfoRecord> infos;
    infos.reserve(ds.RecordCount());
    auto text = [&ds](const char* name) { return ds.FieldByName(QString::fromLatin1(name)).AsString(); };
    for (ds.First(); !ds.Eof(); ds.Next()) {
        TInfoRecord r;
        r.ID = int(ds.FieldByName(QStringLiteral("ID")).AsInteger());
        r.FldName = text("FldName");
        r.FldText = text("FldText");
        r.FldFontName = text("FldFontName");
        r.FldFontSize = text("FldFontSize");
        r.FldFontType = text("FldFontType");
        r.FldType = text("FldType");
        r.LnThick = text("LnThick");
        r.XPos = text("XPos");
        r.YPos = text("YPos");
        r.XEndPos = text("XEndPos");
        r.YEndPos = text("YEndPos");
        r.Display = text("Display");
        infos << r;
    }
    return infos;
}

int GetIndex(const QList<TInfoRecord>& infos, int id)
{
    for (int i = 0; i < infos.size(); ++i)
        if (infos[i].ID == id)
            return i;
    return -1;
}

std::optional<double> InchesOf(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<int> WholeNumberOf(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

int StrToInt(const QString& text)
{
    if (auto v = WholeNumberOf(text))
        return *v;
    throw ConversionError(QStringLiteral("\"%1\" is not a valid integer value").arg(text));
}

int DesignPixelsPerInch()
{
    if (TmainFrm* frm = mainFrm())
        return frm->PixelsPerInch();
    return kScreenPixelsPerInch;
}

int MMToXPoint(double inches, int pixelsPerInch)
{
    return InchesToPixels(inches, pixelsPerInch);
}

int MMToYPoint(double inches, int pixelsPerInch)
{
    return InchesToPixels(inches, pixelsPerInch);
}

double XPointToMM(int pixels, int pixelsPerInch)
{
    return Extended::fromRatio(pixels, pixelsPerInch).toDouble();
}

double YPointToMM(int pixels, int pixelsPerInch)
{
    return XPointToMM(pixels, pixelsPerInch);
}

QString SpinText(double v)
{
    QString s = QString::number(v, 'f', 2);
    if (s == QLatin1String("-0.00"))
        s = QStringLiteral("0.00");
    return s;
}

std::optional<DragFamily> DragFamilyOf(int id)
{
    switch (KindOfItem(id)) {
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

DragReadout ReadoutFor(DragFamily family, const QRect& g, int ppi, SpinRange xRange, SpinRange yRange)
{
    DragReadout r;
    r.x = xRange.Limit(XPointToMM(g.left(), ppi));
    r.y = yRange.Limit(YPointToMM(g.top(), ppi));
    switch (family) {
    case DragFamily::Label:
        break;
    case DragFamily::Line:
        r.hasEnd = true;
        r.endX = xRange.Limit(XPointToMM(g.left() + g.width(), ppi));
        r.endY = yRange.Limit(YPointToMM(g.top() + g.height(), ppi));
        break;
    case DragFamily::Picture: {
        // The start as its editor holds it (limited, unrounded) plus the size.
        r.hasEnd = true;
        const Extended w = Extended::fromRatio(g.width(), ppi);
        const Extended h = Extended::fromRatio(g.height(), ppi);
        r.endX = xRange.Limit((Extended::fromDouble(r.x) + w).toDouble());
        r.endY = yRange.Limit((Extended::fromDouble(r.y) + h).toDouble());
        break;
    }
    }
    return r;
}

void ApplyRelease(TInfoRecord& record, DragFamily family, const QString& xText, const QString& yText,
                  const QString& endXText, const QString& endYText)
{
    record.XPos = xText;
    record.YPos = yText;
    if (family != DragFamily::Label) {
        record.XEndPos = endXText;
        record.YEndPos = endYText;
    }
}

QStringList UnreadableColumns(const TInfoRecord& r, bool stubItem)
{
    QStringList bad;
    auto inches = [&](const char* column, const QString& value) {
        if (!InchesOf(value))
            bad << QLatin1String(column);
    };
    auto whole = [&](const char* column, const QString& value) {
        if (!WholeNumberOf(value))
            bad << QLatin1String(column);
    };
    const std::optional<DragFamily> family = stubItem ? std::optional(DragFamily::Label) : DragFamilyOf(r.ID);
    if (!family)
        return bad;
    inches("XPos", r.XPos);
    inches("YPos", r.YPos);
    switch (*family) {
    case DragFamily::Label:
        whole("FldFontSize", r.FldFontSize);
        break;
    case DragFamily::Line:
        inches("XEndPos", r.XEndPos);
        whole("LnThick", r.LnThick);
        break;
    case DragFamily::Picture:
        inches("XEndPos", r.XEndPos);
        inches("YEndPos", r.YEndPos);
        break;
    }
    return bad;
}

QStringList UnplacedLines(const QString& accountPath, bool stubItems)
{
    QStringList lines;
    for (const LayoutRow& row : ReadLayoutRows(accountPath, stubItems)) {
        const bool stub = row.id >= 30 && row.id <= 36;
        if (stub != stubItems || (!stub && !DragFamilyOf(row.id)))
            continue;
        lines << UnreadableNumbers(row, NumbersUsedBy(KindOfItem(row.id)));
    }
    return lines;
}

QString UnplacedMessage(const QStringList& lines)
{
    return QStringLiteral("These layout items could not be placed and stay where the designer first shows them:\n\n")
           + lines.join(QLatin1Char('\n'));
}

LayoutRow ToLayoutRow(const TInfoRecord& r)
{
    LayoutRow row;
    row.id = r.ID;
    row.fldName = r.FldName;
    row.fldText = r.FldText;
    row.fontName = r.FldFontName;
    row.fontSizeText = r.FldFontSize;
    row.fontSize = WholeNumberOf(r.FldFontSize).value_or(0);
    row.fontType = r.FldFontType;
    row.fldType = r.FldType;
    row.lnThickText = r.LnThick;
    row.lnThick = WholeNumberOf(r.LnThick).value_or(0);
    row.xPos = InchesOf(r.XPos).value_or(0);
    row.yPos = InchesOf(r.YPos).value_or(0);
    row.xEndPos = InchesOf(r.XEndPos).value_or(0);
    row.yEndPos = InchesOf(r.YEndPos).value_or(0);
    row.display = r.Display;
    return row;
}

namespace {

// The columns Save writes, in the stored statement's order, with the
// caption of the editor that changes each.
struct SavedColumn {
    const char* column;
    QString TInfoRecord::*field;
    const char* editor;
};

const SavedColumn kSavedColumns[] = {
    {"FldName", &TInfoRecord::FldName, "Item Name"},
    {"FldText", &TInfoRecord::FldText, "Item Text"},
    {"FldFontName", &TInfoRecord::FldFontName, "Font Name"},
    {"FldFontSize", &TInfoRecord::FldFontSize, "Font Size"},
    {"FldFontType", &TInfoRecord::FldFontType, "Font Style"},
    {"XPos", &TInfoRecord::XPos, "X Postion"},
    {"YPos", &TInfoRecord::YPos, "Y Postion"},
    {"XEndPos", &TInfoRecord::XEndPos, "X End Postion"},
    {"YEndPos", &TInfoRecord::YEndPos, "Y End Postion"},
    {"LnThick", &TInfoRecord::LnThick, "Line Size"},
    {"Display", &TInfoRecord::Display, "Visible"},
};

bool Storable(const QString& text)
{
    // SQLite's text ends at a NUL when it is read back, and UTF-8 has no
    // form for half a surrogate pair.
    return !text.contains(QChar(0)) && text.isValidUtf16();
}

} // namespace

SaveUpdate SaveStatement(const TInfoRecord& r)
{
    SaveUpdate u;
    u.sql = QStringLiteral("update T200 set ");
    for (const SavedColumn& c : kSavedColumns) {
        if (c.field != &TInfoRecord::FldName)
            u.sql += QLatin1Char(',');
        u.sql += QLatin1String(c.column) + QStringLiteral("=?");
        u.params << r.*c.field;
    }
    u.sql += QStringLiteral(" where ID=?");
    u.params << r.ID;
    return u;
}

QList<TInfoRecord> RecordsToSave(const QList<TInfoRecord>& infos)
{
    QList<TInfoRecord> out;
    for (int i = 0; i < infos.size(); ++i) {
        // A later row of the same item was never edited: writing it would
        // undo the edits, since each update reaches every row of the item.
        if (GetIndex(infos, infos[i].ID) != i || infos[i].FldName.isEmpty())
            continue;
        out << infos[i];
    }
    return out;
}

QStringList UnstorableFields(const QList<TInfoRecord>& infos)
{
    QStringList lines;
    for (const TInfoRecord& r : RecordsToSave(infos))
        for (const SavedColumn& c : kSavedColumns)
            if (!Storable(r.*c.field))
                lines << QStringLiteral("Layout item %1 \"%2\": %3 (%4) holds a character that cannot be stored.")
                             .arg(QString::number(r.ID), QString(r.FldName).remove(QChar(0)),
                                  QLatin1String(c.column), QLatin1String(c.editor));
    return lines;
}

int SaveInfos(const QString& accountPath, const QList<TInfoRecord>& infos)
{
    const QStringList unstorable = UnstorableFields(infos);
    if (!unstorable.isEmpty())
        throw AppError(QStringLiteral("The layout was not saved. Remove these characters and save again:\n\n")
                       + unstorable.join(QLatin1Char('\n')));
    const QList<TInfoRecord> records = RecordsToSave(infos);
    SqliteConnection conn(accountPath, false);
    // Every row or none: a failure half-way must not leave a mixed layout.
    conn.exec(QStringLiteral("BEGIN;"));
    try {
        for (const TInfoRecord& r : records) {
            const SaveUpdate u = SaveStatement(r);
            conn.exec(u.sql, u.params);
        }
        conn.exec(QStringLiteral("COMMIT;"));
    } catch (...) {
        sqlite3_exec(conn.handle(), "ROLLBACK;", nullptr, nullptr, nullptr);
        throw;
    }
    return int(records.size());
}

void WriteMicrFlag(const QString& accountPath, bool shown)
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

QStringList FontFamilyNames(const QStringList& qualifiedFamilies)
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

QString FontStyleText(const QString& fontType)
{
    if (fontType == QLatin1String("1"))
        return QStringLiteral("Bold");
    if (fontType == QLatin1String("2"))
        return QStringLiteral("Italic");
    return QStringLiteral("Regular");
}

} // namespace penvora
