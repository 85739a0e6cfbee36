#include "csv/ImportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "platform/AppError.h"
#include "widgets/DateEdit.h"
#include "platform/ErrorBoundary.h"
#include "widgets/FormMakers.h"
#include "platform/Prompts.h"
#include "store/AccountSession.h"

namespace penvora {

ImportDialog::ImportDialog(AccountSession& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("ImportCheckFrm"));
    setWindowTitle(QStringLiteral("Import Checks"));
    setFixedSize(810, 526);

    GroupBox2 = makeGroupBox(QStringLiteral("GroupBox2"), QStringLiteral("Import general check files"),
                             QRect(8, 6, 794, 466), this);

    Label2 = makeLabel(QStringLiteral("Label2"), QStringLiteral("Step1:"), QRect(16, 30, 60, 26), GroupBox2);
    EdtFile = makeControl<QLineEdit>(QStringLiteral("EdtFile"), QRect(84, 30, 560, 26), GroupBox2);
    EdtFile->setReadOnly(true);
    labelFor(Label2, EdtFile);
    Button4 = makeButton(QStringLiteral("Button4"), QStringLiteral("Open file"), QRect(656, 29, 120, 28), GroupBox2);

    Label3 = makeLabel(QStringLiteral("Label3"), QStringLiteral("Step2:"), QRect(16, 72, 60, 24), GroupBox2);
    Label4 = makeLabel(QStringLiteral("Label4"), QStringLiteral("Settings and map colum."), QRect(84, 72, 200, 24),
                       GroupBox2);
    Label8 = makeLabel(QStringLiteral("Label8"), QStringLiteral("(* is required field.)"), QRect(290, 72, 200, 24),
                       GroupBox2);

    CheckBox1 = new QCheckBox(QStringLiteral("First Line Header"), GroupBox2);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(84, 104, 150, 26);
    CheckBox1->setChecked(true);

    Label5 = makeLabel(QStringLiteral("Label5"), QStringLiteral("Delimiter:"), QRect(244, 104, 70, 26), GroupBox2);
    cmbDelimiter = makeControl<QComboBox>(QStringLiteral("cmbDelimiter"), QRect(316, 104, 80, 26), GroupBox2);
    cmbDelimiter->setEditable(true);
    cmbDelimiter->setInsertPolicy(QComboBox::NoInsert);
    cmbDelimiter->addItems({QStringLiteral(","), QStringLiteral("|"), QStringLiteral("{tab}")});
    cmbDelimiter->setCurrentIndex(0);
    labelFor(Label5, cmbDelimiter);

    Label6 = makeLabel(QStringLiteral("Label6"), QStringLiteral("Text Qualitier:"), QRect(410, 104, 100, 26),
                       GroupBox2);
    ComboBox2 = makeControl<QComboBox>(QStringLiteral("ComboBox2"), QRect(512, 104, 60, 26), GroupBox2);
    ComboBox2->addItems({QStringLiteral("\""), QStringLiteral("'")});
    ComboBox2->setCurrentIndex(0);
    labelFor(Label6, ComboBox2);

    Label7 = makeLabel(QStringLiteral("Label7"), QStringLiteral("Start From Line:"), QRect(586, 104, 110, 26),
                       GroupBox2);
    SpinEdit1 = makeControl<QSpinBox>(QStringLiteral("SpinEdit1"), QRect(698, 104, 78, 26), GroupBox2);
    SpinEdit1->setRange(2, 100);
    SpinEdit1->setValue(2);
    labelFor(Label7, SpinEdit1);

    GroupBox3 = makeGroupBox(QStringLiteral("GroupBox3"), QStringLiteral("colums"),
                             QRect(84, 140, 692, 190), GroupBox2);
    cmbPayeeName = columnCombo(QStringLiteral("cmbPayeeName"), QStringLiteral("* Payee Name(Max 100):"),
                               QRect(12, 48, 330, 26));
    cmbAmount = columnCombo(QStringLiteral("cmbAmount"), QStringLiteral("* Amount(Decimal):"), QRect(350, 48, 330, 26));
    cmbCheckNO = columnCombo(QStringLiteral("cmbCheckNO"), QStringLiteral("Check Number(Integer):"),
                             QRect(12, 98, 330, 26));
    cmbCheckDate = columnCombo(QStringLiteral("cmbCheckDate"), QStringLiteral("Check Date(Default now):"),
                               QRect(350, 98, 330, 26));
    cmbMemo = columnCombo(QStringLiteral("cmbMemo"), QStringLiteral("Memo(Max 100 char):"), QRect(12, 148, 330, 26));
    cmbNote1 = columnCombo(QStringLiteral("cmbNote1"), QStringLiteral("Note (Max 255 Char):"), QRect(350, 148, 330, 26));

    Label19 = makeLabel(QStringLiteral("Label19"), QStringLiteral("Step3:"), QRect(16, 348, 60, 28), GroupBox2);
    Label20 = makeLabel(QStringLiteral("Label20"), QStringLiteral("Test Parse data:"), QRect(84, 348, 140, 28),
                        GroupBox2);
    Button5 = makeButton(QStringLiteral("Button5"), QStringLiteral("Test Data"), QRect(230, 348, 120, 28), GroupBox2);
    Button5->setEnabled(false);
    Label21 = makeLabel(QStringLiteral("Label21"), QStringLiteral("Step4:"), QRect(16, 400, 60, 28), GroupBox2);
    Label22 = makeLabel(QStringLiteral("Label22"), QStringLiteral("Import"), QRect(84, 400, 140, 28), GroupBox2);
    Button6 = makeButton(QStringLiteral("Button6"), QStringLiteral("Import"), QRect(230, 400, 120, 28), GroupBox2);
    Button6->setEnabled(false);

    Button7 = makeButton(QStringLiteral("Button7"), QStringLiteral("Close"), QRect(712, 486, 90, 30), this);

    // The panel for another program's files: built, never shown.
    Panel1 = makeControl<QWidget>(QStringLiteral("Panel1"), QRect(8, 6, 794, 466), this);
    Panel1->setVisible(false);
    DateEdit1 = new DateEdit(Panel1);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit1->setVisible(false);
    Edit1 = makeControl<QLineEdit>(QStringLiteral("Edit1"), QRect(16, 30, 560, 26), Panel1);
    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("Select file"), QRect(590, 29, 100, 28), Panel1);
    Button2 = makeButton(QStringLiteral("Button2"), QStringLiteral("Import"), QRect(590, 70, 100, 28), Panel1);
    Button2->setEnabled(false);

    connect(Button4, &QPushButton::clicked, this, [this] { runGuarded([this] { Button4Click(); }); });
    connect(Button5, &QPushButton::clicked, this, [this] { runGuarded([this] { Button5Click(); }); });
    connect(Button6, &QPushButton::clicked, this, [this] { runGuarded([this] { Button6Click(); }); });
    connect(Button7, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button1, &QPushButton::clicked, this, [this] { runGuarded([this] { Button1Click(); }); });
}

QComboBox* ImportDialog::columnCombo(const QString& name, const QString& caption, const QRect& geometry)
{
    QLabel* label = makeLabel(name + QStringLiteral("Label"), caption,
                              QRect(geometry.left(), geometry.top() - 22, geometry.width(), 20), GroupBox3);
    auto* combo = makeControl<QComboBox>(name, geometry, GroupBox3);
    combo->setPlaceholderText(QStringLiteral("No Selection"));
    combo->setCurrentIndex(-1);
    combo->setEnabled(false);
    labelFor(label, combo);
    return combo;
}

CsvDelimiter ImportDialog::delimiter() const
{
    return CsvDelimiter::fromChoice(cmbDelimiter->currentText().toUtf8());
}

ImportMapping ImportDialog::mapping() const
{
    ImportMapping m;
    m.payee = cmbPayeeName->currentIndex();
    m.amount = cmbAmount->currentIndex();
    m.checkNo = cmbCheckNO->currentIndex();
    m.checkDate = cmbCheckDate->currentIndex();
    m.memo = cmbMemo->currentIndex();
    m.note = cmbNote1->currentIndex();
    return m;
}

void ImportDialog::Button4Click()
{
    const QString fileName =
        prompts().openFileName(QStringLiteral("Select file"), session_.programFolder(), QStringLiteral("CSV Format(*.csv)"));
    if (fileName.isEmpty())
        return;
    CsvText text = readCsvFile(fileName);
    EdtFile->setText(fileName);
    G_SLT = std::move(text);
    if (G_SLT.lineCount() == 0) {
        // No header line to name the columns by.
        for (QComboBox* c : {cmbPayeeName, cmbAmount, cmbCheckNO, cmbCheckDate, cmbMemo, cmbNote1}) {
            c->clear();
            c->setEnabled(false);
        }
        Button5->setEnabled(false);
        throw AppError(QStringLiteral("The file %1 is empty: it has no line that names its columns.").arg(fileName));
    }
    loadFieldInfo();
    Button5->setEnabled(true);
}

void ImportDialog::loadFieldInfo()
{
    // Named as the records are split, so a quoted name that holds the
    // delimiter is one column; a long name is shown shortened.
    const QList<QByteArray> names = headerNames(G_SLT, delimiter());
    QStringList items;
    for (const QByteArray& n : names)
        items << shownColumnName(n);
    for (QComboBox* c : {cmbPayeeName, cmbAmount, cmbCheckNO, cmbCheckDate, cmbMemo, cmbNote1}) {
        c->setEnabled(true);
        c->clear();
        c->addItems(items);
        c->setCurrentIndex(-1);
    }
}

void ImportDialog::Button5Click()
{
    const ImportMapping m = mapping();
    if (!m.hasRequired()) {
        prompts().showMessage(QString::fromLatin1(kImportNeedsColumns));
        return;
    }
    Button6->setEnabled(true);
    const ImportCounts counts = dryRunImport(G_SLT, SpinEdit1->value(), delimiter(), m, currentDate());
    prompts().showMessage(importResultMessage(counts));
}

void ImportDialog::Button6Click()
{
    const ImportMapping m = mapping();
    if (!m.hasRequired()) {
        prompts().showMessage(QString::fromLatin1(kImportNeedsColumns));
        return;
    }
    const ImportCounts counts = importChecks(session_, G_SLT, SpinEdit1->value(), delimiter(), m, currentDateTime());
    prompts().showMessage(importResultMessage(counts));
}

void ImportDialog::Button1Click()
{
    const QString fileName =
        prompts().openFileName(QStringLiteral("select file"), session_.programFolder(), QStringLiteral("CSV Format(*.csv)"));
    if (fileName.isEmpty())
        return;
    Edit1->setText(fileName);
    Button2->setEnabled(true);
}

} // namespace penvora
