#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace penvora {

// The amount in words printed on a check, from the amount written with two
// decimals ("1234.56"): "One Thousand Two Hundred  Thirty-Four  and 56 /100".
// Raises AppError "Out of range, must between 0.01 - 99999999.99" outside
// that range ("0.00" gives " 00/100").
QString amountInWords(const QString& amountText);

// The amount as the check shows and stores it: two decimals, a point.
QString formatAmount(double amount);

// The value of a plain decimal: digits with at most one point and at least
// one digit ("12", "12.5", ".5", "5."), of any length, rounded correctly;
// infinity past the largest double. Nothing for any other text.
std::optional<double> decimalValue(QStringView text);
std::optional<double> decimalValue(QByteArrayView text);

} // namespace penvora
