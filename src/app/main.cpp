#include "app/Application.h"
#include "app/MainWindow.h"
#include "platform/ErrorBoundary.h"
#include "platform/MicrFont.h"
#include "platform/QtPrompts.h"
#include "store/AccountSession.h"
#include "store/ProgramLock.h"

int main(int argc, char** argv)
{
    using namespace penvora;

    PenvoraApplication app(argc, argv);
    configureApplication();

    QtPrompts dialogs;
    setPrompts(&dialogs);
    registerMicrFont();

    AccountSession session(QCoreApplication::applicationDirPath());
    // A second copy on the same folder, or an account that cannot be opened,
    // ends the start with a message naming the folder or the file; an account
    // that opens but cannot print is named once the window is up. The lock
    // lives until the program ends.
    ProgramLock lock;
    QString accountProblem;
    if (!runGuarded([&] { accountProblem = startAccount(session, lock); }))
        return 1;

    MainWindow window(session);
    window.show();
    runGuarded([&] { window.reloadAccount(); });
    if (!accountProblem.isEmpty())
        prompts().showMessage(accountProblem);
    return app.exec();
}
