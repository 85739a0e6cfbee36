#pragma once

#include <QByteArray>
#include <QDate>
#include <optional>

namespace penvora {

// The import's amount test: what a save from the check entry window accepts
// (a plain decimal with at most two decimals, up to 99999999.99), with
// digits on both sides of any point ("100", "100.50", "1000.00", "0.5").
// Signs, "$", thousands commas, blanks, a third decimal and the empty text
// fail.
bool isValidImportAmount(const QByteArray& text);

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
