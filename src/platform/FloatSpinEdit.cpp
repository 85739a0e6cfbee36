/*
 * Sets up a two-decimal, C-locale spin box that keeps its own unrounded value, updated by user
 * edits and by SetValue.
 */
#include "platform/FloatSpinEdit.h"

#include <QLocale>
#include <QSignalBlocker>
#include <algorithm>

namespace penvora {

FloatSpinEdit::FloatSpinEdit(QWidget* parent) : QDoubleSpinBox(parent)
{
    setLocale(QLocale::c());
    setDecimals(2);
    setSingleStep(0.01);
    setRange(0, 100);
    setKeyboardTracking(true);
    connect(this, &QDoubleSpinBox::valueChanged, this, [this](double v) { value_ = v; });
}

void FloatSpinEdit::SetValue(double v)
{
    value_ = std::clamp(v, minimum(), maximum());
    // With signals blocked, valueChanged cannot overwrite value_ with the rounded value.
    const QSignalBlocker block(this);
    setValue(value_);
}

} // namespace penvora
