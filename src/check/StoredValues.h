#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// Reading a stored check for the picture and the printout, where a value
// that no check can carry must be named, not shown as something else.

namespace penvora {

// How a message names a check: "Check 1001 to Jane Doe", or "Check 1001".
QString describeCheck(const QString& checkNo, const QString& payee);

// A stored amount as a check shows it (two decimals), or why it cannot be:
// a value that is not a number ('abc', '1,000', empty) or is negative.
struct StoredAmount {
    std::optional<QString> text;   // "1234.50"
    QString problem;               // 'the amount "abc" is not a number'
};
StoredAmount readStoredAmount(const QVariant& stored);

} // namespace penvora
