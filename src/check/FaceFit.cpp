#include "check/FaceFit.h"

#include <QRegularExpression>

#include "check/CheckDescription.h"
#include "check/CheckFace.h"
#include "platform/TextExcerpt.h"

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
// when that is smaller): what it would run into, and that the check waits
// for its item (itemName, as the user knows it) to be moved in the layout
// designer.
QString tooLongProblem(const CheckFace& face, const QString& what, const QString& itemName, int designSize,
                       const QString& runsInto)
{
    const QString checkName = describeCheck(face.checkNo, face.payee);
    const QString where = runsInto.isEmpty() ? QStringLiteral("the check") : QStringLiteral("its line");
    const QString wouldRun =
        runsInto.isEmpty() ? QStringLiteral("run past the check's right edge") : QStringLiteral("run into ") + runsInto;
    return QStringLiteral("%1: the %2 is too long for %3 even at %4 points: it would %5. The check will not be "
                          "printed until \"%6\" is moved in the layout designer.")
        .arg(checkName, what, where, QString::number(qMin(designSize, kSmallestFittedPointSize)), wouldRun,
             itemName);
}

} // namespace

FittedSize fitPointSize(int designSize, double room, const std::function<double(int)>& widthAt)
{
    if (designSize <= 0 || widthAt(designSize) <= room)
        return {designSize, true};
    for (int size = designSize - 1; size >= kSmallestFittedPointSize; --size)
        if (widthAt(size) <= room)
            return {size, true};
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
    amount_ = lineOf(LayoutItem::Amount, taking, items);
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
            line.runsInto =
                QStringLiteral("layout item %1 \"%2\"").arg(QString::number(next->id), textExcerpt(next->name));
        }
        line.room = end - text.left - kTruncationAllowance;
        return line;
    }
    return std::nullopt;
}

void FaceFitter::fit(CheckFace& face) const
{
    auto fitOne = [&face](const std::optional<Line>& line, const QString& text, const QString& what,
                          const QString& itemName, int& size, QString& problem) {
        size = 0;
        problem.clear();
        if (!line)
            return;
        ReportFont font = line->font;
        if (text.isEmpty()) {
            size = font.size;   // nothing to run into anything
            return;
        }
        // Measuring a text costs memory and time with its length: one that no
        // line could hold is not measured at all.
        const FittedSize fitted = text.size() > kLongestFittingText
                                      ? FittedSize{0, false}
                                      : fitPointSize(font.size, line->room, [&](int pointSize) {
                                            font.size = pointSize;
                                            return reportTextWidth(font, text);
                                        });
        size = fitted.pointSize;
        if (!fitted.fits)
            problem = tooLongProblem(face, what, itemName, line->font.size, line->runsInto);
    };
    fitOne(payee_, face.payee, QStringLiteral("payee"), QStringLiteral("Payee"), face.payeeSize,
           face.payeeFitProblem);
    fitOne(amount_, face.amount, QStringLiteral("amount"), QStringLiteral("Amount"), face.amountSize,
           face.amountFitProblem);
    fitOne(words_, face.amountWords, QStringLiteral("amount in words"), QStringLiteral("Amount in words"),
           face.wordsSize, face.wordsFitProblem);
    // A signed check with an amount and a blank payee line could be made out
    // to anyone: an imported check may come without a payee.
    if (payee_ && face.payee.trimmed().isEmpty())
        face.payeeFitProblem = QStringLiteral("%1: it has no payee. The check will not be printed until it is "
                                              "given one with Edit.")
                                   .arg(describeCheck(face.checkNo, QString()));
    // Left out, as a value that cannot be shown is, rather than shown over
    // the next item or too small to read; the messages above still name the
    // payee.
    if (!face.payeeFitProblem.isEmpty())
        face.payee.clear();
    if (!face.amountFitProblem.isEmpty())
        face.amount.clear();
    if (!face.wordsFitProblem.isEmpty())
        face.amountWords.clear();
}

} // namespace penvora
