/*
 * Formats a value with two fixed decimals and turns a rounded negative zero into 0.00.
 */
#include "widgets/SpinText.h"

namespace penvora {

QString spinText(double value)
{
    QString text = QString::number(value, 'f', 2);
    if (text == QLatin1String("-0.00"))
        text = QStringLiteral("0.00");
    return text;
}

} // namespace penvora
