#include "report/CheckReport.h"

#include "platform/Report.h"
#include "platform/SqliteDataset.h"
#include "platform/Units.h"
#include "store/AccountSession.h"
#include "check/AmountInWords.h"

namespace penvora {

const double defaultcolWidth[6] = {0.0, 0.7, 1.6, 3.3, 4.3, 6.5};

CheckReportQuery checkReportSql(const CheckReportFilter& filter)
{
    CheckReportQuery q;
    QString where = QStringLiteral(" where  CheckDate>=?1 and CheckDate<=?2");
    q.params << filter.from.toString(QStringLiteral("yyyyMMdd")) << filter.to.toString(QStringLiteral("yyyyMMdd"));
    if (!filter.payee.isEmpty()) {
        where += QStringLiteral(" and payee like ?3");
        q.params << QStringLiteral("%") + filter.payee + QStringLiteral("%");
    }
    if (filter.categoryText != QLatin1String("All"))
        where += QStringLiteral(" and ExField2= ") + QString::number(filter.categoryIndex);

    // UNION ALL keeps two identical checks as two rows; the marker column puts
    // the grand total after every check whatever its number holds.
    q.sql = QStringLiteral("select checkNo, CheckDate, payee, Amount, Memo, g from ("
                           "SELECT checkNo, CheckDate, payee, Amount,Memo, 0 as g from T104 ")
            + where
            + QStringLiteral(" UNION ALL select '','','Grand Total:',sum(amount),'', 1 from T104 ") + where
            + QStringLiteral(") order by g, 1, 2, 3, 4, 5");
    return q;
}

QList<CheckReportRow> runCheckReport(const QString& accountPath, const CheckReportFilter& filter)
{
    const CheckReportQuery q = checkReportSql(filter);
    SqliteDataset ds(accountPath);
    ds.open(q.sql, q.params);
    QList<CheckReportRow> rows;
    rows.reserve(ds.recordCount());
    for (int r = 0; r < ds.recordCount(); ++r) {
        CheckReportRow row;
        row.grandTotal = ds.value(r, 5).toLongLong() == 1;
        const QVariant& no = ds.value(r, 0);
        if (!row.grandTotal && !no.isNull())
            row.checkNo = no;
        row.checkDate = ds.value(r, 1).toString();
        row.payee = ds.value(r, 2).toString();
        const QVariant& amount = ds.value(r, 3);
        if (!amount.isNull()) {
            bool ok = false;
            const double v = amount.toDouble(&ok);
            if (ok)
                row.amount = v;
        }
        row.memo = ds.value(r, 4).toString();
        rows << row;
    }
    return rows;
}

QString reportDateText(const QString& stored, bool* bad)
{
    if (bad)
        *bad = false;
    if (stored.isEmpty())
        return {};
    const QDate d = checkDateFromStored(stored);
    if (!d.isValid()) {
        if (bad)
            *bad = true;
        return {};
    }
    return d.toString(QStringLiteral("MM/dd/yyyy"));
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
    const qsizetype digitsStart = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (qsizetype at = text.indexOf(QLatin1Char('.')) - 3; at > digitsStart; at -= 3)
        text.insert(at, QLatin1Char(','));
    return QStringLiteral("$") + text;
}

QString reportBadDateMessage(const QList<CheckReportRow>& rows)
{
    QStringList named;
    for (const CheckReportRow& row : rows) {
        bool bad = false;
        reportDateText(row.checkDate, &bad);
        if (bad)
            named << QStringLiteral("check %1 (\"%2\")").arg(row.checkNo.toString(), row.checkDate);
    }
    if (named.isEmpty())
        return {};
    return QStringLiteral("These checks have a stored check date that is not a date; their date is left empty: ")
           + named.join(QStringLiteral(", ")) + QStringLiteral(".");
}

namespace {

struct ReportLayout {
    int ppi;
    int x(double inches) const { return inchesToPixels(inches, ppi); }
    int y(double inches) const { return inchesToPixels(inches, ppi); }
};

ReportText& addMemo(ReportPage& page, int left, int top, int width, int height, const QString& text, int size,
                     bool bold)
{
    ReportText& m = page.addMemo();
    m.setBounds(left, top, width, height);
    m.memo << text;
    m.font.name = QStringLiteral("Times New Roman");
    m.font.size = size;
    m.font.bold = bold;
    return m;
}

void addRule(ReportPage& page, const ReportLayout& u, double top, int frameWidth)
{
    ReportLine& line = page.addLine();
    line.left = u.x(0.5);
    line.top = u.y(top);
    line.width = u.x(6.5 - 0.5);
    line.frameWidth = frameWidth;
    line.fillColor = Qt::black;
}

void addHeader(ReportPage& page, const ReportLayout& u, double top)
{
    static const char* const captions[5] = {"Check#", "Check Date", "Payer Name", "Amount", "Memo"};
    for (int k = 0; k < 5; ++k)
        addMemo(page, u.x(0.5 + defaultcolWidth[k]), u.y(top), 200, 150, QString::fromLatin1(captions[k]), 11, true);
    addRule(page, u, top + 0.2, 2);
}

QString cellText(const CheckReportRow& row, int k)
{
    switch (k) {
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
    const ReportLayout u{pixelsPerInch};
    report.pages.clear();
    ReportPage* page = &report.pages.add(QStringLiteral("TfrPageReport"));

    addMemo(*page, u.x(2.0), u.y(0.6), 600, 250, QStringLiteral("Check List Summary Report"), 18, true);
    addMemo(*page, u.x(0.5), u.y(1.7), 300, 150, QStringLiteral("Date: ") + fromText + QStringLiteral("-") + toText,
            12, false);
    addMemo(*page, u.x(0.5), u.y(2.0), 200, 150, QStringLiteral("Category: ") + categoryText, 12, false);
    double headerTop = 2.5;
    addHeader(*page, u, headerTop);

    // A row goes on the page while its rule stays half an inch above the
    // paper's lower edge; otherwise a new page starts with the header again.
    const int bottomLimit = page->pageHeight() - u.y(0.5);
    int onPage = 0;
    for (const CheckReportRow& row : rows) {
        double top = onPage * 0.2 + headerTop + 0.2;
        if (onPage > 0 && u.y(onPage * 0.2 + headerTop + 0.4) > bottomLimit) {
            page = &report.pages.add(QStringLiteral("TfrPageReport"));
            headerTop = 0.5;
            addHeader(*page, u, headerTop);
            onPage = 0;
            top = headerTop + 0.2;
        }
        // A row is one line high: a text wider than its cell is cut at the
        // cell's edge, never wrapped into the next row.
        for (int k = 0; k < 5; ++k)
            addMemo(*page, u.x(0.5 + defaultcolWidth[k]), u.y(top), u.x(defaultcolWidth[k + 1] - defaultcolWidth[k]),
                    u.y(0.2), cellText(row, k), 11, false)
                .wordWrap = false;
        addRule(*page, u, onPage * 0.2 + headerTop + 0.4, 1);
        ++onPage;
    }
}

} // namespace penvora
