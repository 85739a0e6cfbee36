#pragma once

#include <QString>

namespace penvora {

// The text a float spin edit shows for a value: fixed point, two decimals,
// never "-0.00".
QString spinText(double value);

} // namespace penvora
