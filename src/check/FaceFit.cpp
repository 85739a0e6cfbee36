#include "check/FaceFit.h"

#include <QRegularExpression>

#include "check/CheckDescription.h"
#include "check/CheckFace.h"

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

// The message for a text that does not fit at 6 points (or at its own size,
// when that is smaller): the size it is set in and what it ends before, or
// that it is left out.
QString tooLongProblem(const CheckFace& face, const QString& what, int designSize, int pointSize,
                       const QString& runsInto)
{
    const QString checkName = describeCheck(face.checkNo, face.payee);
    const QString where = runsInto.isEmpty() ? QStringLiteral("the check") : QStringLiteral("its line");
    const QString end = runsInto.isEmpty() ? QStringLiteral("the check's right edge") : runsInto;
    if (pointSize <= 0) {
        const QString wouldRun = runsInto.isEmpty() ? QStringLiteral("run past the check's right edge")
                                                    : QStringLiteral("run into ") + runsInto;
        return QStringLiteral("%1: the %2 is too long for %3 even at %4 point, so it is left out: it would %5.")
            .arg(checkName, what, where, QString::number(kSmallestPointSize), wouldRun);
    }
    return QStringLiteral("%1: the %2 is too long for %3 even at %4 points, so it is set in %5 points to end "
                          "before %6.")
        .arg(checkName, what, where, QString::number(qMin(designSize, kSmallestFittedPointSize)),
             QString::number(pointSize), end);
}

} // namespace

FittedSize fitPointSize(int designSize, double room, const std::function<double(int)>& widthAt)
{
    if (designSize <= 0 || widthAt(designSize) <= room)
        return {designSize, true};
    for (int size = designSize - 1; size >= kSmallestPointSize; --size)
        if (widthAt(size) <= room)
            return {size, size >= kSmallestFittedPointSize};
    return {0, false};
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
            problem = tooLongProblem(face, what, line->font.size, fitted.pointSize, line->runsInto);
    };
    fitOne(payee_, face.payee, QStringLiteral("payee"), face.payeeSize, face.payeeFitProblem);
    fitOne(words_, face.amountWords, QStringLiteral("amount in words"), face.wordsSize, face.wordsFitProblem);
    // Not even the smallest size ends in time: left out, as a value that
    // cannot be shown is, rather than printed over the amount.
    if (face.payeeSize == 0 && !face.payeeFitProblem.isEmpty())
        face.payee.clear();
    if (face.wordsSize == 0 && !face.wordsFitProblem.isEmpty())
        face.amountWords.clear();
}

} // namespace penvora
