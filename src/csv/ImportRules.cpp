#include "csv/ImportRules.h"

namespace penvora {

namespace {

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Views, not copies: the import judges every field of every record.
QByteArrayView trimmedBlanks(QByteArrayView text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return text.sliced(begin, end - begin);
}

// Digits only, 1 to maxDigits of them; the value. Read by hand from a view
// of the field, as the date's parts are found by hand below rather than
// split into copies: import_bench (1.50, goal 3) reads a date and a check
// number from each of its 100,000 records.
std::optional<qint64> digitsValue(QByteArrayView digits, int maxDigits)
{
    if (digits.isEmpty() || digits.size() > maxDigits)
        return std::nullopt;
    qint64 value = 0;
    for (char c : digits) {
        if (!isAsciiDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::optional<QDate> parseImportDate(const QByteArray& text, int thisYear)
{
    const QByteArrayView field = trimmedBlanks(text);
    // Exactly three parts between two "/".
    const qsizetype firstSlash = field.indexOf('/');
    const qsizetype secondSlash = firstSlash < 0 ? -1 : field.indexOf('/', firstSlash + 1);
    if (secondSlash < 0 || field.indexOf('/', secondSlash + 1) >= 0)
        return std::nullopt;
    const QByteArrayView yearText = field.sliced(secondSlash + 1);
    const auto month = digitsValue(field.first(firstSlash), 2);
    const auto day = digitsValue(field.sliced(firstSlash + 1, secondSlash - firstSlash - 1), 2);
    const qsizetype yearDigits = yearText.size();
    const auto year = digitsValue(yearText, 4);
    if (!month || !day || !year || (yearDigits != 2 && yearDigits != 4))
        return std::nullopt;
    qint64 fullYear = *year;
    if (yearDigits == 2) {
        const qint64 earliestYear = thisYear - 50;
        fullYear += earliestYear - earliestYear % 100;
        if (fullYear < earliestYear)
            fullYear += 100;
    }
    const QDate date{int(fullYear), int(*month), int(*day)};
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<qint64> parseImportCheckNo(const QByteArray& text)
{
    return digitsValue(trimmedBlanks(text), 18);
}

} // namespace penvora
