/*
 * Builds the MICR line texts by joining the symbol letters "A" and "C" with the account's numbers.
 * The functions only concatenate and check no digits or lengths.
 */
#include "check/MicrLine.h"

namespace penvora {

QString onUsMicrPart(const QString& checkNo)
{
    QString padded = checkNo;
    // A number of nine or more characters is kept whole. "1001" becomes "000001001".
    while (padded.size() < 9)
        padded.prepend(QLatin1Char('0'));
    return QStringLiteral("C") + padded + QStringLiteral("C ");
}

QString transitMicrPart(const QString& routeNo, const QString& accountNo)
{
    return QStringLiteral("A") + routeNo + QStringLiteral("A") + accountNo;
}

QString micrLine(const QString& routeNo, const QString& accountNo, const QString& prefix, const QString& checkNo,
                 const QString& suffix)
{
    return QStringLiteral("A") + routeNo + QStringLiteral("A ") + accountNo + QLatin1Char(' ') + prefix + checkNo
           + suffix;
}

} // namespace penvora
