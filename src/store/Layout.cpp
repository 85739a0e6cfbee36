/*
 * Maps a layout item's number to what it is on the screen, and reads the layout rows of T200 into
 * LayoutRow values. Numbers that no case names, among them 18 and 30 to 36, are ItemKind::None.
 */
#include "store/Layout.h"

#include "platform/Sqlite3Dataset.h"

namespace penvora {

ItemKind KindOfItem(int id)
{
    switch (id) {
    case 1: case 3: case 4: case 5: case 7: case 8: case 12: case 19: case 22: case 37: case 38:
        return ItemKind::DataLabel;
    case 6: case 9: case 10: case 14: case 15: case 17: case 23: case 24: case 25: case 29:
        return ItemKind::TextLabel;
    case 2: case 13: case 16: case 21: case 26: case 27: case 28:
        return ItemKind::Line;
    case 11: case 20:
        return ItemKind::Picture;
    default:
        return ItemKind::None;
    }
}

QList<LayoutRow> ReadLayoutRows(const QString& accountPath, bool withStubs)
{
    TSqlite3Dataset ds(accountPath);
    // With withStubs false, the condition keeps every row but 30 to 36.
    ds.SetSQL(withStubs ? QStringLiteral("select * from T200") : QStringLiteral("select * from T200 where ID<30 OR ID>36"));
    ds.Open();
    QList<LayoutRow> rows;
    rows.reserve(ds.RecordCount());
    // Rows come in the order the query returns them. No ORDER BY is given.
    for (ds.First(); !ds.Eof(); ds.Next()) {
        LayoutRow r;
        r.id = int(ds.FieldByName(QStringLiteral("ID")).AsInteger());
        r.fldName = ds.FieldByName(QStringLiteral("FldName")).AsString();
        r.fldText = ds.FieldByName(QStringLiteral("FldText")).AsString();
        r.fontName = ds.FieldByName(QStringLiteral("FldFontName")).AsString();
        r.fontSizeText = ds.FieldByName(QStringLiteral("FldFontSize")).AsString();
        // The number is parsed from the text with toInt, so an empty or non-numeric size reads as
        // 0, while fontSizeText keeps the text as stored.
        r.fontSize = r.fontSizeText.toInt();
        r.fontType = ds.FieldByName(QStringLiteral("FldFontType")).AsString();
        r.fldType = ds.FieldByName(QStringLiteral("FldType")).AsString();
        r.lnThickText = ds.FieldByName(QStringLiteral("LnThick")).AsString();
        // Parsed the same way as the font size: an empty thickness, stored as NULL for some
        // default rows, gives 0.
        r.lnThick = r.lnThickText.toInt();
        r.xPos = ds.FieldByName(QStringLiteral("XPos")).AsFloat();
        r.yPos = ds.FieldByName(QStringLiteral("YPos")).AsFloat();
        r.xEndPos = ds.FieldByName(QStringLiteral("XEndPos")).AsFloat();
        r.yEndPos = ds.FieldByName(QStringLiteral("YEndPos")).AsFloat();
        r.display = ds.FieldByName(QStringLiteral("Display")).AsString();
        rows << r;
    }
    return rows;
}

} // namespace penvora
