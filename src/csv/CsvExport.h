#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

namespace penvora {

// One field of a check line: every double quote doubled, then the whole
// enclosed in double quotes when it holds a comma, a double quote, CR or LF.
QByteArray csvQuoteField(const QByteArray& text);

// A stored CheckDate as the file writes it: "MM/dd/yyyy" (dashes ignored);
// empty stays empty; nothing when it is not a date.
std::optional<QByteArray> exportCheckDate(const QByteArray& stored);
// A stored AddDate: "MM/dd/yyyy" and the time after it ("06/19/2014
// 14:05:09"); empty stays empty; nothing when its date part is not a date.
std::optional<QByteArray> exportAddDate(const QByteArray& stored);

// The export file of the checks dated from..to (both whole days), byte for
// byte: the header, then one line per check, each ending in LF. A check
// whose stored date is not a date stops the export with an AppError naming
// it.
QByteArray buildExportCsv(const QString& accountPath, const QDate& from, const QDate& to);

// Writes the bytes through a temporary file renamed into place, so a failed
// write leaves any earlier file as it was. Raises AppError naming the file
// and the cause the system gives ("No space left on device").
void writeExportFile(const QString& fileName, const QByteArray& bytes);

// "Penvora" + the day as yyyy-mm-dd + ".csv".
QString exportFileName(const QDate& today);

} // namespace penvora
