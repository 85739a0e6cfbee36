#pragma once

#include <QString>

// The words spell an amount in the form the amount rules give it.
#include "check/Amount.h"

namespace penvora {

// The amount in words printed on a check, from the amount written with two
// decimals ("1234.56"): "One Thousand Two Hundred  Thirty-Four  and 56 /100".
// Raises AppError "Out of range, must between 0.01 - 99999999.99" outside
// that range ("0.00" gives " 00/100").
QString amountInWords(const QString& amountText);

} // namespace penvora
