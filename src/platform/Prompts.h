#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

class QPrinter;

namespace penvora {

class Report;

// Everything that asks the user something or shows something outside the
// program's own windows goes through here, so tests can script the answers
// and see what was shown.
class Prompts {
public:
    virtual ~Prompts() = default;

    // An information box with an OK button.
    virtual void showMessage(const QString& text) = 0;
    // The application's default error message for an action that failed.
    virtual void showError(const QString& text) = 0;
    // A Yes/No confirmation; true on Yes.
    virtual bool confirm(const QString& title, const QString& text) = 0;

    // File dialogs; an empty text means cancelled.
    virtual QString openFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString saveFileName(const QString& caption, const QString& dir, const QString& filter) = 0;

    // A file dialog set up the way a window prepares its own.
    struct FileDialogSetup {
        QString title;                  // empty: the platform's own title
        QString folder;                 // where it opens
        QString fileName;               // proposed name (or a whole path), empty for none
        QString filter;                 // "DB Format(*.db)"
        bool confirmOverwrite = true;   // the save dialog's own replace question
    };
    virtual QString saveFile(const FileDialogSetup& setup);
    virtual QString openFile(const FileDialogSetup& setup);

    // The print dialog for a printer; false when cancelled.
    virtual bool printDialog(QPrinter& printer) = 0;
    // The report preview (modal), from which the user may print.
    virtual void showReport(Report& report) = 0;
    // Prints a prepared report, one copy, on a printer the print dialog chose.
    // Raises AppError when it cannot: the caller knows what was used up.
    virtual void printReport(Report& report, QPrinter& printer) = 0;

    // Opens a web page in the browser. When no browser opens, says so and
    // shows the address, so the user can open it another way.
    void openUrl(const QUrl& url);
    // Hands a web page to the browser; false when none could be opened.
    virtual bool launchUrl(const QUrl& url) = 0;
};

// What printReport raises, and the preview shows, when the printer does not
// start.
inline constexpr const char* kPrinterNotStarted = "The printer could not be started.";

// The service in use; the program installs the Qt one at start-up, tests a
// scripted one.
Prompts& prompts();
void setPrompts(Prompts* service);

// "Today" and "now", given to the code so tests can fix them.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

const Clock& clock();
void setClock(const Clock* fixed);   // nullptr restores the system clock
QDateTime currentDateTime();
QDate currentDate();

} // namespace penvora
