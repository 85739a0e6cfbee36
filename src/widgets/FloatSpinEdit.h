#pragma once

#include <QDoubleSpinBox>

namespace penvora {

// A float spin edit as the designers use it: a range, steps of 0.01, two
// decimals, the point as decimal separator. A value set by code is limited
// to the range, shown with two decimals and fires nothing; exactValue() then
// gives it unrounded, as the designers compute with it. edited() fires for
// the user's edits only, each time the text changes: typed, stepped by the
// arrow keys, Page Up and Down, the spin buttons or the wheel.
class FloatSpinEdit : public QDoubleSpinBox {
    Q_OBJECT
public:
    FloatSpinEdit(double min, double max, QWidget* parent = nullptr);

    void setExactValue(double value);
    double exactValue() const;
    // The text shown, as set or as typed.
    QString shownText() const;

    void stepBy(int steps) override;

signals:
    void edited();

private:
    void takeUserChange();

    double exact_ = 0;
    bool setByCode_ = true;
    bool settingText_ = false;
};

} // namespace penvora
