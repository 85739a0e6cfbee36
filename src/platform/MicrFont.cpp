#include "platform/MicrFont.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

// The resources live in a static library: nothing else references their
// object file, so the linker would leave them out unless asked for by name.
static void initPenvoraResources()
{
    Q_INIT_RESOURCE(penvora);
}

namespace penvora {

bool registerMicrFont()
{
    if (QGuiApplication::instance() == nullptr)
        return false;
    // A second addApplicationFont would load the same file again under a new id.
    static const int fontId = [] {
        initPenvoraResources();
        return QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/micrcheck.ttf"));
    }();
    return fontId >= 0
        && QFontDatabase::applicationFontFamilies(fontId).contains(QStringLiteral("MICRCHECK"));
}

} // namespace penvora
