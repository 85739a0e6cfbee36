/*
 * Reads T200's layout rows and checks each stored number against the range the layout designer
 * allows. Any number that is not a number, not whole, or out of range is recorded in the row with
 * its stored text. readLayoutRows asks for each number column a second time as a "Stored"
 * expression and reads it through readWhole or readInches. A failed reading goes through mark into
 * LayoutRow::markUnreadable, which keeps a bit per column and the text. Later, numbersUsedBy picks
 * the columns an item's kind uses, and unreadableNumbers turns only those columns' marks into
 * messages.
 */
#include "store/LayoutRows.h"

#include <QLocale>
#include <cmath>

#include "platform/SqliteDataset.h"
#include "platform/TextExcerpt.h"

namespace penvora {

namespace {

QString storedText(const QVariant& value)
{
    // A double is written in its shortest round-trip form, so 4.9 shows as "4.9" and not with
    // trailing digits. Any other value uses toString.
    return value.typeId() == QMetaType::Double ? QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest)
                                               : value.toString();
}

// Number means read and in range. OutOfRange means read but outside the designer's range.
enum class Reading { Number, NotANumber, OutOfRange };

// A position as stored: a number, or a text that is one.
Reading readInches(const QVariant& value, const SpinRange& range, double& out)
{
    bool ok = false;
    // Integer and real values are taken as they are, without parsing.
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double)
        out = value.toDouble(), ok = true;
    else if (!value.isNull()) {
        // The C locale with group separators rejected means "0.25" reads as 0.25, while "1,5" and
        // "1,000" fail. The text is trimmed first, so " 2.5 " reads as 2.5.
        QLocale plain = QLocale::c();
        plain.setNumberOptions(QLocale::RejectGroupSeparator);
        out = plain.toDouble(value.toString().trimmed(), &ok);
    }
    // NULL leaves ok false and so is NotANumber, as are infinities and NaN.
    if (!ok || !std::isfinite(out))
        return Reading::NotANumber;
    // Both bounds are inclusive.
    return out < range.min || out > range.max ? Reading::OutOfRange : Reading::Number;
}

// A font size or thickness as stored: a whole number.
Reading readWhole(const QVariant& value, const SpinRange& range, int& out)
{
    // out is 0 on every outcome but Number.
    out = 0;
    double whole = 0;
    if (value.typeId() == QMetaType::LongLong) {
        whole = double(value.toLongLong());
    } else if (value.typeId() == QMetaType::Double) {
        whole = value.toDouble();
        // A real counts only when it is integral: 10.0 reads as 10, while 10.5 is NotANumber.
        if (!std::isfinite(whole) || whole != std::trunc(whole))
            return Reading::NotANumber;
    } else if (!value.isNull()) {
        bool ok = false;
        // Text must be an integer to parse: "12" reads as 12, while "12.0" stored as text fails,
        // though 12.0 stored as a real passes.
        whole = double(value.toString().trimmed().toLongLong(&ok));
        if (!ok)
            return Reading::NotANumber;
    } else {
        // NULL is NotANumber. This marks the empty LnThick of default items 29, 37 and 38, but
        // their kinds never use LnThick, so no message names it.
        return Reading::NotANumber;
    }
    if (whole < range.min || whole > range.max)
        return Reading::OutOfRange;
    out = int(whole);
    return Reading::Number;
}

} // namespace

// These are T200's column names. readLayoutRows also builds its "Stored" aliases from them.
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
    // Reached only by a value outside the enum, which gets an empty name.
    return {};
}

SpinRange layoutNumberRange(int id, LayoutNumber column)
{
    switch (column) {
    case LayoutNumber::XPos:
    // A stub item gets kStubInches on both axes. A check-face item gets separate across and down
    // ranges.
    case LayoutNumber::XEndPos: return isStubItem(id) ? kStubInches : kCheckAcrossInches;
    case LayoutNumber::YPos:
    case LayoutNumber::YEndPos: return isStubItem(id) ? kStubInches : kCheckDownInches;
    case LayoutNumber::FontSize: return {double(kMinFontSize), double(kMaxFontSize)};
    case LayoutNumber::LnThick: return {double(kMinLineSize), double(kMaxLineSize)};
    }
    return {};
}

bool inLayoutRange(int id, LayoutNumber column, double value)
{
    const SpinRange range = layoutNumberRange(id, column);
    return value >= range.min && value <= range.max;
}

void LayoutRow::markUnreadable(LayoutNumber column, const QString& stored, bool outsideRange)
{
    // Each column has one bit, shifted by its enum value. outOfRange only ever holds bits that
    // unreadable also holds. storedText is indexed by the same value.
    unreadable |= 1u << unsigned(column);
    if (outsideRange)
        outOfRange |= 1u << unsigned(column);
    storedText[int(column)] = stored;
}

// Text, None and any other kind use the start position and font size. A line uses the start, the
// end's x and the thickness. A picture uses a box from start to end.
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
        const QString named = QStringLiteral("Layout item %1 \"%2\": %3 \"%4\"")
                                  .arg(QString::number(row.id), textExcerpt(row.fldName), layoutColumnName(column),
                                       textExcerpt(row.storedText[int(column)]));
        // Out of range is checked first, so a whole number outside the range gets the range
        // message and not "not a whole number".
        if (row.outOfRange & (1u << unsigned(column))) {
            const SpinRange range = layoutNumberRange(row.id, column);
            lines << named + QStringLiteral(" is outside the designer's range of %1 to %2")
                                 .arg(QString::number(range.min), QString::number(range.max));
            continue;
        }
        // Only font size and thickness must be whole. Positions fail only as "not a number".
        const bool whole = column == LayoutNumber::FontSize || column == LayoutNumber::LnThick;
        lines << named + (whole ? QStringLiteral(" is not a whole number") : QStringLiteral(" is not a number"));
    }
    return lines;
}

QList<LayoutRow> readLayoutRows(const QString& accountPath, bool withStubs)
{
    // The numbers are read a second time as an expression, which keeps the
    // stored value as it is: a text that is no number must be named, not
    // read as empty.
    QString storedColumns;
    // Each column adds ", +XPos as StoredXPos" and so on. In SQLite, unary plus returns its
    // operand unchanged, text included.
    for (LayoutNumber column : {LayoutNumber::XPos, LayoutNumber::YPos, LayoutNumber::XEndPos, LayoutNumber::YEndPos,
                                LayoutNumber::FontSize, LayoutNumber::LnThick})
        storedColumns += QStringLiteral(", +%1 as Stored%1").arg(layoutColumnName(column));
    SqliteDataset layout(accountPath);
    layout.setSql(
        QStringLiteral("select *") + storedColumns
        + (withStubs ? QStringLiteral(" from T200") : QStringLiteral(" from T200 where ") + checkFaceRowsCondition()));
    layout.open();
    QList<LayoutRow> rows;
    // recordCount only sizes the reservation. The loop appends one row per record.
    rows.reserve(layout.recordCount());
    for (layout.first(); !layout.eof(); layout.next()) {
        LayoutRow row;
        // row.id is set before the lambdas run, because layoutNumberRange picks stub or check
        // ranges by it.
        row.id = int(layout.fieldByName(QStringLiteral("ID")).asInteger());
        row.fldName = layout.fieldByName(QStringLiteral("FldName")).asString();
        row.fldText = layout.fieldByName(QStringLiteral("FldText")).asString();
        row.fontName = layout.fieldByName(QStringLiteral("FldFontName")).asString();
        row.fontSizeText = layout.fieldByName(QStringLiteral("FldFontSize")).asString();
        row.fontType = layout.fieldByName(QStringLiteral("FldFontType")).asString();
        row.fldType = layout.fieldByName(QStringLiteral("FldType")).asString();
        row.lnThickText = layout.fieldByName(QStringLiteral("LnThick")).asString();
        // Marks only a failed reading. It keeps the raw stored value as text for the message.
        auto mark = [&](LayoutNumber column, Reading reading, const QVariant& stored) {
            if (reading != Reading::Number)
                row.markUnreadable(column, storedText(stored), reading == Reading::OutOfRange);
        };
        auto whole = [&](LayoutNumber column, int& out) {
            const QVariant stored = layout.fieldByName(QStringLiteral("Stored") + layoutColumnName(column)).value();
            mark(column, readWhole(stored, layoutNumberRange(row.id, column), out), stored);
        };
        auto inches = [&](LayoutNumber column, double& out) {
            const QVariant stored = layout.fieldByName(QStringLiteral("Stored") + layoutColumnName(column)).value();
            const Reading reading = readInches(stored, layoutNumberRange(row.id, column), out);
            // readInches leaves an out-of-range value in out, so it is zeroed here. The mark still
            // keeps the stored text.
            if (reading != Reading::Number)
                out = 0;
            mark(column, reading, stored);
        };
        // readWhole already sets out to 0 on failure, so no zeroing is needed for sizes.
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
