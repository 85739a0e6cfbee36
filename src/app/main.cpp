#include <QMainWindow>

#include "platform/ErrorBoundary.h"
#include "platform/QtPrompts.h"

int main(int argc, char** argv)
{
    penvora::PenvoraApplication app(argc, argv);
    app.setApplicationDisplayName(QStringLiteral("Penvora"));
    penvora::QtPrompts qtPrompts;
    penvora::setPrompts(&qtPrompts);
    QMainWindow w;
    w.show();
    return app.exec();
}
