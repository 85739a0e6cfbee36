#include "app/Application.h"

#include <QCoreApplication>
#include <QLocale>

#include "store/AccountFiles.h"
#include "store/DataModule.h"
#include "store/ProgramLock.h"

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

QString StartAccount(TDataModule1& dm, ProgramLock& lock)
{
    lock.Take(dm.ProgramFolder());
    // Only the lock's holder may judge a staged file as left over: no other
    // copy can be building one in this folder now.
    RemoveStagedLeftovers(dm.ProgramFolder());
    return dm.DataModuleCreate();
}

} // namespace penvora
