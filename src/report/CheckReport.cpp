/*
 * Turns the report filter into the checks table's query conditions, runs the query, formats dates
 * and amounts for the grid and the printout, and lays the rows out as report pages. checkReportSql
 * and runCheckReport share one conversion of the filter, so the query shown is the query run.
 * buildCheckReport places the title block and the header, then one line per row with a rule under
 * it. It starts a new page with the header repeated when the next rule would pass the bottom
 * limit. Inches become report units through a ReportScale built from pixelsPerInch.
 */
#include "report/CheckReport.h"

#include "check/Amount.h"
#include "platform/Report.h"
#include "platform/TextExcerpt.h"
#include "platform/Units.h"
#include "store/StoredDates.h"

namespace penvora {

// Six edges close five columns. buildCheckReport adds the half-inch left margin to each edge, so
// column 0 spans 0.5 to 1.2 inches on the page.
const double kReportColumnEdges[6] = {0.0, 0.7, 1.6, 3.3, 4.3, 6.5};

namespace {

// The filter as the checks table's conditions: the box's "All" is any
// category.
CheckReportConditions reportConditions(const CheckReportFilter& filter)
{
    CheckReportConditions conditions;
    conditions.from = filter.from;
    conditions.to = filter.to;
    conditions.payeeContains = filter.payee;
    // Only the exact text "All" leaves the category open. Any other text passes the box's index,
    // which is -1 for a typed name that is not an entry.
    if (filter.categoryText != QLatin1String("All"))
        conditions.category = filter.categoryIndex;
    return conditions;
}

} // namespace

CheckReportQuery checkReportSql(const CheckReportFilter& filter)
{
    return checkReportQuery(reportConditions(filter));
}

QList<CheckReportRow> runCheckReport(const QString& accountPath, const CheckReportFilter& filter)
{
    return readCheckReport(accountPath, reportConditions(filter));
}

QString reportDateText(const QString& stored, bool* bad)
{
    // The flag is cleared first, so a caller can reuse one flag across rows. It is set only when a
    // pointer is given.
    if (bad)
        *bad = false;
    // An empty stored date is not an error: it shows as empty and leaves *bad false.
    if (stored.isEmpty())
        return {};
    const QString shown = checkDateDisplayText(stored);
    if (shown.isEmpty() && bad)
        *bad = true;
    return shown;
}

QString reportGridAmount(const QVariant& amount)
{
    return amount.isNull() ? QString() : formatAmount(amount.toDouble());
}

QString reportPrintAmount(const QVariant& amount)
{
    if (amount.isNull())
        return {};
    QString text = formatAmount(amount.toDouble());
    // The sign is skipped so that no comma follows it. For "-123.00" the first candidate position
    // is 1, which is not past the sign, so no comma goes in.
    const qsizetype digitsStart = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Commas go in from the point leftward, so each insert leaves the earlier positions where they
    // were. For example, "-1234567.50" has its point at 8, so commas go at 5 and then at 2, giving
    // "-1,234,567.50". Without a point, indexOf gives -1 and no comma goes in.
    for (qsizetype at = text.indexOf(QLatin1Char('.')) - 3; at > digitsStart; at -= 3)
        text.insert(at, QLatin1Char(','));
    return QStringLiteral("$") + text;
}

QString reportBadDateMessage(const QList<CheckReportRow>& rows)
{
    QStringList named;
    for (const CheckReportRow& row : rows) {
        bool bad = false;
        // Called only for its flag; the returned text is thrown away.
        reportDateText(row.checkDate, &bad);
        // Both the check number and the raw stored text go through textExcerpt before they enter
        // the message.
        if (bad)
            named << QStringLiteral("check %1 (\"%2\")").arg(textExcerpt(row.checkNo.toString()), textExcerpt(row.checkDate));
    }
    if (named.isEmpty())
        return {};
    return QStringLiteral("These checks have a stored check date that is not a date; their date is left empty: ")
           + named.join(QStringLiteral(", ")) + QStringLiteral(".");
}

namespace {

// Inches of the layout to report units, at the screen scale.
struct ReportScale {
    int pixelsPerInch;
    // Converts inches with inchesToPixels at the given scale.
    int units(double inches) const { return inchesToPixels(inches, pixelsPerInch); }
};

// Adds one memo with a single line of text in Times New Roman at the given report units. The
// returned memo can still be changed, as the row cells do with wordWrap.
ReportText& addText(ReportPage& page, int left, int top, int width, int height, const QString& text, int size,
                    bool bold)
{
    ReportText& view = page.addMemo();
    view.setBounds(left, top, width, height);
    view.memo << text;
    view.font.name = QStringLiteral("Times New Roman");
    view.font.size = size;
    view.font.bold = bold;
    return view;
}

// A black rule across the columns, top in inches.
void addRule(ReportPage& page, const ReportScale& scale, double top, int frameWidth)
{
    ReportLine& line = page.addLine();
    line.left = scale.units(0.5);
    line.top = scale.units(top);
    // Six inches long, from 0.5 to 6.5 inches on the page.
    line.width = scale.units(6.5 - 0.5);
    line.frameWidth = frameWidth;
    line.fillColor = Qt::black;
}

void addHeader(ReportPage& page, const ReportScale& scale, double top)
{
    static const char* const captions[5] = {"Check#", "Check Date", "Payer Name", "Amount", "Memo"};
    // Captions sit at each column's left edge. Their width and height are fixed report units, not
    // scaled inches.
    for (int column = 0; column < 5; ++column)
        addText(page, scale.units(0.5 + kReportColumnEdges[column]), scale.units(top), 200, 150,
                QString::fromLatin1(captions[column]), 11, true);
    // The thick rule lies 0.2 inch below the captions' top, which is where the first row also
    // starts.
    addRule(page, scale, top + 0.2, 2);
}

QString cellText(const CheckReportRow& row, int column)
{
    switch (column) {
    case 0: return row.checkNo.toString();
    case 1: return reportDateText(row.checkDate);
    case 2: return row.payee;
    case 3: return reportPrintAmount(row.amount);
    default: return row.memo;
    }
}

} // namespace

void buildCheckReport(Report& report, const QList<CheckReportRow>& rows, const QString& fromText,
                      const QString& toText, const QString& categoryText, int pixelsPerInch)
{
    const ReportScale scale{pixelsPerInch};
    // Earlier pages are dropped, so the report holds only this run's pages.
    report.pages.clear();
    ReportPage* page = &report.pages.add();

    addText(*page, scale.units(2.0), scale.units(0.6), 600, 250, QStringLiteral("Check List Summary Report"), 18,
            true);
    addText(*page, scale.units(0.5), scale.units(1.7), 300, 150,
            QStringLiteral("Date: ") + fromText + QStringLiteral("-") + toText, 12, false);
    addText(*page, scale.units(0.5), scale.units(2.0), 200, 150, QStringLiteral("Category: ") + categoryText, 12,
            false);
    double headerTop = 2.5;
    addHeader(*page, scale, headerTop);

    // A row goes on the page while its rule stays half an inch above the
    // paper's lower edge; otherwise a new page starts with the header again.
    const int bottomLimit = page->pageHeight() - scale.units(0.5);
    int rowsOnPage = 0;
    for (const CheckReportRow& row : rows) {
        // Row n on a page starts 0.2 inch per row below the header rule. On the first page, with
        // the header at 2.5, row 0 starts at 2.7 inches and row 3 at 3.3.
        double top = rowsOnPage * 0.2 + headerTop + 0.2;
        // The test is on this row's rule, 0.4 inch below the header plus the rows above it. The
        // rowsOnPage check puts at least one row on every page, however short the paper is.
        if (rowsOnPage > 0 && scale.units(rowsOnPage * 0.2 + headerTop + 0.4) > bottomLimit) {
            page = &report.pages.add();
            // Further pages have no title block, so their header starts at 0.5 inch.
            headerTop = 0.5;
            addHeader(*page, scale, headerTop);
            rowsOnPage = 0;
            top = headerTop + 0.2;
        }
        // A row is one line high: a text wider than its cell is cut at the
        // cell's edge, never wrapped into the next row.
        for (int column = 0; column < 5; ++column) {
            const double left = kReportColumnEdges[column], right = kReportColumnEdges[column + 1];
            addText(*page, scale.units(0.5 + left), scale.units(top), scale.units(right - left), scale.units(0.2),
                    cellText(row, column), 11, false)
                .wordWrap = false;
        }
        // A thin rule at the row's lower edge.
        addRule(*page, scale, rowsOnPage * 0.2 + headerTop + 0.4, 1);
        ++rowsOnPage;
    }
}

} // namespace penvora
