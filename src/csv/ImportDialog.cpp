/*
 * Builds the check-import window around four steps: pick a CSV file, choose a delimiter and first
 * record line, map file columns to check fields, then test and import. Opening a file stores its
 * text in lines_ and fills all six column combos from its header line. Testing and importing both
 * parse lines_ again, using the delimiter, start line and mapping the widgets hold at that moment.
 * Import is enabled only after a test whose mapping has the required columns. Each button handler
 * runs inside runGuarded, and openFile reports an empty file by throwing AppError.
 */
#include "csv/ImportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "platform/AppError.h"
#include "platform/ErrorBoundary.h"
#include "platform/Prompts.h"
#include "store/AccountSession.h"
#include "widgets/DateEdit.h"
#include "widgets/FormMakers.h"

namespace penvora {

// The steps are built inside the group box before the Close button and the hidden panel, so every
// pointer the connections below use is already set.
ImportDialog::ImportDialog(AccountSession& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("ImportCheckFrm"));
    setWindowTitle(QStringLiteral("Import Checks"));
    setFixedSize(810, 526);

    QGroupBox* steps = makeGroupBox(QStringLiteral("GroupBox2"), QStringLiteral("Import general check files"),
                                    QRect(8, 6, 794, 466), this);
    buildFileStep(steps);
    buildSettingsStep(steps);
    buildColumnsBox(steps);
    buildTestAndImportSteps(steps);
    closeButton_ = makeButton(QStringLiteral("Button7"), QStringLiteral("Close"), QRect(712, 486, 90, 30), this);
    buildOtherProgramPanel();

    connect(openFileButton_, &QPushButton::clicked, this, [this] { runGuarded([this] { openFile(); }); });
    connect(testButton_, &QPushButton::clicked, this, [this] { runGuarded([this] { testRecords(); }); });
    connect(importButton_, &QPushButton::clicked, this, [this] { runGuarded([this] { importRecords(); }); });
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void ImportDialog::buildFileStep(QWidget* steps)
{
    QLabel* step = makeLabel(QStringLiteral("Label2"), QStringLiteral("Step1:"), QRect(16, 30, 60, 26), steps);
    // Read-only, so the path it shows only ever comes from openFile.
    filePathEdit_ = makeControl<QLineEdit>(QStringLiteral("EdtFile"), QRect(84, 30, 560, 26), steps);
    filePathEdit_->setReadOnly(true);
    labelFor(step, filePathEdit_);
    openFileButton_ =
        makeButton(QStringLiteral("Button4"), QStringLiteral("Open file"), QRect(656, 29, 120, 28), steps);
}

void ImportDialog::buildSettingsStep(QWidget* steps)
{
    makeLabel(QStringLiteral("Label3"), QStringLiteral("Step2:"), QRect(16, 72, 60, 24), steps);
    makeLabel(QStringLiteral("Label4"), QStringLiteral("Settings and map colum."), QRect(84, 72, 200, 24), steps);
    makeLabel(QStringLiteral("Label8"), QStringLiteral("(* is required field.)"), QRect(290, 72, 200, 24), steps);

    // Shown as the form has it; the first line is always the header.
    auto* firstLineHeader = new QCheckBox(QStringLiteral("First Line Header"), steps);
    firstLineHeader->setObjectName(QStringLiteral("CheckBox1"));
    firstLineHeader->setGeometry(84, 104, 150, 26);
    firstLineHeader->setChecked(true);

    QLabel* delimiterLabel =
        makeLabel(QStringLiteral("Label5"), QStringLiteral("Delimiter:"), QRect(244, 104, 70, 26), steps);
    delimiterCombo_ = makeControl<QComboBox>(QStringLiteral("cmbDelimiter"), QRect(316, 104, 80, 26), steps);
    // Editable without inserting, so a typed delimiter is read through currentText but never joins
    // the list.
    delimiterCombo_->setEditable(true);
    delimiterCombo_->setInsertPolicy(QComboBox::NoInsert);
    // "{tab}" reaches CsvDelimiter::fromChoice as that word; turning it into a delimiter is left
    // to fromChoice.
    delimiterCombo_->addItems({QStringLiteral(","), QStringLiteral("|"), QStringLiteral("{tab}")});
    delimiterCombo_->setCurrentIndex(0);
    labelFor(delimiterLabel, delimiterCombo_);

    // Shown as the form has it; the quote is always the double quote.
    QLabel* qualifierLabel =
        makeLabel(QStringLiteral("Label6"), QStringLiteral("Text Qualitier:"), QRect(410, 104, 100, 26), steps);
    auto* qualifierCombo = makeControl<QComboBox>(QStringLiteral("ComboBox2"), QRect(512, 104, 60, 26), steps);
    qualifierCombo->addItems({QStringLiteral("\""), QStringLiteral("'")});
    qualifierCombo->setCurrentIndex(0);
    labelFor(qualifierLabel, qualifierCombo);

    QLabel* startLineLabel =
        makeLabel(QStringLiteral("Label7"), QStringLiteral("Start From Line:"), QRect(586, 104, 110, 26), steps);
    startLineSpin_ = makeControl<QSpinBox>(QStringLiteral("SpinEdit1"), QRect(698, 104, 78, 26), steps);
    // The lowest start line is 2, because the first line is always the header.
    startLineSpin_->setRange(2, 100);
    startLineSpin_->setValue(2);
    labelFor(startLineLabel, startLineSpin_);
}

void ImportDialog::buildColumnsBox(QWidget* steps)
{
    QGroupBox* box =
        makeGroupBox(QStringLiteral("GroupBox3"), QStringLiteral("colums"), QRect(84, 140, 692, 190), steps);
    payeeColumnCombo_ = makeColumnCombo(QStringLiteral("cmbPayeeName"), QStringLiteral("* Payee Name(Max 100):"),
                                        QRect(12, 48, 330, 26), box);
    amountColumnCombo_ = makeColumnCombo(QStringLiteral("cmbAmount"), QStringLiteral("* Amount(Decimal):"),
                                         QRect(350, 48, 330, 26), box);
    checkNoColumnCombo_ = makeColumnCombo(QStringLiteral("cmbCheckNO"), QStringLiteral("Check Number(Integer):"),
                                          QRect(12, 98, 330, 26), box);
    checkDateColumnCombo_ = makeColumnCombo(QStringLiteral("cmbCheckDate"), QStringLiteral("Check Date(Default now):"),
                                            QRect(350, 98, 330, 26), box);
    memoColumnCombo_ = makeColumnCombo(QStringLiteral("cmbMemo"), QStringLiteral("Memo(Max 100 char):"),
                                       QRect(12, 148, 330, 26), box);
    noteColumnCombo_ = makeColumnCombo(QStringLiteral("cmbNote1"), QStringLiteral("Note (Max 255 Char):"),
                                       QRect(350, 148, 330, 26), box);
}

QComboBox* ImportDialog::makeColumnCombo(const QString& name, const QString& caption, const QRect& geometry,
                                         QGroupBox* box)
{
    // The caption sits 22 px above its combo and is 20 px high: a combo at top 48 gets a caption
    // from 26 to 46.
    QLabel* label = makeLabel(name + QStringLiteral("Label"), caption,
                              QRect(geometry.left(), geometry.top() - 22, geometry.width(), 20), box);
    auto* combo = makeControl<QComboBox>(name, geometry, box);
    // At index -1 the combo shows "No Selection", and mapping() reads that as -1, meaning no
    // column.
    combo->setPlaceholderText(QStringLiteral("No Selection"));
    combo->setCurrentIndex(-1);
    // The combos stay disabled until a file with a header line is opened.
    combo->setEnabled(false);
    labelFor(label, combo);
    return combo;
}

void ImportDialog::buildTestAndImportSteps(QWidget* steps)
{
    makeLabel(QStringLiteral("Label19"), QStringLiteral("Step3:"), QRect(16, 348, 60, 28), steps);
    makeLabel(QStringLiteral("Label20"), QStringLiteral("Test Parse data:"), QRect(84, 348, 140, 28), steps);
    testButton_ = makeButton(QStringLiteral("Button5"), QStringLiteral("Test Data"), QRect(230, 348, 120, 28), steps);
    testButton_->setEnabled(false);
    makeLabel(QStringLiteral("Label21"), QStringLiteral("Step4:"), QRect(16, 400, 60, 28), steps);
    makeLabel(QStringLiteral("Label22"), QStringLiteral("Import"), QRect(84, 400, 140, 28), steps);
    importButton_ = makeButton(QStringLiteral("Button6"), QStringLiteral("Import"), QRect(230, 400, 120, 28), steps);
    importButton_->setEnabled(false);
}

// The panel for another program's files: built, never shown.
void ImportDialog::buildOtherProgramPanel()
{
    auto* panel = makeControl<QWidget>(QStringLiteral("Panel1"), QRect(8, 6, 794, 466), this);
    panel->setVisible(false);
    auto* hiddenDate = new DateEdit(panel);
    hiddenDate->setObjectName(QStringLiteral("DateEdit1"));
    hiddenDate->setVisible(false);
    otherFileEdit_ = makeControl<QLineEdit>(QStringLiteral("Edit1"), QRect(16, 30, 560, 26), panel);
    QPushButton* selectButton =
        makeButton(QStringLiteral("Button1"), QStringLiteral("Select file"), QRect(590, 29, 100, 28), panel);
    otherImportButton_ =
        makeButton(QStringLiteral("Button2"), QStringLiteral("Import"), QRect(590, 70, 100, 28), panel);
    otherImportButton_->setEnabled(false);
    connect(selectButton, &QPushButton::clicked, this, [this] { runGuarded([this] { selectOtherProgramFile(); }); });
}

std::array<QComboBox*, 6> ImportDialog::columnCombos() const
{
    // Same order as the fields in mapping(): payee, amount, check number, date, memo, note.
    return {payeeColumnCombo_, amountColumnCombo_, checkNoColumnCombo_,
            checkDateColumnCombo_, memoColumnCombo_, noteColumnCombo_};
}

CsvDelimiter ImportDialog::delimiter() const
{
    // Whatever text the combo shows, listed or typed, is what fromChoice receives, read at each
    // call.
    return CsvDelimiter::fromChoice(delimiterCombo_->currentText().toUtf8());
}

ImportMapping ImportDialog::mapping() const
{
    ImportMapping mapping;
    // Each index is the chosen column's position in the header: picking the third name gives 2,
    // and an unmapped field gives -1.
    mapping.payee = payeeColumnCombo_->currentIndex();
    mapping.amount = amountColumnCombo_->currentIndex();
    mapping.checkNo = checkNoColumnCombo_->currentIndex();
    mapping.checkDate = checkDateColumnCombo_->currentIndex();
    mapping.memo = memoColumnCombo_->currentIndex();
    mapping.note = noteColumnCombo_->currentIndex();
    return mapping;
}

void ImportDialog::openFile()
{
    const QString fileName = prompts().openFileName(QStringLiteral("Select file"), session_.programFolder(),
                                                    QStringLiteral("CSV Format(*.csv)"));
    // A cancelled dialog keeps the previous file, its lines and its mapping.
    if (fileName.isEmpty())
        return;
    CsvText text = readCsvFile(fileName);
    // The path and lines are replaced before the empty check, so an empty file still replaces the
    // previous one.
    filePathEdit_->setText(fileName);
    lines_ = std::move(text);
    if (lines_.lineCount() == 0) {
        // No header line to name the columns by.
        for (QComboBox* combo : columnCombos()) {
            combo->clear();
            combo->setEnabled(false);
        }
        testButton_->setEnabled(false);
        throw AppError(QStringLiteral("The file %1 is empty: it has no line that names its columns.").arg(fileName));
    }
    // The header is split with the delimiter chosen now; changing the delimiter later does not
    // rename the combos until a file is opened again.
    fillColumnCombos();
    testButton_->setEnabled(true);
}

void ImportDialog::fillColumnCombos()
{
    // Named as the records are split, so a quoted name that holds the
    // delimiter is one column; a long name is shown shortened.
    const QList<QByteArray> names = headerNames(lines_, delimiter());
    QStringList items;
    for (const QByteArray& name : names)
        items << shownColumnName(name);
    for (QComboBox* combo : columnCombos()) {
        combo->setEnabled(true);
        combo->clear();
        // Adding items to an empty combo selects the first one, so the index is set back to -1 and
        // a reopened file starts unmapped.
        combo->addItems(items);
        combo->setCurrentIndex(-1);
    }
}

void ImportDialog::testRecords()
{
    const ImportMapping columns = mapping();
    // The same required-column check guards importRecords, since both read the mapping at click
    // time.
    if (!columns.hasRequired()) {
        prompts().showMessage(QString::fromLatin1(kImportNeedsColumns));
        return;
    }
    // Import is enabled as soon as a test has the required columns, before the dry run's counts
    // are shown.
    importButton_->setEnabled(true);
    // The dry run gets today's date, while a real import gets the current date and time.
    const ImportCounts counts = dryRunImport(lines_, startLineSpin_->value(), delimiter(), columns, currentDate());
    prompts().showMessage(importResultMessage(counts));
}

void ImportDialog::importRecords()
{
    const ImportMapping columns = mapping();
    if (!columns.hasRequired()) {
        prompts().showMessage(QString::fromLatin1(kImportNeedsColumns));
        return;
    }
    const ImportCounts counts =
        importChecks(session_, lines_, startLineSpin_->value(), delimiter(), columns, currentDateTime());
    prompts().showMessage(importResultMessage(counts));
}

void ImportDialog::selectOtherProgramFile()
{
    const QString fileName = prompts().openFileName(QStringLiteral("select file"), session_.programFolder(),
                                                    QStringLiteral("CSV Format(*.csv)"));
    if (fileName.isEmpty())
        return;
    // Only stores the path and enables the panel's own import button.
    otherFileEdit_->setText(fileName);
    otherImportButton_->setEnabled(true);
}

} // namespace penvora
