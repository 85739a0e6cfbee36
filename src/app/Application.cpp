#include "app/Application.h"

#include <QCoreApplication>
#include <QLocale>

#include "store/AccountFiles.h"
#include "store/AccountSession.h"
#include "store/ProgramLock.h"
#include "widgets/AccessibleInterfaces.h"
#include "widgets/ReturnPressesButtons.h"

namespace penvora {

void configureApplication()
{
    // The name message boxes carry as their title. Only a display name would
    // be added to window captions, and none is set.
    QCoreApplication::setApplicationName(QStringLiteral("Penvora"));
    // Dates, times and numbers are written one way whatever the system says:
    // "MM/dd/yyyy", "hh:mm:ss" and a decimal point.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Every window answers the keys and the screen reader the same way.
    letReturnPressFocusedButtons();
    installAccessibleInterfaces();
}

QString startAccount(AccountSession& session, ProgramLock& lock)
{
    lock.take(session.programFolder());
    // Only the lock's holder may judge a staged file as left over: no other
    // copy can be building one in this folder now.
    removeStagedLeftovers(session.programFolder());
    return session.openLastAccount();
}

} // namespace penvora
