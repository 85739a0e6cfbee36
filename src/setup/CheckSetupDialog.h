#pragma once

#include <QDialog>
#include <array>

#include "platform/Report.h"
#include "setup/CheckSetup.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

namespace penvora {

class AccountSession;
class HintMark;
class FloatSpinEdit;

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
    CheckSetupEntry entry() const;

    // The window's parts, for tests that work it as a user would.
    QLabel* titleLabel() const { return titleLabel_; }
    QLineEdit* bankNameEdit() const { return bankNameEdit_; }
    QLineEdit* bankInfoEdit(int line) const { return bankInfoEdits_.at(size_t(line - 1)); }   // 1 to 3
    QLineEdit* transitCodeEdit() const { return transitCodeEdit_; }
    QLineEdit* routingNumberEdit() const { return routingNumberEdit_; }
    QLineEdit* bankAccountEdit() const { return bankAccountEdit_; }
    QLineEdit* checkNumberPrefixEdit() const { return checkNumberPrefixEdit_; }
    QLineEdit* checkNumberEdit() const { return checkNumberEdit_; }
    QLineEdit* checkNumberSuffixEdit() const { return checkNumberSuffixEdit_; }
    FloatSpinEdit* offsetLeftSpin() const { return offsetLeftSpin_; }
    FloatSpinEdit* offsetRightSpin() const { return offsetRightSpin_; }
    FloatSpinEdit* offsetUpSpin() const { return offsetUpSpin_; }
    FloatSpinEdit* offsetDownSpin() const { return offsetDownSpin_; }
    QRadioButton* threePerPageButton() const { return threePerPageButton_; }
    QRadioButton* fourPerPageButton() const { return fourPerPageButton_; }
    FloatSpinEdit* checkMarginSpin() const { return checkMarginSpin_; }
    QCheckBox* blankStockCheckBox() const { return blankStockCheckBox_; }
    QLabel* micrPreviewLabel() const { return micrPreviewLabel_; }
    QLineEdit* signaturePathEdit() const { return signaturePathEdit_; }
    QToolButton* signatureBrowseButton() const { return signatureBrowseButton_; }
    QLineEdit* logoPathEdit() const { return logoPathEdit_; }
    QToolButton* logoBrowseButton() const { return logoBrowseButton_; }
    QLineEdit* personalInfoEdit(int line) const { return personalInfoEdits_.at(size_t(line - 1)); }   // 1 to 4
    QPushButton* updateButton() const { return updateButton_; }
    QPushButton* alignmentButton() const { return alignmentButton_; }
    QPushButton* helpButton() const { return helpButton_; }
    // The report the alignment page was last built into.
    const Report& alignmentReport() const { return alignmentReport_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void buildHeader();
    void buildBankGroup(QWidget* panel);
    void buildCheckNumberGroup(QWidget* panel);
    void buildPrintingGroup(QWidget* panel);
    void buildMicrGuide(QWidget* panel);
    void buildPreviewGroup(QWidget* panel);
    void buildPicturesGroup(QWidget* panel);
    void buildPersonalGroup(QWidget* panel);
    void buildFooter();
    void connectHandlers();

    void loadSetup();

    void showMicrPreview();
    void enableMarginForThreePerPage();
    void chooseSignature();
    void chooseLogo();
    void explainPicturePaths();
    void saveSetup();
    QWidget* fieldWidget(CheckSetupField field) const;
    void printAlignmentPage();
    void openHelp();

    AccountSession& session_;
    Report alignmentReport_;

    QLabel* titleLabel_ = nullptr;
    QLineEdit* bankNameEdit_ = nullptr;
    std::array<QLineEdit*, 3> bankInfoEdits_{};
    QLineEdit* transitCodeEdit_ = nullptr;
    QLineEdit* routingNumberEdit_ = nullptr;
    QLineEdit* bankAccountEdit_ = nullptr;
    QLineEdit* checkNumberPrefixEdit_ = nullptr;
    QLineEdit* checkNumberEdit_ = nullptr;
    QLineEdit* checkNumberSuffixEdit_ = nullptr;
    FloatSpinEdit* offsetLeftSpin_ = nullptr;
    FloatSpinEdit* offsetRightSpin_ = nullptr;
    FloatSpinEdit* offsetUpSpin_ = nullptr;
    FloatSpinEdit* offsetDownSpin_ = nullptr;
    QRadioButton* threePerPageButton_ = nullptr;
    QRadioButton* fourPerPageButton_ = nullptr;
    QButtonGroup* perPageGroup_ = nullptr;
    FloatSpinEdit* checkMarginSpin_ = nullptr;
    QCheckBox* blankStockCheckBox_ = nullptr;
    QLabel* micrPreviewLabel_ = nullptr;
    QLineEdit* signaturePathEdit_ = nullptr;
    QToolButton* signatureBrowseButton_ = nullptr;
    HintMark* signatureHintMark_ = nullptr;
    QLineEdit* logoPathEdit_ = nullptr;
    QToolButton* logoBrowseButton_ = nullptr;
    HintMark* logoHintMark_ = nullptr;
    std::array<QLineEdit*, 4> personalInfoEdits_{};
    QPushButton* updateButton_ = nullptr;
    QPushButton* alignmentButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;

    QString loadedCheckNumber_;   // the current check no as the row gave it
    bool loaded_ = false;
    bool centred_ = false;
};

} // namespace penvora
