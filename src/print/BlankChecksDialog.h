/*
 * Declares the blank-check print dialog. It holds the session it prints from and the report of its
 * last print. Accessors expose each widget and the options they currently give.
 */
#pragma once

#include <QDialog>

#include "platform/Report.h"
#include "print/BlankChecks.h"

class QCheckBox;
class QDoubleSpinBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace penvora {

class AccountSession;

// "Print Bulk Check": pages of numbered blank checks straight to a printer.
class BlankChecksDialog : public QDialog {
    Q_OBJECT
public:
    explicit BlankChecksDialog(AccountSession& session, QWidget* parent = nullptr);

    BlankCheckOptions options() const;

    QSpinBox* copiesSpin() const { return copiesSpin_; }
    QCheckBox* signatureBox() const { return signatureBox_; }
    QRadioButton* threePerPageRadio() const { return threePerPageRadio_; }
    QRadioButton* fourPerPageRadio() const { return fourPerPageRadio_; }
    QDoubleSpinBox* marginSpin() const { return marginSpin_; }
    QPushButton* orderChecksButton() const { return orderChecksButton_; }
    QPushButton* printButton() const { return printButton_; }
    // The pages of the last print.
    const Report& report() const { return report_; }

private:
    void buildForm();

    void orderChecks();
    void printBlankChecks();
    void enableMargin(bool threePerPage);

    // A reference, so the AccountSession passed in must outlive the dialog.
    AccountSession& session_;
    QSpinBox* copiesSpin_;
    QCheckBox* signatureBox_;
    QRadioButton* threePerPageRadio_;
    QRadioButton* fourPerPageRadio_;
    QDoubleSpinBox* marginSpin_;
    QPushButton* orderChecksButton_;
    QPushButton* printButton_;
    // Replaced by every print, and kept afterwards so report() can return the pages last built.
    Report report_;
};

} // namespace penvora
