#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLocale>
#include <QTimer>

#include "app/Application.h"
#include "platform/ErrorBoundary.h"
#include "platform/DatabaseError.h"
#include "support/ScriptedPrompts.h"

using namespace penvora;

TEST(Application, TitleBarsShowEachWindowsOwnCaption)
{
    const QLocale before;
    const QString name = QCoreApplication::applicationName();
    ConfigureApplication();
    // With no display name set, the platform adds nothing to a caption;
    // message boxes are still titled with the program's name.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Penvora"));
    QCoreApplication::setApplicationName(name);
    EXPECT_EQ(QLocale().toString(QDate(2014, 3, 7), QStringLiteral("MM/dd/yyyy")), QStringLiteral("03/07/2014"));
    QLocale::setDefault(before);
}

TEST(RunLater, ReturnsAtOnceAndRunsTheActionFromTheEventLoopInsideTheBoundary)
{
    test::scripted().reset();
    QObject context;
    int runs = 0;
    RunLater(&context, [&] { ++runs; });
    RunLater(&context, [] { throw AppError(QStringLiteral("no such table: T100")); });
    EXPECT_EQ(runs, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(test::scripted().errors, QStringList{QStringLiteral("no such table: T100")});
    // Nothing runs once its context is gone.
    {
        QObject gone;
        RunLater(&gone, [&] { ++runs; });
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}
