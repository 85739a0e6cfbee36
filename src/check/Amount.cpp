#include "check/Amount.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/AppError.h"
#include "platform/TextExcerpt.h"
#include "platform/TextFormats.h"

namespace penvora {

namespace {

// What a check carries, counted in digits: 99999999.99.
constexpr qsizetype kWholeDigits = 8;
constexpr int kDecimals = 2;

// The text as bytes; nothing when it holds a character past ASCII, which no
// rule takes.
std::optional<QByteArray> asciiBytes(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() > 127)
            return std::nullopt;
    return text.toLatin1();
}

// The entry field's empty text and lone point, which stand for 0.
bool isBlankAmount(QStringView text)
{
    return text.isEmpty() || text == u".";
}

// A plain decimal split at its point; the empty text and a lone point are
// plain decimals without digits.
struct PlainDecimal {
    QByteArrayView whole;
    QByteArrayView decimals;
    bool hasDigits() const { return !whole.isEmpty() || !decimals.isEmpty(); }
};

// Digits with at most one point, nothing else.
std::optional<PlainDecimal> plainDecimal(QByteArrayView text)
{
    qsizetype point = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && point < 0)
            point = i;
        else if (c < '0' || c > '9')
            return std::nullopt;
    }
    if (point < 0)
        return PlainDecimal{text, {}};
    return PlainDecimal{text.first(point), text.sliced(point + 1)};
}

// The whole part's digits from its first that is not 0.
qsizetype significantDigits(QByteArrayView whole)
{
    qsizetype leadingZeros = 0;
    while (leadingZeros < whole.size() && whole[leadingZeros] == '0')
        ++leadingZeros;
    return whole.size() - leadingZeros;
}

// A check carries it: counted in digits, so no rounding can let more through.
bool fitsCheck(const PlainDecimal& amount)
{
    return amount.decimals.size() <= kDecimals && significantDigits(amount.whole) <= kWholeDigits;
}

// The field's number: 0 when blank, nothing when it is no plain decimal.
std::optional<double> fieldValue(const QString& text)
{
    return isBlankAmount(text) ? 0.0 : decimalValue(text);
}

// A plain decimal with at least one digit, blanks around it and a "-" before
// it allowed: no plus, grouping or exponent.
bool isSignedPlainDecimal(QStringView text)
{
    const std::optional<QByteArray> bytes = asciiBytes(text);
    if (!bytes)
        return false;
    QByteArrayView number = QByteArrayView(*bytes).trimmed();
    if (number.startsWith('-'))
        number = number.sliced(1);
    const std::optional<PlainDecimal> parts = plainDecimal(number);
    return parts && parts->hasDigits();
}

} // namespace

std::optional<double> decimalValue(QByteArrayView text)
{
    const std::optional<PlainDecimal> parts = plainDecimal(text);
    if (!parts || !parts->hasDigits())
        return std::nullopt;
    // from_chars reads any length exactly and never looks at the locale.
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    if (ec == std::errc::result_out_of_range)
        return significantDigits(parts->whole) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return v;
}

std::optional<double> decimalValue(QStringView text)
{
    const std::optional<QByteArray> bytes = asciiBytes(text);
    return bytes ? decimalValue(QByteArrayView(*bytes)) : std::nullopt;
}

QString formatAmount(double amount)
{
    return QString::asprintf("%.*f", kDecimals, amount);
}

AmountKey amountKeyFilter(const QString& text, int selStart, int selLength, QChar key)
{
    const int size = int(text.size());
    const int start = qBound(0, selStart, size);
    const int length = qBound(0, selLength, size - start);
    const AmountKey refused{false, text, start + length};

    QString after = text;
    int cursor = start;
    const char16_t code = key.unicode();
    if (code == 13) {
        return {true, text, start + length};
    } else if (code == 8 || code == 127) {
        if (length > 0)
            after.remove(start, length);
        else if (code == 8 && start > 0)
            after.remove(--cursor, 1);
        else if (code == 127 && start < size)
            after.remove(start, 1);
    } else if (code == u'.' || (code >= u'0' && code <= u'9')) {
        after.replace(start, length, key);
        cursor = start + 1;
    } else {
        return refused;
    }

    if (after.count(QLatin1Char('.')) > 1)
        return refused;
    // Above the limit only when the key makes it so (or larger still): a
    // pasted or stored amount past the limit can still be typed down.
    const std::optional<double> value = fieldValue(after);
    if (value && *value > kAmountTypingLimit) {
        const std::optional<double> before = fieldValue(text);
        if (!before || *value > *before || *before <= kAmountTypingLimit)
            return refused;
    }
    return {true, after, cursor};
}

double amountValue(const QString& text)
{
    // Only a plain decimal (of any length, read exactly): a number reader
    // would take "1,000" or "1e2" and make an amount nobody typed.
    const std::optional<double> value = fieldValue(text);
    if (!value || !std::isfinite(*value))
        throw ConversionError(QStringLiteral("\"%1\" is an invalid float").arg(textExcerpt(text)));
    return *value;
}

QString amountExitText(const QString& text)
{
    return formatAmount(amountValue(text));
}

std::optional<QString> amountForSave(const QString& text)
{
    if (isBlankAmount(text))
        return QStringLiteral("0.00");
    const std::optional<QByteArray> bytes = asciiBytes(text);
    const std::optional<PlainDecimal> parts = bytes ? plainDecimal(*bytes) : std::nullopt;
    if (!parts || !fitsCheck(*parts))
        return std::nullopt;
    return text;
}

bool isValidImportAmount(const QByteArray& text)
{
    // Digits on both sides of the point: the entry field reads "5." and ".5"
    // as amounts, a file's field does not.
    if (text.isEmpty() || text.front() == '.' || text.back() == '.')
        return false;
    // The rest is what a save accepts.
    const std::optional<PlainDecimal> parts = plainDecimal(text);
    return parts && fitsCheck(*parts);
}

QByteArray exportAmount(double amount)
{
    return floatText(amount).toLatin1();
}

StoredAmount readStoredAmount(const QVariant& stored)
{
    bool ok = false;
    double v = 0;
    if (stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Double) {
        v = stored.toDouble();
        ok = true;
    } else if (!stored.isNull()) {
        const QString text = stored.toString();
        // Qt's reader, not decimalValue: a value too small for a double is
        // no number here, where decimalValue reads it as 0.
        if (isSignedPlainDecimal(text))
            v = QLocale::c().toDouble(text.trimmed(), &ok);
    }
    if (!ok || !std::isfinite(v))
        return {std::nullopt, QStringLiteral("the amount \"%1\" is not a number").arg(textExcerpt(stored.toString()))};
    QString text = formatAmount(v);
    if (text == QLatin1String("-0.00"))
        text = QStringLiteral("0.00");
    else if (v < 0)
        return {std::nullopt, QStringLiteral("the amount %1 is negative").arg(text)};
    return {text, {}};
}

} // namespace penvora
