/*
 * Names a check for messages, and turns a stored amount into the two-decimal text a check shows or
 * into a message saying why it cannot be shown.
 */
#include "check/StoredValues.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "check/AmountInWords.h"

namespace penvora {

QString describeCheck(const QString& checkNo, const QString& payee)
{
    return payee.isEmpty() ? QStringLiteral("Check %1").arg(checkNo)
                           : QStringLiteral("Check %1 to %2").arg(checkNo, payee);
}

StoredAmount readStoredAmount(const QVariant& stored)
{
    bool ok = false;
    double v = 0;
    // Integer and floating values are taken as numbers directly. Any other non-null value is read
    // as text, and a null value stays not ok.
    if (stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Double) {
        v = stored.toDouble();
        ok = true;
    } else if (!stored.isNull()) {
        // Only a plain decimal: no sign but "-", no grouping, no exponent.
        static const QRegularExpression plain(QStringLiteral("^\\s*-?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
        const QString text = stored.toString();
        if (plain.match(text).hasMatch())
            v = QLocale::c().toDouble(text.trimmed(), &ok);
    }
    if (!ok || !std::isfinite(v))
        return {std::nullopt, QStringLiteral("the amount \"%1\" is not a number").arg(stored.toString())};
    QString text = formatAmount(v);
    // A negative whose text comes out as "-0.00" counts as zero. Any other negative value is
    // refused with its formatted text in the message.
    if (text == QLatin1String("-0.00"))
        text = QStringLiteral("0.00");
    else if (v < 0)
        return {std::nullopt, QStringLiteral("the amount %1 is negative").arg(text)};
    return {text, {}};
}

} // namespace penvora
