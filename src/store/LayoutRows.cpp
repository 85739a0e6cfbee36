#include "store/LayoutRows.h"

#include <QLocale>
#include <climits>
#include <cmath>

#include "platform/SqliteDataset.h"

namespace penvora {

namespace {

QString storedText(const QVariant& value)
{
    return value.typeId() == QMetaType::Double ? QString::number(value.toDouble(), 'g', 17) : value.toString();
}

// A position as stored: a number, or a text that is one.
bool readInches(const QVariant& value, double& out)
{
    bool ok = false;
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double)
        out = value.toDouble(), ok = true;
    else if (!value.isNull()) {
        QLocale plain = QLocale::c();
        plain.setNumberOptions(QLocale::RejectGroupSeparator);
        out = plain.toDouble(value.toString().trimmed(), &ok);
    }
    return ok && std::isfinite(out);
}

// A font size or thickness as stored: a whole number.
bool readWhole(const QVariant& value, int& out)
{
    bool ok = false;
    if (value.typeId() == QMetaType::LongLong) {
        const qint64 integer = value.toLongLong();
        ok = integer >= INT_MIN && integer <= INT_MAX;
        out = int(integer);
    } else if (value.typeId() == QMetaType::Double) {
        const double real = value.toDouble();
        ok = std::isfinite(real) && real == std::trunc(real) && real >= INT_MIN && real <= INT_MAX;
        out = ok ? int(real) : 0;
    } else if (!value.isNull()) {
        out = value.toString().trimmed().toInt(&ok);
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
    QString storedColumns;
    for (LayoutNumber column : {LayoutNumber::XPos, LayoutNumber::YPos, LayoutNumber::XEndPos, LayoutNumber::YEndPos,
                                LayoutNumber::FontSize, LayoutNumber::LnThick})
        storedColumns += QStringLiteral(", +%1 as Stored%1").arg(layoutColumnName(column));
    SqliteDataset layout(accountPath);
    layout.setSql(QStringLiteral("select *") + storedColumns
                  + (withStubs ? QStringLiteral(" from T200") : QStringLiteral(" from T200 where ID<30 OR ID>36")));
    layout.open();
    QList<LayoutRow> rows;
    rows.reserve(layout.recordCount());
    for (layout.first(); !layout.eof(); layout.next()) {
        LayoutRow row;
        row.id = int(layout.fieldByName(QStringLiteral("ID")).asInteger());
        row.fldName = layout.fieldByName(QStringLiteral("FldName")).asString();
        row.fldText = layout.fieldByName(QStringLiteral("FldText")).asString();
        row.fontName = layout.fieldByName(QStringLiteral("FldFontName")).asString();
        row.fontSizeText = layout.fieldByName(QStringLiteral("FldFontSize")).asString();
        row.fontType = layout.fieldByName(QStringLiteral("FldFontType")).asString();
        row.fldType = layout.fieldByName(QStringLiteral("FldType")).asString();
        row.lnThickText = layout.fieldByName(QStringLiteral("LnThick")).asString();
        auto whole = [&](LayoutNumber column, int& out) {
            const QVariant stored = layout.fieldByName(QStringLiteral("Stored") + layoutColumnName(column)).value();
            if (!readWhole(stored, out))
                row.markUnreadable(column, storedText(stored));
        };
        auto inches = [&](LayoutNumber column, double& out) {
            const QVariant stored = layout.fieldByName(QStringLiteral("Stored") + layoutColumnName(column)).value();
            if (!readInches(stored, out)) {
                out = 0;
                row.markUnreadable(column, storedText(stored));
            }
        };
        whole(LayoutNumber::FontSize, row.fontSize);
        whole(LayoutNumber::LnThick, row.lnThick);
        inches(LayoutNumber::XPos, row.xPos);
        inches(LayoutNumber::YPos, row.yPos);
        inches(LayoutNumber::XEndPos, row.xEndPos);
        inches(LayoutNumber::YEndPos, row.yEndPos);
        row.display = layout.fieldByName(QStringLiteral("Display")).asString();
        rows << row;
    }
    return rows;
}

} // namespace penvora
