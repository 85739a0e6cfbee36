/*
 * Turns a stored check date, dashes dropped, into a QDate and into the shown date text.
 */
#include "store/StoredDates.h"

#include "platform/TextFormats.h"

namespace penvora {

QDate checkDateFromStored(const QString& stored)
{
    QString digits = stored;
    digits.remove(QLatin1Char('-'));
    if (digits.size() < 6)
        return {};
    bool yearOk = false, monthOk = false, dayOk = false;
    const int year = digits.left(4).toInt(&yearOk);
    const int month = digits.mid(4, 2).toInt(&monthOk);
    // The day is the last two digits, so "2024-03-15" becomes 20240315, read as 2024, 03 and 15;
    // parts out of range give an invalid date.
    const int day = digits.right(2).toInt(&dayOk);
    if (!yearOk || !monthOk || !dayOk)
        return {};
    return QDate(year, month, day);
}

QString checkDateDisplayText(const QString& stored)
{
    const QDate date = checkDateFromStored(stored);
    return date.isValid() ? shownDate(date) : QString();
}

} // namespace penvora
