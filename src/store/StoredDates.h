#pragma once

#include <QDate>
#include <QString>

// How a check's stored date reads: the register, the entry window, the
// printout, the report and the export all read it the same way.

namespace penvora {

// A stored CheckDate as the register, the check face, the report and the
// export show it: the shown date ("MM/dd/yyyy"), dashes ignored; empty
// text when the stored value is not a date.
QString checkDateDisplayText(const QString& stored);
// The date a stored CheckDate stands for (dashes ignored); invalid when it
// is not one.
QDate checkDateFromStored(const QString& stored);

} // namespace penvora
