#include "app/Application.h"

#include <QCoreApplication>
#include <QLocale>

namespace penvora {

void ConfigureApplication()
{
    // The name message boxes carry as their title. Only a display name would
    // be added to window captions, and none is set.
    QCoreApplication::setApplicationName(QStringLiteral("Penvora"));
    // Dates, times and numbers are written one way whatever the system says:
    // "MM/dd/yyyy", "hh:mm:ss" and a decimal point.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

} // namespace penvora
