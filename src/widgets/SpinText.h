#pragma once

#include <QString>

namespace penvora {

// A float spin edit's range and the text it shows for a value.
struct SpinRange {
    double min = 0;
    double max = 0;
    double limit(double value) const { return value < min ? min : (value > max ? max : value); }
};

// Fixed point, two decimals, never "-0.00".
QString spinText(double value);

} // namespace penvora
