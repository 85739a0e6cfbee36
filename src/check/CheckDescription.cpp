#include "check/CheckDescription.h"

namespace penvora {

QString describeCheck(const QString& checkNo, const QString& payee)
{
    return payee.isEmpty() ? QStringLiteral("Check %1").arg(checkNo)
                           : QStringLiteral("Check %1 to %2").arg(checkNo, payee);
}

} // namespace penvora
