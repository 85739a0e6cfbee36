/*
 * Collects the blank-check print options in a fixed-size dialog and turns them into a printout:
 * Print asks for a printer, checks the print file, builds pages of numbered blank checks into
 * report_ and sends them to that printer. Order Checks opens a web address. Both buttons run their
 * work through runGuarded. If page building throws after check numbers were taken, the error is
 * rethrown with those numbers named, so the user can void them.
 */
#include "print/BlankChecksDialog.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QUrl>

#include "platform/AppError.h"
#include "platform/ErrorBoundary.h"
#include "platform/Prompts.h"
#include "platform/Report.h"
#include "store/WebAddresses.h"
#include "store/WriteGuard.h"
#include "widgets/FormMakers.h"

namespace penvora {

// The widget pointers only exist after buildForm, so the connects must come after it. The radio is
// checked last, so its toggled signal already reaches enableMargin and the margin field starts
// enabled.
BlankChecksDialog::BlankChecksDialog(AccountSession& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setWindowTitle(QStringLiteral("Print Bulk Check"));
    // The size is fixed because buildForm places every widget at absolute coordinates inside this
    // 570 by 279 area.
    setFixedSize(570, 279);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildForm();
    connect(threePerPageRadio_, &QRadioButton::toggled, this, &BlankChecksDialog::enableMargin);
    connect(orderChecksButton_, &QPushButton::clicked, this, [this] { runGuarded([this] { orderChecks(); }); });
    connect(printButton_, &QPushButton::clicked, this, [this] { runGuarded([this] { printBlankChecks(); }); });
    threePerPageRadio_->setChecked(true);
}

void BlankChecksDialog::buildForm()
{
    auto* heading = new QLabel(QStringLiteral("You can print bulk blank check to take with you."), this);
    QFont headingFont(QStringLiteral("Times New Roman"));
    headingFont.setPixelSize(15);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->setGeometry(24, 16, 522, 24);

    auto* copiesCaption = new QLabel(QStringLiteral("Copies:"), this);
    copiesCaption->setGeometry(24, 64, 110, 24);
    copiesSpin_ = new QSpinBox(this);
    copiesSpin_->setRange(1, 100);
    copiesSpin_->setValue(1);
    copiesSpin_->setGeometry(140, 62, 80, 26);

    signatureBox_ = new QCheckBox(QStringLiteral("Including Signature."), this);
    signatureBox_->setChecked(true);
    signatureBox_->setGeometry(260, 62, 280, 26);

    auto* positionCaption = new QLabel(QStringLiteral("Check Position:"), this);
    positionCaption->setGeometry(24, 108, 110, 24);
    // Both radios share this dialog as parent, so Qt makes them mutually exclusive. The
    // constructor checks the three-per-page one.
    threePerPageRadio_ = new QRadioButton(QStringLiteral("3 Checks Per Page"), this);
    threePerPageRadio_->setGeometry(140, 106, 170, 26);
    fourPerPageRadio_ = new QRadioButton(QStringLiteral("4 Checks Per Page"), this);
    fourPerPageRadio_->setGeometry(320, 106, 170, 26);

    auto* marginCaption = new QLabel(QStringLiteral("Check Margin:"), this);
    marginCaption->setGeometry(24, 152, 110, 24);
    marginSpin_ = new QDoubleSpinBox(this);
    // The C locale keeps '.' as the decimal sign for the margin whatever the system locale is.
    marginSpin_->setLocale(QLocale::c());
    marginSpin_->setDecimals(2);
    marginSpin_->setRange(0.0, 10.0);
    marginSpin_->setSingleStep(0.01);
    marginSpin_->setValue(0.36);
    marginSpin_->setGeometry(140, 150, 80, 26);

    orderChecksButton_ = new QPushButton(QStringLiteral("Order Checks"), this);
    orderChecksButton_->setGeometry(24, 221, 160, 34);
    printButton_ = new QPushButton(QStringLiteral("Print Blank Check"), this);
    printButton_->setGeometry(386, 221, 160, 34);
    // Neither button is a default, so pressing Enter in a field neither prints nor opens the
    // browser.
    for (QPushButton* button : {orderChecksButton_, printButton_}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    labelFor(copiesCaption, copiesSpin_);
    labelFor(marginCaption, marginSpin_);
}

// Reads the widgets at the moment of the call. checksPerPage is 3 only when the three-per-page
// radio is checked, and 4 otherwise.
BlankCheckOptions BlankChecksDialog::options() const
{
    BlankCheckOptions chosen;
    chosen.copies = copiesSpin_->value();
    chosen.includeSignature = signatureBox_->isChecked();
    chosen.checksPerPage = threePerPageRadio_->isChecked() ? 3 : 4;
    chosen.margin = marginSpin_->value();
    return chosen;
}

void BlankChecksDialog::orderChecks()
{
    prompts().openUrl(QUrl(QString::fromLatin1(web::kOrderCheckPaper)));
}

void BlankChecksDialog::printBlankChecks()
{
    QPrinter printer(QPrinter::HighResolution);
    // Cancelling the printer dialog returns before the print-file check and before any check
    // number is taken.
    if (!prompts().printDialog(printer))
        return;
    // Before any number is taken: a refused file prints nothing.
    report_.printFileCheck = printFileCheckFor(session_);
    // A non-empty text stops the print with that message before buildBlankCheckPages runs, so no
    // check number is used.
    if (const QString problem = printFileProblem(report_, printer); !problem.isEmpty()) {
        prompts().showMessage(problem);
        return;
    }
    // Filled through the pointer as each number is taken, so the catch below still sees the
    // numbers a failing build used up.
    QList<qint64> taken;
    try {
        // Problems are items left out of the pages. They are shown, and printing still goes ahead
        // with the rest.
        const QStringList problems = buildBlankCheckPages(session_, options(), report_, &taken);
        if (!problems.isEmpty())
            prompts().showMessage(QStringLiteral("Some items could not be printed and were left out:\n\n")
                                  + problems.join(QLatin1Char('\n')));
        prompts().printReport(report_, printer);
    } catch (const std::exception& e) {
        // The numbers stay used; the user must know which checks to void.
        if (taken.isEmpty())
            throw;
        // For example, if the build fails on the third check, taken holds the numbers of that
        // check and the ones before it, and the new error carries them. With nothing taken, the
        // original exception goes up unchanged.
        throw AppError(errorText(e) + QStringLiteral("\n\nThe blank checks were not printed, but ")
                       + numbersUsedText(taken) + QStringLiteral(". Void them in your records."));
    }
}

// Connected to the three-per-page radio, so the margin can only be edited when three checks share
// a page.
void BlankChecksDialog::enableMargin(bool threePerPage)
{
    marginSpin_->setEnabled(threePerPage);
}

} // namespace penvora
