#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace penvora::test {

// A program folder of its own for one test.
class TempFolder {
public:
    TempFolder() { dir_.setAutoRemove(true); }
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }
    // Writes text into a file of the folder and returns its path.
    QString write(const QString& name, const QByteArray& content) const;

private:
    QTemporaryDir dir_;
};

// Every entry of a folder, hidden ones included, by name.
QStringList folderEntries(const QString& folder);
// A file's bytes; empty when it cannot be read.
QByteArray fileBytes(const QString& path);

} // namespace penvora::test
