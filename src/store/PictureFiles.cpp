/*
 * Tells whether a path names an existing regular file whose extension is .gif, .jpg or .png,
 * compared without case.
 */
#include "store/PictureFiles.h"

#include <QFileInfo>

namespace penvora {

bool isPictureFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    // The extension runs from the last dot, so "scan.old.PNG" gives ".png".
    const QString ext = name.mid(dot).toLower();
    return ext == QLatin1String(".gif") || ext == QLatin1String(".jpg") || ext == QLatin1String(".png");
}

} // namespace penvora
