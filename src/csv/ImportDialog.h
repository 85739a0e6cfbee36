/*
 * Declares the CSV check-import dialog. The constructor's build steps set every widget pointer,
 * and the accessors hand those widgets out without letting callers replace them. lines_ holds the
 * opened file's text; the test and import steps parse it with the delimiter, start line and
 * mapping read from the widgets at each click. The session is held by reference, so it must
 * outlive the dialog.
 */
#pragma once

#include <QDialog>
#include <array>

#include "csv/CheckImport.h"
#include "csv/CsvReader.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

namespace penvora {

class AccountSession;

// Appends checks from a CSV file whose columns the user maps to payee,
// amount, check number, date, memo and note.
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit ImportDialog(AccountSession& session, QWidget* parent = nullptr);

    QLineEdit* filePathEdit() const { return filePathEdit_; }
    QPushButton* openFileButton() const { return openFileButton_; }
    QComboBox* delimiterCombo() const { return delimiterCombo_; }
    QComboBox* payeeColumnCombo() const { return payeeColumnCombo_; }
    QComboBox* amountColumnCombo() const { return amountColumnCombo_; }
    QComboBox* checkNoColumnCombo() const { return checkNoColumnCombo_; }
    QComboBox* checkDateColumnCombo() const { return checkDateColumnCombo_; }
    QComboBox* memoColumnCombo() const { return memoColumnCombo_; }
    QComboBox* noteColumnCombo() const { return noteColumnCombo_; }
    QPushButton* testButton() const { return testButton_; }
    QPushButton* importButton() const { return importButton_; }
    QPushButton* closeButton() const { return closeButton_; }

    // The lines of the opened file.
    const CsvText& lines() const { return lines_; }

private:
    void buildFileStep(QWidget* steps);
    void buildSettingsStep(QWidget* steps);
    void buildColumnsBox(QWidget* steps);
    void buildTestAndImportSteps(QWidget* steps);
    void buildOtherProgramPanel();
    QComboBox* makeColumnCombo(const QString& name, const QString& caption, const QRect& geometry, QGroupBox* box);
    // In the order mapping() fills its fields, so one loop can clear, fill or disable all six.
    std::array<QComboBox*, 6> columnCombos() const;
    // Built from the combos' current indexes, with -1 for each field that has no column.
    ImportMapping mapping() const;
    CsvDelimiter delimiter() const;

    void openFile();
    void fillColumnCombos();
    void testRecords();
    void importRecords();
    void selectOtherProgramFile();

    AccountSession& session_;
    // Empty until a file is opened, and replaced on every open, including by an empty file.
    CsvText lines_;

    QLineEdit* filePathEdit_;
    QPushButton* openFileButton_;
    QComboBox* delimiterCombo_;
    // Holds 2 to 100, the first line read as a record.
    QSpinBox* startLineSpin_;
    QComboBox* payeeColumnCombo_;
    QComboBox* amountColumnCombo_;
    QComboBox* checkNoColumnCombo_;
    QComboBox* checkDateColumnCombo_;
    QComboBox* memoColumnCombo_;
    QComboBox* noteColumnCombo_;
    QPushButton* testButton_;
    QPushButton* importButton_;
    QPushButton* closeButton_;
    // On the panel for another program's files, which is never shown.
    QLineEdit* otherFileEdit_;
    QPushButton* otherImportButton_;
};

} // namespace penvora
