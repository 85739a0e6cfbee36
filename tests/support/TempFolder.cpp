#include "support/TempFolder.h"

#include <QFile>

namespace penvora::test {

QString TempFolder::write(const QString& name, const QByteArray& content) const
{
    const QString path = file(name);
    QFile written(path);
    if (written.open(QIODevice::WriteOnly))
        written.write(content);
    return path;
}

} // namespace penvora::test
