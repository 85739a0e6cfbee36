/*
 * Writes and reads files for tests. write returns the path even if the file could not be opened.
 * Reads and listings give empty results for anything they cannot reach.
 */
#include "support/TempFolder.h"

#include <QDir>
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

QStringList folderEntries(const QString& folder)
{
    // Sorted by name, with "." and ".." left out.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray fileBytes(const QString& path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

} // namespace penvora::test
