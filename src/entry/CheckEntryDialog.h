#pragma once

#include <QDialog>

#include "entry/CheckEntry.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace penvora {

class DateEdit;
class AccountSession;

// The check entry window, laid out like the check face. The opener sets
// EditMode (and EditRowID for an edit or a duplicate) before showing it.
class CheckEntryDialog : public QDialog {
    Q_OBJECT
public:
    CheckEntryDialog(AccountSession& session, QWidget* parent = nullptr);

    int EditMode = 0;          // 0 new check, 1 edit, 2 duplicate
    qint64 EditRowID = 0;      // the row identity of the check to edit or duplicate

    // The check face.
    QWidget* Panel1;
    QLabel* lblCompInfo;
    QLabel* lblNo;
    QLabel* lblNoText;
    QLabel* Image1;
    QLabel* lblTransitCode;
    QLabel* Label5;
    DateEdit* DateEdit1;
    QLabel* Label4;
    QComboBox* CmbPay;
    QWidget* ShpPayLine1;
    QLabel* Label6;
    QLineEdit* EdtAmount;
    QLabel* lblUpperAmount;
    QWidget* ShpPayLine;
    QLabel* lblBankInfo;
    QLabel* Label10;
    QLineEdit* EdtMemo;
    QWidget* ShpPayLine2;
    QLabel* imgSignare;
    QWidget* ShpPayLine3;
    QLabel* EdtMICR;
    // The lower row.
    QWidget* Panel2;
    QLabel* Label11;
    QComboBox* cmbGategory;   // "Unspecified", then the categories with their ID as item data
    QPushButton* btnEdit;
    QLabel* Label12;
    QLineEdit* EdtNote1;
    QPushButton* BtnSave;
    QPushButton* btnClose;

    void getGategoryData();
    void getPayList();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void FormCreate();
    void FormShow();
    void getEditData();
    bool EdtAmountKeyPress(QKeyEvent* event);   // true drops the key
    void EdtAmountExit();
    void showAmountWords(const QString& words);
    void BtnSaveClick();
    void btnEditClick();
    void Image1Click();
    int categoryIndex() const;
    ShownCheck shownValues() const;

    AccountSession& session_;
    bool shown_ = false;
    ShownCheck loaded_;   // an edited check as the window showed it once loaded
};

} // namespace penvora
