#pragma once

#include <QDoubleSpinBox>

namespace penvora {

// A number field with two decimals and a point for the decimal separator,
// whatever the user's locale. A value set by code is clamped to the range
// and fires nothing; Value() keeps it unrounded until the user changes the
// field, so a stored value is written back as it was.
class FloatSpinEdit : public QDoubleSpinBox {
public:
    explicit FloatSpinEdit(QWidget* parent = nullptr);

    double Value() const { return value_; }
    void SetValue(double v);
    // What the field shows, without anything the user has not confirmed.
    QString Text() const { return cleanText(); }

private:
    double value_ = 0;
};

} // namespace penvora
