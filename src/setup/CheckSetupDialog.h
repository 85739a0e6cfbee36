#pragma once

#include <QDialog>

#include "platform/Report.h"
#include "setup/CheckSetup.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

namespace penvora {

class FloatSpinEdit;
class AccountSession;

// The check setup window: edits the current account's settings row and
// shows the MICR line its values make. Reads the row once, when created.
// Open it with exec(); it closes itself after a successful Update.
class CheckSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit CheckSetupDialog(AccountSession& session, QWidget* parent = nullptr);

    // False when the row could not be read (the error was shown): exec()
    // then returns at once and nothing can be saved.
    bool loaded() const { return loaded_; }
    int exec() override;

    // What the fields hold, as Update would save it (Update first takes in
    // what the number fields show).
    CheckSetupEntry Entry() const;

    // Handlers, public so tests can drive them as a click would.
    void BtnUpdateClick();
    void Button1Click();
    void BtnHelpClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Image2Click();

    // The report the alignment page is built into.
    Report frReport1;

    QWidget* Panel1;
    QLabel* Label1;
    QWidget* Panel2;
    QLabel* Label33;
    QLabel* Label34;
    QPushButton* BtnUpdate;
    QPushButton* Button1;
    QPushButton* BtnHelp;

    QWidget* Panel3;
    QGroupBox* GroupBox1;   // "Bank Information"
    QLineEdit* EdtBankName;
    QLineEdit* EdtBankInfo1;
    QLineEdit* EdtBankInfo2;
    QLineEdit* EdtBankInfo3;
    QLineEdit* EdtTranCode;
    QLabel* Label21;
    QLineEdit* EdtRoutNO;
    QLabel* Label24;
    QLineEdit* EdtBankAccount;
    QGroupBox* GroupBox2;   // "Check Information"
    QLineEdit* edtCheckNoPrefix;
    QLineEdit* edtChekNo;
    QLineEdit* edtCheckNoSuffix;
    FloatSpinEdit* fseoffL;
    FloatSpinEdit* fseOffR;
    FloatSpinEdit* fseOffUp;
    FloatSpinEdit* fseOffD;
    QGroupBox* GroupBox3;   // the second "Check Information"
    QRadioButton* rbPerPage3;
    QRadioButton* rbPerPage4;
    QLabel* Label25;
    FloatSpinEdit* fseMargin;
    QLabel* Label27;
    QCheckBox* CheckBox1;

    QWidget* Panel4;
    QLabel* Image1;
    QGroupBox* GroupBox4;   // "MICR Font Equivlent"
    QGroupBox* GroupBox5;   // "Preview"
    QLabel* lblPreview;
    QGroupBox* GroupBox6;   // "Images"
    QLineEdit* EdtSignPath;
    QToolButton* SpeedButton1;
    QLabel* Image2;
    QLineEdit* EdtLogoPath;
    QToolButton* SpeedButton2;
    QLabel* Image3;
    QGroupBox* GroupBox7;   // "Personal Information"
    QLineEdit* EdtCompInfo1;
    QLineEdit* EdtCompInfo2;
    QLineEdit* EdtCompInfo3;
    QLineEdit* EdtCompInfo4;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void buildBankGroups();
    void buildRightPanel();
    void FormCreate();
    void micrPreview();
    void rbPerPage3Change();
    QWidget* fieldOf(CheckSetupField field) const;

    AccountSession& session_;
    QButtonGroup* perPage_ = nullptr;
    QString loadedCheckNo_;   // the current check no as the row gave it
    bool loaded_ = false;
    bool centred_ = false;
};

} // namespace penvora
