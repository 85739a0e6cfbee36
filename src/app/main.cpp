#include "app/Application.h"
#include "app/MainFrm.h"
#include "platform/ErrorBoundary.h"
#include "platform/MicrFont.h"
#include "platform/QtPrompts.h"
#include "store/DataModule.h"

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
    // An account that cannot be opened ends the start with a message naming
    // its file; one that opens but cannot print is named once the window is up.
    QString accountProblem;
    if (!Guarded([&] { accountProblem = dataModule.DataModuleCreate(); }))
        return 1;

    TmainFrm window(dataModule);
    window.show();
    Guarded([&] { window.ShowEveryone(); });
    if (!accountProblem.isEmpty())
        prompts().ShowMessage(accountProblem);
    return app.exec();
}
