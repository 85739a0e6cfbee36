#pragma once

#include <QByteArray>
#include <QDate>
#include <optional>

namespace penvora {

// The largest amount a check can carry: its words spell no more.
inline constexpr const char* kImportAmountLimit = "99999999.99";

// The import's amount test: a plain decimal, digits with at most one point
// that has digits on both sides ("100", "100.50", "1000.00", "0.5"), no
// larger than 99999999.99. Signs, "$", thousands commas, blanks and the
// empty text fail.
bool IsDigit(const QByteArray& text);

// A check-date field read as "MM/dd/yyyy": one or two digits of month and
// day, a four-digit year, blanks around the whole allowed. A two-digit year
// is the one in the hundred years from fifty before thisYear ("99" is 1999
// and "25" is 2025 in 2026), as the short date format always read it.
// Nothing when it is not a date.
std::optional<QDate> ImportDate(const QByteArray& text, int thisYear);

// A check-number field: a whole number of 1 to 18 digits, blanks around it
// allowed. Nothing otherwise.
std::optional<qint64> ImportCheckNo(const QByteArray& text);

} // namespace penvora
