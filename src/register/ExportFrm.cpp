/*
 * A fixed-size dialog that exports the current account's checks within a date range to a CSV file.
 * The constructor lays out two date pickers and two buttons, runs Export through Guarded, connects
 * Close to reject, and then sets the default dates. On Export the dialog asks for a target path,
 * appends ".csv" when no suffix was typed, and lets ExportTargetProblem veto the path. Only after
 * that does it build the whole file in memory and write it.
 */
#include "register/ExportFrm.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "platform/DateEdit.h"
#include "platform/ErrorBoundary.h"
#include "platform/FormWidgets.h"
#include "platform/Prompts.h"
#include "register/CsvExport.h"
#include "store/DataModule.h"

namespace penvora {

TExportFrm::TExportFrm(TDataModule1& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("ExportFrm"));
    setWindowTitle(QStringLiteral("Export"));
    setFixedSize(358, 213);

    GroupBox1 = MakeGroupBox(QStringLiteral("GroupBox1"), QStringLiteral("Check Date Range"),
                             QRect(8, 6, 342, 98), this);
    Label1 = MakeLabel(QStringLiteral("Label1"), QStringLiteral("From Date"), QRect(10, 26, 70, 26), GroupBox1);
    DateEdit1 = MakeControl<DateEdit>(QStringLiteral("DateEdit1"), QRect(84, 26, 150, 26), GroupBox1);
    LabelFor(Label1, DateEdit1);
    Label3 = MakeLabel(QStringLiteral("Label3"), QStringLiteral("00:00:00 AM"), QRect(244, 26, 90, 26), GroupBox1);
    Label2 = MakeLabel(QStringLiteral("Label2"), QStringLiteral("To Date"), QRect(10, 62, 70, 26), GroupBox1);
    DateEdit2 = MakeControl<DateEdit>(QStringLiteral("DateEdit2"), QRect(84, 62, 150, 26), GroupBox1);
    LabelFor(Label2, DateEdit2);
    Label4 = MakeLabel(QStringLiteral("Label4"), QStringLiteral("11:59:59 PM"), QRect(244, 62, 90, 26), GroupBox1);

    Label5 = MakeLabel(QStringLiteral("Label5"),
                       QStringLiteral("Please select from the period above and export the data in CSV file format"),
                       QRect(12, 110, 334, 40), this);
    Label5->setWordWrap(true);

    Button1 = MakeButton(QStringLiteral("Button1"), QStringLiteral("Export"), QRect(176, 172, 80, 28), this);
    Button2 = MakeButton(QStringLiteral("Button2"), QStringLiteral("Close"), QRect(266, 172, 80, 28), this);

    connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    FormCreate();
}

void TExportFrm::FormCreate()
{
    const QDate today = Today();
    // Defaults the range to run from day 1 of today's month through today.
    DateEdit1->setDate(QDate(today.year(), today.month(), 1));
    DateEdit2->setDate(today);
}

void TExportFrm::Button1Click()
{
    // The suggested file sits in the program folder, under a name ExportFileName derives from
    // today's date.
    const QString preset = dm_.ProgramFolder() + QLatin1Char('/') + ExportFileName(Today());
    QString fileName = prompts().SaveFileName(QString(), preset, QStringLiteral("CSV Format (*.csv)"));
    // An empty name means the save prompt was dismissed; nothing is built or written.
    if (fileName.isEmpty())
        return;
    // Only a missing suffix gets ".csv": "report" becomes "report.csv", while "report.txt" is kept
    // as typed.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".csv");
    // Any non-empty text from ExportTargetProblem stops the export and is shown to the user
    // unchanged.
    const QString problem = ExportTargetProblem(fileName, dm_.ProgramFolder(), dm_.CurrentAccountPath());
    if (!problem.isEmpty()) {
        prompts().ShowMessage(problem);
        return;
    }
    // Every line is built before anything is written: a check that cannot be
    // written stops the export with the file untouched.
    const QByteArray bytes = BuildExportCsv(dm_.CurrentAccountPath(), DateEdit1->date(), DateEdit2->date());
    WriteExportFile(fileName, bytes);
    prompts().ShowMessage(QStringLiteral("Successfully export data to:") + fileName);
}

} // namespace penvora
