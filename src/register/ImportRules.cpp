/*
 * Parses the text fields of an imported check record, the amount, the date and the check number,
 * straight from raw bytes. Each test is strict and returns false or nothing rather than guess.
 * trimmedBlanks and digitsValue give the date and number parsers one shared, view-based rule for
 * blanks and digits.
 */
#include "register/ImportRules.h"

#include <cstring>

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
    // Callers pass at most 18, which keeps v inside qint64, because eighteen nines is below 9.2 ×
    // 10^18.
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

bool IsDigit(const QByteArray& text)
{
    if (text.isEmpty())
        return false;
    const QByteArrayView all(text);
    const qsizetype point = all.indexOf('.');
    const QByteArrayView whole = point < 0 ? all : all.first(point);
    const QByteArrayView cents = point < 0 ? QByteArrayView() : all.sliced(point + 1);
    if (whole.isEmpty() || (point >= 0 && cents.isEmpty()))
        return false;
    for (char c : whole)
        if (!isDigitByte(c))
            return false;
    for (char c : cents)
        if (!isDigitByte(c))
            return false;

    // Compared as text, so no rounding lets 99999999.991 through.
    qsizetype lead = 0;
    // Leading zeros are skipped but one digit always stays, so "000" reduces to "0" and "00012" to
    // "12" before the length test.
    while (lead < whole.size() - 1 && whole[lead] == '0')
        ++lead;
    const QByteArrayView w = whole.sliced(lead);
    if (w.size() > 8)
        return false;
    // At the limit only the first two cents digits may be non-zero: "99999999.990" passes and
    // "99999999.991" fails.
    if (w == "99999999") {
        for (qsizetype i = 2; i < cents.size(); ++i)
            if (cents[i] != '0')
                return false;
    }
    return true;
}

std::optional<QDate> ImportDate(const QByteArray& text, int thisYear)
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
    // Example with thisYear 2026: first is 1976, so "99" becomes 1999, while "25" first gives
    // 1925, which is below 1976, and so moves to 2025.
    if (yearDigits == 2) {
        const qint64 first = thisYear - 50;
        fullYear += first - first % 100;
        if (fullYear < first)
            fullYear += 100;
    }
    const QDate d{int(fullYear), int(*month), int(*day)};
    // QDate rejects month 0, day 0 and days past the end of the month, such as day 30 of month 2.
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<qint64> ImportCheckNo(const QByteArray& text)
{
    return digitsValue(trimmedBlanks(text), 18);
}

} // namespace penvora
