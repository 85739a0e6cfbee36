#include <QApplication>
#include <gtest/gtest.h>

#include "platform/MicrFont.h"
#include "support/ScriptedPrompts.h"
#include "widgets/AccessibleInterfaces.h"
#include "widgets/ReturnPressesButtons.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    penvora::registerMicrFont();
    // The windows meet the keys and the screen reader as in the program.
    penvora::letReturnPressFocusedButtons();
    penvora::installAccessibleInterfaces();
    penvora::test::ScriptedPrompts prompts;
    penvora::setPrompts(&prompts);
    return RUN_ALL_TESTS();
}
