#include "store/Layout.h"

#include "platform/Sqlite3Dataset.h"

namespace penvora {

QList<LayoutRow> ReadLayoutRows(const QString& accountPath, bool withStubs)
{
    TSqlite3Dataset ds(accountPath);
    ds.SetSQL(withStubs ? QStringLiteral("select * from T200") : QStringLiteral("select * from T200 where ID<30 OR ID>36"));
    ds.Open();
    QList<LayoutRow> rows;
    rows.reserve(ds.RecordCount());
    for (ds.First(); !ds.Eof(); ds.Next()) {
        LayoutRow r;
        r.id = int(ds.FieldByName(QStringLiteral("ID")).AsInteger());
        r.fldName = ds.FieldByName(QStringLiteral("FldName")).AsString();
        r.fldText = ds.FieldByName(QStringLiteral("FldText")).AsString();
        r.fontName = ds.FieldByName(QStringLiteral("FldFontName")).AsString();
        r.fontSize = int(ds.FieldByName(QStringLiteral("FldFontSize")).AsInteger());
        r.fontType = ds.FieldByName(QStringLiteral("FldFontType")).AsString();
        r.fldType = ds.FieldByName(QStringLiteral("FldType")).AsString();
        r.lnThick = int(ds.FieldByName(QStringLiteral("LnThick")).AsInteger());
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
