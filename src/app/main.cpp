#include "app/Application.h"
#include "app/MainFrm.h"
#include "platform/ErrorBoundary.h"
#include "platform/MicrFont.h"
#include "platform/QtPrompts.h"
#include "store/DataModule.h"
#include "store/ProgramLock.h"

int main(int argc, char** argv)
{
    using namespace penvora;

    PenvoraApplication app(argc, argv);
    ConfigureApplication();

    QtPrompts qtPrompts;
    setPrompts(&qtPrompts);
    RegisterMicrFont();

    TDataModule1 dataModule(QCoreApplication::applicationDirPath());
    SetDataModule1(&dataModule);
    // A second copy on the same folder, or an account that cannot be opened,
    // ends the start with a message naming the folder or the file; an account
    // that opens but cannot print is named once the window is up. The lock
    // lives until the program ends.
    ProgramLock lock;
    QString accountProblem;
    if (!Guarded([&] { accountProblem = StartAccount(dataModule, lock); }))
        return 1;

    TmainFrm window(dataModule);
    window.show();
    Guarded([&] { window.ShowEveryone(); });
    if (!accountProblem.isEmpty())
        prompts().ShowMessage(accountProblem);
    return app.exec();
}
