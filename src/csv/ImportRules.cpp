#include "csv/ImportRules.h"

#include <cstring>

#include "entry/CheckEntry.h"

namespace penvora {

namespace {

bool isDigitByte(char c)
{
    return c >= '0' && c <= '9';
}

// Views, not copies: the import judges every field of every record.
QByteArrayView trimmedBlanks(QByteArrayView text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t'))
        --e;
    return text.sliced(b, e - b);
}

// Digits only, 1 to maxDigits of them; the value.
std::optional<qint64> digitsValue(QByteArrayView s, int maxDigits)
{
    if (s.isEmpty() || s.size() > maxDigits)
        return std::nullopt;
    qint64 v = 0;
    for (char c : s) {
        if (!isDigitByte(c))
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

} // namespace

bool isDigit(const QByteArray& text)
{
    // Digits on both sides of the point: the entry field reads "5." and ".5"
    // as amounts, a file's field does not.
    if (text.isEmpty() || text.front() == '.' || text.back() == '.')
        return false;
    // The rest is what a save from the entry window accepts.
    return amountForSave(QString::fromLatin1(text)).has_value();
}

std::optional<QDate> importDate(const QByteArray& text, int thisYear)
{
    const QByteArrayView s = trimmedBlanks(text);
    // Exactly three parts between two "/".
    const qsizetype first = s.indexOf('/');
    const qsizetype second = first < 0 ? -1 : s.indexOf('/', first + 1);
    if (second < 0 || s.indexOf('/', second + 1) >= 0)
        return std::nullopt;
    const QByteArrayView yearText = s.sliced(second + 1);
    const auto month = digitsValue(s.first(first), 2);
    const auto day = digitsValue(s.sliced(first + 1, second - first - 1), 2);
    const qsizetype yearDigits = yearText.size();
    const auto year = digitsValue(yearText, 4);
    if (!month || !day || !year || (yearDigits != 2 && yearDigits != 4))
        return std::nullopt;
    qint64 fullYear = *year;
    if (yearDigits == 2) {
        const qint64 first = thisYear - 50;
        fullYear += first - first % 100;
        if (fullYear < first)
            fullYear += 100;
    }
    const QDate d{int(fullYear), int(*month), int(*day)};
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<qint64> importCheckNo(const QByteArray& text)
{
    return digitsValue(trimmedBlanks(text), 18);
}

} // namespace penvora
