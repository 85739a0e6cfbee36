#pragma once

#include <QString>

// Naming a stored check in a message, where a value that no check can carry
// must be named, not shown as something else. How a stored amount is read
// lives with the other amount rules (check/Amount.h).

namespace penvora {

// How a message names a check: "Check 1001 to Jane Doe", or "Check 1001";
// a long payee by its beginning (textExcerpt).
QString describeCheck(const QString& checkNo, const QString& payee);

} // namespace penvora
