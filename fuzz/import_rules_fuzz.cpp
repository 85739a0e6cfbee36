// The import's amount, date and check-number rules over any text: what they
// accept is a value a check can carry.

#include <cmath>
#include <cstdint>

#include "check/Amount.h"
#include "csv/ImportRules.h"
#include "store/CheckNumbers.h"

#include "FuzzCheck.h"

using namespace penvora;
using penvora::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));

    if (isValidImportAmount(text)) {
        const auto v = decimalValue(QByteArrayView(text));
        check(v && std::isfinite(*v) && *v >= 0 && *v <= 99999999.99);
        for (char c : text)
            check((c >= '0' && c <= '9') || c == '.');
    }

    if (const auto d = parseImportDate(text, 2026)) {
        check(d->isValid());
        // The same date written plainly reads back as itself.
        const QByteArray plain = d->toString(QStringLiteral("MM/dd/yyyy")).toLatin1();
        const auto again = parseImportDate(plain, 2026);
        check(again && *again == *d);
    }

    if (const auto n = parseImportCheckNo(text))
        check(*n >= 0 && *n <= kMaxCheckNo);
    return 0;
}
