/*
 * Spells a check amount in words from its two-decimal text. The whole part is cut from the right
 * into groups of three digits, each spelled with its Thousand or million word, and the cents are
 * copied from the text after the point. Any value outside 0.01 to 99999999.99 raises AppError,
 * except "0.00".
 */
#include "check/AmountInWords.h"

#include "platform/AppError.h"
#include "platform/TextExcerpt.h"

namespace penvora {

namespace {

QString wordsBelowTen(int n)
{
    static const char* const words[] = {"",        "One",     "Two",       "Three",    "Four",
                                        "Five",    "Six",     "Seven",     "Eight",    "Nine",
                                        "Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                                        "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
    // Gives words for 0 to 19; 0 and any other number give the empty text, which the callers use
    // to drop a group.
    return n >= 0 && n <= 19 ? QString::fromLatin1(words[n]) : QString();
}

QString wordsBelowHundred(int n)
{
    static const char* const tens[] = {"", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
    if (n < 20)
        return wordsBelowTen(n);
    // For 20 to 99: 45 gives "Forty" then "-Five"; a multiple of ten gets no hyphen.
    QString w = QString::fromLatin1(tens[n / 10]);
    if (n % 10 != 0)
        w += QLatin1Char('-') + wordsBelowTen(n % 10);
    return w;
}

// One group of up to three digits; the lowest group (level 1) puts two blanks
// after "Hundred", the others one.
QString wordsOfGroup(const QString& group, int level)
{
    const int n = group.toInt();
    if (n <= 19)
        return wordsBelowTen(n);
    if (n <= 99)
        return wordsBelowHundred(n);
    QString w = wordsBelowTen(n / 100) + QStringLiteral(" Hundred");
    const int r = n % 100;
    const QString sep = level == 1 ? QStringLiteral("  ") : QStringLiteral(" ");
    // A remainder of 0 adds nothing: "300" gives "Three Hundred".
    if (r >= 1 && r <= 19)
        w += sep + wordsBelowTen(r);
    else if (r >= 20)
        w += sep + wordsBelowHundred(r);
    return w;
}

} // namespace

QString amountInWords(const QString& amountText)
{
    if (amountText == QLatin1String("0.00"))
        return QStringLiteral(" 00/100");

    bool ok = false;
    const double v = amountText.toDouble(&ok);
    if (!ok)
        throw ConversionError(QStringLiteral("\"%1\" is an invalid float").arg(textExcerpt(amountText)));
    if (v > kLargestAmount || v < 0.01)
        throw AppError(QStringLiteral("Out of range, must between 0.01 - 99999999.99"));

    const int dot = amountText.indexOf(QLatin1Char('.'));
    const QString afterDot = dot >= 0 ? amountText.mid(dot + 1) : QString();
    QString whole;
    QString cents;
    // A fractional amount keeps its whole and cents digits as written. A whole one is respelled
    // from its integer value, so "1234.00" gives whole "1234" and no cents, ending "and 00/100".
    // Below 1 there is no whole part, so "0.56" gives "56 /100".
    if (v >= 1 && v != static_cast<double>(static_cast<qint64>(v))) {
        whole = dot >= 0 ? amountText.left(dot) : amountText;
        cents = afterDot;
    } else if (v >= 1) {
        whole = QString::number(static_cast<qint64>(v));
    } else {
        cents = afterDot;
    }

    QString words;
    if (!whole.isEmpty()) {
        const int len = whole.size();
        words = wordsOfGroup(whole.right(3), 1);
        if (len > 3) {
            const int start = qMax(0, len - 6);
            // The thousands group is the up to three digits before the last three: for "1234"
            // start is 0 and the group is "1", giving "One Thousand Two Hundred  Thirty-Four". A
            // group of "000" spells empty and adds no Thousand.
            const QString t = wordsOfGroup(whole.mid(start, len - 3 - start), 2);
            if (!t.isEmpty())
                words = t + QStringLiteral(" Thousand ") + words;
        }
        if (len > 6)
            words = wordsOfGroup(whole.left(len - 6), 2) + QStringLiteral(" million ") + words;
    }

    if (!whole.isEmpty() && !cents.isEmpty())
        return words + QStringLiteral("  and ") + cents + QStringLiteral(" /100");
    if (!whole.isEmpty())
        return words + QStringLiteral("  and 00/100");
    return cents + QStringLiteral(" /100");
}

} // namespace penvora
