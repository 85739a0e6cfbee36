#include "csv/ExportDialog.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "widgets/DateEdit.h"
#include "platform/ErrorBoundary.h"
#include "widgets/FormMakers.h"
#include "platform/Prompts.h"
#include "csv/CsvExport.h"
#include "store/AccountSession.h"

namespace penvora {

ExportDialog::ExportDialog(AccountSession& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("ExportFrm"));
    setWindowTitle(QStringLiteral("Export"));
    setFixedSize(358, 213);

    GroupBox1 = makeGroupBox(QStringLiteral("GroupBox1"), QStringLiteral("Check Date Range"),
                             QRect(8, 6, 342, 98), this);
    Label1 = makeLabel(QStringLiteral("Label1"), QStringLiteral("From Date"), QRect(10, 26, 70, 26), GroupBox1);
    DateEdit1 = makeControl<DateEdit>(QStringLiteral("DateEdit1"), QRect(84, 26, 150, 26), GroupBox1);
    labelFor(Label1, DateEdit1);
    Label3 = makeLabel(QStringLiteral("Label3"), QStringLiteral("00:00:00 AM"), QRect(244, 26, 90, 26), GroupBox1);
    Label2 = makeLabel(QStringLiteral("Label2"), QStringLiteral("To Date"), QRect(10, 62, 70, 26), GroupBox1);
    DateEdit2 = makeControl<DateEdit>(QStringLiteral("DateEdit2"), QRect(84, 62, 150, 26), GroupBox1);
    labelFor(Label2, DateEdit2);
    Label4 = makeLabel(QStringLiteral("Label4"), QStringLiteral("11:59:59 PM"), QRect(244, 62, 90, 26), GroupBox1);

    Label5 = makeLabel(QStringLiteral("Label5"),
                       QStringLiteral("Please select from the period above and export the data in CSV file format"),
                       QRect(12, 110, 334, 40), this);
    Label5->setWordWrap(true);

    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("Export"), QRect(176, 172, 80, 28), this);
    Button2 = makeButton(QStringLiteral("Button2"), QStringLiteral("Close"), QRect(266, 172, 80, 28), this);

    connect(Button1, &QPushButton::clicked, this, [this] { runGuarded([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    FormCreate();
}

void ExportDialog::FormCreate()
{
    const QDate today = currentDate();
    DateEdit1->setDate(QDate(today.year(), today.month(), 1));
    DateEdit2->setDate(today);
}

void ExportDialog::Button1Click()
{
    const QString preset = session_.programFolder() + QLatin1Char('/') + exportFileName(currentDate());
    QString fileName = prompts().saveFileName(QString(), preset, QStringLiteral("CSV Format (*.csv)"));
    if (fileName.isEmpty())
        return;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".csv");
    const QString problem = exportTargetProblem(fileName, session_.programFolder(), session_.currentAccountPath());
    if (!problem.isEmpty()) {
        prompts().showMessage(problem);
        return;
    }
    // Every line is built before anything is written: a check that cannot be
    // written stops the export with the file untouched.
    const QByteArray bytes = buildExportCsv(session_.currentAccountPath(), DateEdit1->date(), DateEdit2->date());
    writeExportFile(fileName, bytes);
    prompts().showMessage(QStringLiteral("Successfully export data to:") + fileName);
}

} // namespace penvora
