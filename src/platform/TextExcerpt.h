#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// A text from a file or the user may be of any length (a stored value up to
// 128 MiB). A message quotes, and a view shows, only its beginning, so that
// no such text freezes a window or multiplies memory.

namespace penvora {

// How many characters of a text a message quotes: a payee of the length
// its column declares (100) is named whole.
inline constexpr qsizetype kQuotedChars = 100;

// How many characters of a text a view (a register cell, a list entry)
// shows: more than its widest column or field holds, and no more to lay
// out and paint.
inline constexpr qsizetype kShownChars = 1000;

// The text as it is when it has at most maxChars characters (UTF-16 units);
// else its first maxChars, never half of a pair, followed by "…".
QString textExcerpt(QStringView text, qsizetype maxChars = kQuotedChars);
// The same for a text held as UTF-8: only the bytes the excerpt needs are
// decoded.
QString textExcerpt(QByteArrayView utf8, qsizetype maxChars = kQuotedChars);

} // namespace penvora
