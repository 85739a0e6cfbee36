#include "store/LayoutRows.h"

#include <QLocale>
#include <climits>
#include <cmath>

#include "platform/SqliteDataset.h"

namespace penvora {

namespace {

QString storedText(const QVariant& v)
{
    return v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17) : v.toString();
}

// A position as stored: a number, or a text that is one.
bool readInches(const QVariant& v, double& out)
{
    bool ok = false;
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double)
        out = v.toDouble(), ok = true;
    else if (!v.isNull()) {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        out = c.toDouble(v.toString().trimmed(), &ok);
    }
    return ok && std::isfinite(out);
}

// A font size or thickness as stored: a whole number.
bool readWhole(const QVariant& v, int& out)
{
    bool ok = false;
    if (v.typeId() == QMetaType::LongLong) {
        const qint64 n = v.toLongLong();
        ok = n >= INT_MIN && n <= INT_MAX;
        out = int(n);
    } else if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        ok = std::isfinite(d) && d == std::trunc(d) && d >= INT_MIN && d <= INT_MAX;
        out = ok ? int(d) : 0;
    } else if (!v.isNull()) {
        out = v.toString().trimmed().toInt(&ok);
    }
    if (!ok)
        out = 0;
    return ok;
}

} // namespace

QString layoutColumnName(LayoutNumber column)
{
    switch (column) {
    case LayoutNumber::XPos: return QStringLiteral("XPos");
    case LayoutNumber::YPos: return QStringLiteral("YPos");
    case LayoutNumber::XEndPos: return QStringLiteral("XEndPos");
    case LayoutNumber::YEndPos: return QStringLiteral("YEndPos");
    case LayoutNumber::FontSize: return QStringLiteral("FldFontSize");
    case LayoutNumber::LnThick: return QStringLiteral("LnThick");
    }
    return {};
}

void LayoutRow::markUnreadable(LayoutNumber column, const QString& stored)
{
    unreadable |= 1u << unsigned(column);
    storedText[int(column)] = stored;
}

const QList<LayoutNumber>& numbersUsedBy(ItemKind kind)
{
    using N = LayoutNumber;
    static const QList<N> text{N::XPos, N::YPos, N::FontSize};
    static const QList<N> line{N::XPos, N::YPos, N::XEndPos, N::LnThick};
    static const QList<N> picture{N::XPos, N::YPos, N::XEndPos, N::YEndPos};
    switch (kind) {
    case ItemKind::Line: return line;
    case ItemKind::Picture: return picture;
    default: return text;
    }
}

QStringList unreadableNumbers(const LayoutRow& row, const QList<LayoutNumber>& used)
{
    QStringList lines;
    for (LayoutNumber column : used) {
        if (row.readable(column))
            continue;
        const bool whole = column == LayoutNumber::FontSize || column == LayoutNumber::LnThick;
        lines << QStringLiteral("Layout item %1 \"%2\": %3 \"%4\" is not %5")
                     .arg(QString::number(row.id), row.fldName, layoutColumnName(column),
                          row.storedText[int(column)], whole ? QStringLiteral("a whole number") : QStringLiteral("a number"));
    }
    return lines;
}

ItemKind kindOfItem(int id)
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

QList<LayoutRow> readLayoutRows(const QString& accountPath, bool withStubs)
{
    // The numbers are read a second time as an expression, which keeps the
    // stored value as it is: a text that is no number must be named, not
    // read as empty.
    QString raw;
    for (LayoutNumber column : {LayoutNumber::XPos, LayoutNumber::YPos, LayoutNumber::XEndPos, LayoutNumber::YEndPos,
                                LayoutNumber::FontSize, LayoutNumber::LnThick})
        raw += QStringLiteral(", +%1 as Stored%1").arg(layoutColumnName(column));
    SqliteDataset ds(accountPath);
    ds.setSql(QStringLiteral("select *") + raw
              + (withStubs ? QStringLiteral(" from T200") : QStringLiteral(" from T200 where ID<30 OR ID>36")));
    ds.open();
    QList<LayoutRow> rows;
    rows.reserve(ds.recordCount());
    for (ds.first(); !ds.eof(); ds.next()) {
        LayoutRow r;
        r.id = int(ds.fieldByName(QStringLiteral("ID")).asInteger());
        r.fldName = ds.fieldByName(QStringLiteral("FldName")).asString();
        r.fldText = ds.fieldByName(QStringLiteral("FldText")).asString();
        r.fontName = ds.fieldByName(QStringLiteral("FldFontName")).asString();
        r.fontSizeText = ds.fieldByName(QStringLiteral("FldFontSize")).asString();
        r.fontType = ds.fieldByName(QStringLiteral("FldFontType")).asString();
        r.fldType = ds.fieldByName(QStringLiteral("FldType")).asString();
        r.lnThickText = ds.fieldByName(QStringLiteral("LnThick")).asString();
        auto whole = [&](LayoutNumber column, int& out) {
            const QVariant v = ds.fieldByName(QStringLiteral("Stored") + layoutColumnName(column)).value();
            if (!readWhole(v, out))
                r.markUnreadable(column, storedText(v));
        };
        auto inches = [&](LayoutNumber column, double& out) {
            const QVariant v = ds.fieldByName(QStringLiteral("Stored") + layoutColumnName(column)).value();
            if (!readInches(v, out)) {
                out = 0;
                r.markUnreadable(column, storedText(v));
            }
        };
        whole(LayoutNumber::FontSize, r.fontSize);
        whole(LayoutNumber::LnThick, r.lnThick);
        inches(LayoutNumber::XPos, r.xPos);
        inches(LayoutNumber::YPos, r.yPos);
        inches(LayoutNumber::XEndPos, r.xEndPos);
        inches(LayoutNumber::YEndPos, r.yEndPos);
        r.display = ds.fieldByName(QStringLiteral("Display")).asString();
        rows << r;
    }
    return rows;
}

} // namespace penvora
