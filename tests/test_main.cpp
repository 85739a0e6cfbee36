#include <QApplication>
#include <gtest/gtest.h>

#include "platform/MicrFont.h"
#include "support/ScriptedPrompts.h"
#include "widgets/AccessibleInterfaces.h"
#include "widgets/ReturnPressesButtons.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC 12's sanitizer runtime guesses the bounds of a shared library's
// thread-local block from a header glibc stopped writing in 2.25. When the
// block happens to start 16 bytes past a page boundary, LeakSanitizer takes
// two words of the heap for its start and size and crashes scanning them at
// exit (libjpeg's block, made when a printout holds a picture; where it lands
// follows the environment, so it struck one user and not another). Without
// the guess the block is still scanned: it is a heap block that glibc's table
// of thread blocks points to, so no leak goes unseen.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif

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
