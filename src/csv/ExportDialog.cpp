/*
 * Runs the Export dialog: a date range and two buttons that write the current account's checks to
 * a CSV file. The constructor lays out the range box, hint and buttons, then presets the range to
 * this month. Export runs exportChecks through runGuarded. exportChecks asks for a file name,
 * checks it with writeTargetProblem, builds the whole file with buildExportCsv and only then
 * writes it with writeExportFile.
 */
#include "csv/ExportDialog.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "csv/CsvExport.h"
#include "platform/ErrorBoundary.h"
#include "platform/Prompts.h"
#include "store/AccountSession.h"
#include "store/WriteGuard.h"
#include "widgets/DateEdit.h"
#include "widgets/FormMakers.h"

namespace penvora {

ExportDialog::ExportDialog(AccountSession& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("ExportFrm"));
    setWindowTitle(QStringLiteral("Export"));
    setFixedSize(358, 213);

    buildRangeBox();
    QLabel* hint = makeLabel(
        QStringLiteral("Label5"),
        QStringLiteral("Please select from the period above and export the data in CSV file format"),
        QRect(12, 110, 334, 40), this);
    hint->setWordWrap(true);

    exportButton_ = makeButton(QStringLiteral("Button1"), QStringLiteral("Export"), QRect(176, 172, 80, 28), this);
    closeButton_ = makeButton(QStringLiteral("Button2"), QStringLiteral("Close"), QRect(266, 172, 80, 28), this);

    // exportChecks can raise AppError from buildExportCsv (a stored date that is not a date) or
    // writeExportFile (a failed write), so it runs inside runGuarded.
    connect(exportButton_, &QPushButton::clicked, this, [this] { runGuarded([this] { exportChecks(); }); });
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);

    // Must follow buildRangeBox, since it writes to fromDate_ and toDate_, which that call
    // creates.
    presetRange();
}

// The two dates, each beside the time that makes its day count whole.
void ExportDialog::buildRangeBox()
{
    QGroupBox* box = makeGroupBox(QStringLiteral("GroupBox1"), QStringLiteral("Check Date Range"),
                                  QRect(8, 6, 342, 98), this);
    QLabel* fromLabel = makeLabel(QStringLiteral("Label1"), QStringLiteral("From Date"), QRect(10, 26, 70, 26), box);
    fromDate_ = makeControl<DateEdit>(QStringLiteral("DateEdit1"), QRect(84, 26, 150, 26), box);
    labelFor(fromLabel, fromDate_);
    makeLabel(QStringLiteral("Label3"), QStringLiteral("00:00:00 AM"), QRect(244, 26, 90, 26), box);
    QLabel* toLabel = makeLabel(QStringLiteral("Label2"), QStringLiteral("To Date"), QRect(10, 62, 70, 26), box);
    toDate_ = makeControl<DateEdit>(QStringLiteral("DateEdit2"), QRect(84, 62, 150, 26), box);
    labelFor(toLabel, toDate_);
    makeLabel(QStringLiteral("Label4"), QStringLiteral("11:59:59 PM"), QRect(244, 62, 90, 26), box);
}

// From the first of this month to today.
void ExportDialog::presetRange()
{
    const QDate today = currentDate();
    // Day 1 of today's year and month, so the range covers this month up to today.
    fromDate_->setDate(QDate(today.year(), today.month(), 1));
    toDate_->setDate(today);
}

void ExportDialog::exportChecks()
{
    // The suggested name is the program folder plus "Penvora", today's date as yyyy-mm-dd and
    // ".csv".
    const QString preset = session_.programFolder() + QLatin1Char('/') + exportFileName(currentDate());
    QString fileName = prompts().saveFileName(QString(), preset, QStringLiteral("CSV Format (*.csv)"));
    if (fileName.isEmpty())
        return;
    // Only a name with no suffix gets ".csv"; a name with another suffix, such as "data.txt",
    // keeps it.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".csv");
    // The target is judged before any check is read, so a refused name costs no export work.
    if (const QString problem = writeTargetProblem(session_, fileName); !problem.isEmpty()) {
        prompts().showMessage(QStringLiteral("Nothing was exported: ") + problem);
        return;
    }
    // Every line is built before anything is written: a check that cannot be
    // written stops the export with the file untouched.
    const QByteArray bytes = buildExportCsv(session_.currentAccountPath(), fromDate_->date(), toDate_->date());
    writeExportFile(fileName, bytes);
    prompts().showMessage(QStringLiteral("Successfully export data to:") + fileName);
}

} // namespace penvora
