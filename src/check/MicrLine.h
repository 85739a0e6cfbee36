#pragma once

#include <QString>

// The texts of a check's MICR line, set in the MICR font: "A" stands for
// the transit symbol, "C" for the on-us symbol.

namespace penvora {

// "C", the check number padded to nine digits with zeros, "C ".
QString onUsMicrPart(const QString& checkNo);
// "A", routing number, "A", account number.
QString transitMicrPart(const QString& routeNo, const QString& accountNo);
// The MICR line: "A", routing number, "A ", account number, " ", prefix,
// check number and suffix.
QString micrLine(const QString& routeNo, const QString& accountNo, const QString& prefix, const QString& checkNo,
                 const QString& suffix);

} // namespace penvora
