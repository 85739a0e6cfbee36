#include "widgets/FloatSpinEdit.h"

#include <QLineEdit>
#include <QLocale>

#include "platform/SpinRange.h"
#include "widgets/SpinText.h"

namespace penvora {

FloatSpinEdit::FloatSpinEdit(double min, double max, QWidget* parent) : QDoubleSpinBox(parent)
{
    setLocale(QLocale::c());
    setDecimals(2);
    setSingleStep(0.01);
    setRange(min, max);
    setExactValue(0);
    // Every change of the text the user types, as the text stands after it.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        if (!settingText_)
            takeUserChange();
    });
}

// The keys, the spin buttons and the wheel step here, and the spin box sets
// the new text with its field's signals blocked: the step is the user's
// change all the same.
void FloatSpinEdit::stepBy(int steps)
{
    const QString before = shownText();
    QDoubleSpinBox::stepBy(steps);
    if (shownText() != before)
        takeUserChange();
}

void FloatSpinEdit::takeUserChange()
{
    setByCode_ = false;
    emit edited();
}

void FloatSpinEdit::setExactValue(double value)
{
    exact_ = SpinRange{minimum(), maximum()}.limit(value);
    setByCode_ = true;
    QSignalBlocker block(this);
    settingText_ = true;
    setValue(exact_);
    // Two decimals always, whatever was typed before.
    lineEdit()->setText(spinText(exact_));
    settingText_ = false;
}

double FloatSpinEdit::exactValue() const
{
    return setByCode_ ? exact_ : value();
}

QString FloatSpinEdit::shownText() const
{
    return lineEdit()->text();
}

} // namespace penvora
