// The entry window's amount field: a start text and then keys, each with a
// selection, as a user might type them. From an amount the field could hold,
// no key leads to a text with two points, a character other than a digit or
// a point, or an amount above the typing limit; a refused key changes
// nothing; whatever a save accepts spells in words.

#include <cstdint>

#include "check/Amount.h"
#include "check/AmountInWords.h"
#include "platform/AppError.h"

#include "FuzzCheck.h"

using namespace penvora;
using penvora::fuzz::check;

namespace {

bool plainField(const QString& t)
{
    if (t.count(QLatin1Char('.')) > 1)
        return false;
    for (QChar c : t)
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('.'))
            return false;
    return true;
}

void checkSave(const QString& text)
{
    const auto saved = amountForSave(text);
    if (!saved)
        return;
    const double v = amountValue(*saved);
    check(v >= 0 && v <= 99999999.99);
    try {
        amountInWords(formatAmount(v));
    } catch (const AppError&) {
        check(false);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte is the start text's length; the rest after it are keys,
    // three bytes each: the key, selection start, selection length.
    if (size == 0)
        return 0;
    const size_t startLen = std::min<size_t>(data[0], size - 1);
    QString text = QString::fromLatin1(reinterpret_cast<const char*>(data + 1), qsizetype(startLen));
    checkSave(text);

    bool held = plainField(text) && amountValue(text.isEmpty() ? QStringLiteral("0") : text) <= kAmountTypingLimit;
    static const char16_t keys[] = {u'0', u'1', u'5', u'9', u'.', 8, 127, 13, u'a', u'-', u',', u' ', u'e', 0x0660};
    for (size_t i = 1 + startLen; i + 3 <= size; i += 3) {
        const QChar key = QChar(keys[data[i] % (sizeof keys / sizeof keys[0])]);
        const int selStart = int(data[i + 1] % 24) - 2;
        const int selLength = int(data[i + 2] % 24) - 2;
        const AmountKey r = amountKeyFilter(text, selStart, selLength, key);
        check(r.cursor >= 0 && r.cursor <= r.text.size());
        if (!r.accept) {
            check(r.text == text);
            continue;
        }
        if (held) {
            check(plainField(r.text));
            const QString t = r.text;
            const double v = t.isEmpty() || t == QLatin1String(".") ? 0 : amountValue(t);
            check(v <= kAmountTypingLimit);
        }
        text = r.text;
        checkSave(text);
    }
    return 0;
}
