#include "check/FaceFit.h"

#include <QRegularExpression>

#include "check/CheckFace.h"
#include "check/StoredValues.h"

namespace penvora {

namespace {

// The page's scale (platform/Units.h), unrounded: layout inches to report
// units across and down.
constexpr double kUnitsAcross = 96 * 0.945;
constexpr double kUnitsDown = 96 * 0.9559;

// Positions reach the page truncated to whole units, which can bring the
// next item one unit closer than the inches say.
constexpr double kTruncationAllowance = 1.0;

bool takesPart(const LayoutRow& row)
{
    if (!row.shown() || !printsOnCheck(row.id))
        return false;
    const ItemKind kind = kindOfItem(row.id);
    // Lines are rules texts stand on, not items they run into.
    return kind != ItemKind::Line && unreadableNumbers(row, numbersUsedBy(kind)).isEmpty();
}

ReportFont fontOf(const LayoutRow& row)
{
    ReportFont font;
    font.name = row.fontName;
    font.size = row.fontSize;
    font.bold = row.bold();
    font.italic = row.italic();
    return font;
}

// Lines of text an item shows: the bank block and the addresses are always
// joined from the same number of lines; a fixed text has its own.
int linesOf(const LayoutRow& row)
{
    using I = LayoutItem;
    switch (LayoutItem(row.id)) {
    case I::BankInformation:
    case I::PayeeAddress: return 4;
    case I::HomeAddr: return 3;
    default:
        if (kindOfItem(row.id) == ItemKind::TextLabel) {
            static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
            return int(row.fldText.split(lineBreak).size());
        }
        return 1;
    }
}

ItemExtent extentOf(const LayoutRow& row)
{
    ItemExtent extent;
    extent.id = row.id;
    extent.name = row.fldName;
    extent.left = row.xPos * kUnitsAcross;
    if (kindOfItem(row.id) == ItemKind::Picture) {
        extent.top = qMin(row.yPos, row.yEndPos) * kUnitsDown;
        extent.bottom = qMax(row.yPos, row.yEndPos) * kUnitsDown;
    } else {
        extent.top = row.yPos * kUnitsDown;
        extent.bottom = extent.top + linesOf(row) * reportLineHeight(fontOf(row));
    }
    return extent;
}

// The message for a text that is still too wide at the size it is set in.
QString tooLongProblem(const CheckFace& face, const QString& what, int pointSize, const QString& runsInto)
{
    const QString checkName = describeCheck(face.checkNo, face.payee);
    if (runsInto.isEmpty())
        return QStringLiteral("%1: the %2 is too long for the check even at %3 points, so it is set in %3 points "
                              "and runs past the check's right edge.")
            .arg(checkName, what, QString::number(pointSize));
    return QStringLiteral("%1: the %2 is too long for its line even at %3 points, so it is set in %3 points and "
                          "runs into %4.")
        .arg(checkName, what, QString::number(pointSize), runsInto);
}

} // namespace

FittedSize fitPointSize(int designSize, double room, const std::function<double(int)>& widthAt)
{
    if (designSize <= 0 || widthAt(designSize) <= room)
        return {designSize, true};
    for (int size = designSize - 1; size >= kSmallestFittedPointSize; --size)
        if (widthAt(size) <= room)
            return {size, true};
    return {qMin(designSize, kSmallestFittedPointSize), false};
}

std::optional<ItemExtent> nextOnLine(const ItemExtent& text, const QList<ItemExtent>& items)
{
    std::optional<ItemExtent> next;
    for (const ItemExtent& item : items) {
        const bool toTheRight = item.left > text.left;
        const bool sameLine = item.top < text.bottom && text.top < item.bottom;
        if (toTheRight && sameLine && (!next || item.left < next->left))
            next = item;
    }
    return next;
}

FaceFitter::FaceFitter(const QList<LayoutRow>& rows)
{
    QList<LayoutRow> taking;
    QList<ItemExtent> items;
    for (const LayoutRow& row : rows)
        if (takesPart(row)) {
            taking << row;
            items << extentOf(row);
        }
    payee_ = lineOf(LayoutItem::PayeeName, taking, items);
    words_ = lineOf(LayoutItem::TextAmount, taking, items);
}

std::optional<FaceFitter::Line> FaceFitter::lineOf(LayoutItem item, const QList<LayoutRow>& rows,
                                                   const QList<ItemExtent>& items)
{
    // Where an item has two rows, the later one stands on the picture.
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        if (LayoutItem(rows[i].id) != item)
            continue;
        const ItemExtent text = items[i];
        Line line;
        line.font = fontOf(rows[i]);
        double end = kCheckWidthInches * kUnitsAcross;
        if (const std::optional<ItemExtent> next = nextOnLine(text, items); next && next->left < end) {
            end = next->left;
            line.runsInto = QStringLiteral("layout item %1 \"%2\"").arg(QString::number(next->id), next->name);
        }
        line.room = end - text.left - kTruncationAllowance;
        return line;
    }
    return std::nullopt;
}

void FaceFitter::fit(CheckFace& face) const
{
    auto fitOne = [&face](const std::optional<Line>& line, const QString& text, const QString& what, int& size,
                          QString& problem) {
        size = 0;
        problem.clear();
        if (!line)
            return;
        ReportFont font = line->font;
        if (text.isEmpty()) {
            size = font.size;   // nothing to run into anything
            return;
        }
        const FittedSize fitted = fitPointSize(font.size, line->room, [&](int pointSize) {
            font.size = pointSize;
            return reportTextWidth(font, text);
        });
        size = fitted.pointSize;
        if (!fitted.fits)
            problem = tooLongProblem(face, what, fitted.pointSize, line->runsInto);
    };
    fitOne(payee_, face.payee, QStringLiteral("payee"), face.payeeSize, face.payeeFitProblem);
    fitOne(words_, face.amountWords, QStringLiteral("amount in words"), face.wordsSize, face.wordsFitProblem);
}

} // namespace penvora
