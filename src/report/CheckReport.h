#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "store/CheckTable.h"

namespace penvora {

class Report;

// What the check report lists: checks dated from..to (both whole days),
// whose payee contains a text (SQLite LIKE: "%" and "_" act as wildcards,
// ASCII letters match either case), of one category.
struct CheckReportFilter {
    QDate from;
    QDate to;
    QString payee;            // empty: any payee
    QString categoryText;     // "All": any category
    int categoryIndex = 0;    // the category box's position: 0 "All", k the k-th, -1 typed text
};

// The report's query (checkReportQuery of store/CheckTable.h) for the
// filter: every matching check, then one grand-total row. Values are bound,
// never pasted into the text.
CheckReportQuery checkReportSql(const CheckReportFilter& filter);

// Runs the report on an account file.
QList<CheckReportRow> runCheckReport(const QString& accountPath, const CheckReportFilter& filter);

// A stored CheckDate as the report shows it: "MM/dd/yyyy" (dashes ignored),
// empty when empty. A text that is no date gives empty text and sets *bad.
QString reportDateText(const QString& stored, bool* bad = nullptr);
// The grid's amount: two decimals; empty when there is none.
QString reportGridAmount(const QVariant& amount);
// The printout's amount: "$" and "#,##0.00" ($1,234.50); empty when none.
QString reportPrintAmount(const QVariant& amount);

// One message naming every check whose stored date is no date, or empty
// text when all are dates.
QString reportBadDateMessage(const QList<CheckReportRow>& rows);

// The printout's column edges in inches from the left margin: entry k is
// the left edge of column k, entry k + 1 its right edge (the last entry only
// closes the last column).
extern const double kReportColumnEdges[6];

// Lays the rows out on report pages: the title, date and category lines and
// the header on the first page; every further page repeats the header; rows
// go on until the grand total is placed. pixelsPerInch is the screen scale
// the layout's inches are converted with.
void buildCheckReport(Report& report, const QList<CheckReportRow>& rows, const QString& fromText,
                      const QString& toText, const QString& categoryText, int pixelsPerInch = 110);

} // namespace penvora
