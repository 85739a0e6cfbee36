#pragma once

#include <QDialog>

#include "csv/CheckImport.h"
#include "csv/CsvReader.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

namespace penvora {

class DateEdit;
class AccountSession;

// Appends checks from a CSV file whose columns the user maps to payee,
// amount, check number, date, memo and note.
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit ImportDialog(AccountSession& session, QWidget* parent = nullptr);

    QGroupBox* GroupBox2;
    QLabel* Label2;
    QLineEdit* EdtFile;
    QPushButton* Button4;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label8;
    QCheckBox* CheckBox1;
    QLabel* Label5;
    QComboBox* cmbDelimiter;
    QLabel* Label6;
    QComboBox* ComboBox2;
    QLabel* Label7;
    QSpinBox* SpinEdit1;
    QGroupBox* GroupBox3;
    QComboBox* cmbPayeeName;
    QComboBox* cmbAmount;
    QComboBox* cmbCheckNO;
    QComboBox* cmbCheckDate;
    QComboBox* cmbMemo;
    QComboBox* cmbNote1;
    QLabel* Label19;
    QLabel* Label20;
    QPushButton* Button5;
    QLabel* Label21;
    QLabel* Label22;
    QPushButton* Button6;
    QPushButton* Button7;

    // Never shown: meant for files of another program.
    QWidget* Panel1;
    DateEdit* DateEdit1;
    QLineEdit* Edit1;
    QPushButton* Button1;
    QPushButton* Button2;

    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button1Click();

    // The lines of the opened file.
    const CsvText& lines() const { return G_SLT; }

private:
    void loadFieldInfo();
    ImportMapping mapping() const;
    CsvDelimiter delimiter() const;
    QComboBox* columnCombo(const QString& name, const QString& caption, const QRect& geometry);

    AccountSession& session_;
    CsvText G_SLT;
};

} // namespace penvora
