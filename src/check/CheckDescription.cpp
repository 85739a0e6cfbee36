/*
 * Names a check in messages by its number and, when it has one, its payee, each shortened by
 * textExcerpt.
 */
#include "check/CheckDescription.h"

#include "platform/TextExcerpt.h"

namespace penvora {

QString describeCheck(const QString& checkNo, const QString& payee)
{
    return payee.isEmpty() ? QStringLiteral("Check %1").arg(textExcerpt(checkNo))
                           : QStringLiteral("Check %1 to %2").arg(textExcerpt(checkNo), textExcerpt(payee));
}

} // namespace penvora
