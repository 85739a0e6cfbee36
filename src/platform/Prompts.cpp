/*
 * Holds the one prompts service and the one clock the program uses, read through prompts(),
 * clock(), currentDateTime() and currentDate(), and gives Prompts default saveFile, openFile and
 * openUrl built on its dialog and browser calls. setPrompts must install a service before the
 * first prompts() call.
 */
#include "platform/Prompts.h"

#include <QDir>

namespace penvora {

namespace {

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

const SystemClock systemClock;
// Never null: setClock puts the system clock back for nullptr, so the readers below dereference it
// unchecked.
const Clock* currentClock = &systemClock;
Prompts* currentPrompts = nullptr;

} // namespace

Prompts& prompts()
{
    Q_ASSERT(currentPrompts);
    return *currentPrompts;
}

void setPrompts(Prompts* service)
{
    currentPrompts = service;
}

QString Prompts::saveFile(const FileDialogSetup& setup)
{
    // A relative proposed name is joined to the folder: folder "/data" and "checks.db" give
    // "/data/checks.db". An absolute name is used as it is, and an empty name gives the folder
    // alone.
    const QString start = setup.fileName.isEmpty() || QDir::isAbsolutePath(setup.fileName)
                              ? (setup.fileName.isEmpty() ? setup.folder : setup.fileName)
                              : setup.folder + QLatin1Char('/') + setup.fileName;
    return saveFileName(setup.title, start, setup.filter);
}

void Prompts::openUrl(const QUrl& url)
{
    if (!launchUrl(url))
        showMessage(QStringLiteral("No web browser could be opened to show this page. You can open its address "
                                   "yourself:\n\n")
                    + url.toString());
}

QString Prompts::openFile(const FileDialogSetup& setup)
{
    return openFileName(setup.title, setup.folder, setup.filter);
}

const Clock& clock()
{
    return *currentClock;
}

void setClock(const Clock* fixed)
{
    currentClock = fixed ? fixed : &systemClock;
}

QDateTime currentDateTime()
{
    return currentClock->now();
}

QDate currentDate()
{
    return currentClock->now().date();
}

} // namespace penvora
