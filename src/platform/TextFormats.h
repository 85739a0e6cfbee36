#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The texts the program writes dates and numbers in, each named once: a date
// is shown one way everywhere, whatever the system's own settings say, the
// time a check was saved is stored one way, and a REAL reads as one text.

namespace penvora {

// A date as every window, printout and export shows it: "MM/dd/yyyy", two
// digits of month and day and four of the year ("03/07/2014").
inline QString shownDateFormat()
{
    return QStringLiteral("MM/dd/yyyy");
}

inline QString shownDate(const QDate& date)
{
    return date.toString(shownDateFormat());
}

// When a check was saved or imported, as its AddDate column stores it:
// "yyyy-MM-dd hh:mm:ss", the hours from 0 to 23 ("2014-03-07 14:05:09").
inline QString storedAddDate(const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// A check's date as its CheckDate column stores it, and as queries compare
// it: "yyyyMMdd" ("20140307"), which sorts as the dates do.
inline QString storedCheckDate(const QDate& date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

// The day in the name the program offers for a backup or an export:
// "yyyy-MM-dd" ("2014-03-07").
inline QString fileNameDate(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

// A REAL as its text reads: the shortest general form of up to 15
// significant digits, a point, no trailing zeros (0.36, 0, 1.5, 1e+20).
inline QString floatText(double value)
{
    return QString::number(value, 'g', 15);
}

} // namespace penvora
