#include "platform/TextExcerpt.h"

#include <algorithm>

namespace penvora {

QString textExcerpt(QStringView text, qsizetype maxChars)
{
    const qsizetype keep = std::max<qsizetype>(maxChars, 0);
    if (text.size() <= keep)
        return text.toString();
    qsizetype cut = keep;
    if (cut > 0 && text[cut - 1].isHighSurrogate() && text[cut].isLowSurrogate())
        --cut;
    return text.left(cut).toString() + QChar(0x2026);
}

QString textExcerpt(QByteArrayView utf8, qsizetype maxChars)
{
    // A character takes at most four bytes and gives at least one UTF-16
    // unit: this many bytes hold more than maxChars units whenever the whole
    // does, and a character cut at the end lies past the excerpt.
    const qsizetype keep = std::max<qsizetype>(maxChars, 0);
    const qsizetype bytes = (keep + 1) * 4;
    if (utf8.size() <= bytes)
        return textExcerpt(QStringView(QString::fromUtf8(utf8)), keep);
    const QString head = QString::fromUtf8(utf8.first(bytes));
    return textExcerpt(QStringView(head).first(keep + 1), keep);
}

} // namespace penvora
