#pragma once

#include <QString>

namespace penvora {

// An existing file (not a folder) whose extension is .gif, .jpg or .png.
bool isPictureFile(const QString& path);

} // namespace penvora
