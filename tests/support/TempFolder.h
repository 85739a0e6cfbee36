#pragma once

#include <QString>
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

} // namespace penvora::test
