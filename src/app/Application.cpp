#include "app/Application.h"

#include <QLocale>

namespace penvora {

void ConfigureApplication()
{
    // Dates, times and numbers are written one way whatever the system says:
    // "MM/dd/yyyy", "hh:mm:ss" and a decimal point.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

} // namespace penvora
