#pragma once

#include <QByteArray>
#include <QDate>
#include <optional>

namespace penvora {

// The import's rules for the date and check-number fields; its amount rule
// lives with the other amount rules (check/Amount.h).

// A check-date field read as "MM/dd/yyyy": one or two digits of month and
// day, a four-digit year, blanks around the whole allowed. A two-digit year
// is the one in the hundred years from fifty before thisYear ("99" is 1999
// and "25" is 2025 in 2026), as the short date format always read it.
// Nothing when it is not a date.
std::optional<QDate> parseImportDate(const QByteArray& text, int thisYear);

// A check-number field: a whole number of 1 to 18 digits, blanks around it
// allowed. Nothing otherwise.
std::optional<qint64> parseImportCheckNo(const QByteArray& text);

} // namespace penvora
