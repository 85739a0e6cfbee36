#include "support/TempFolder.h"

#include <QFile>

namespace penvora::test {

QString TempFolder::write(const QString& name, const QByteArray& content) const
{
    const QString p = file(name);
    QFile f(p);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
    return p;
}

} // namespace penvora::test
