/*
 * Answers each prompt from a queue the test fills and logs the prompt. Each method first appends a
 * labelled line to shown, then takes the front of its own queue. When that queue is empty it gives
 * the default answer: false or an empty string for questions, file dialogs and the print dialog,
 * and true for the browser. saveFile and openFile record the dialog setup and then call
 * saveFileName or openFileName. They therefore log and take answers from the same queues. Reports
 * go to the test's callbacks and are counted. scripted() hands back the prompts installed for the
 * run.
 */
#include "support/ScriptedPrompts.h"

#include <QPrinter>

#include "platform/AppError.h"

namespace penvora::test {

ScriptedPrompts& scripted()
{
    // The cast is unchecked, so it is valid only when the installed prompts object is a
    // ScriptedPrompts.
    return static_cast<ScriptedPrompts&>(prompts());
}

// Assigning a new object clears the logs, queues, callbacks, counters and printerFails together.
void ScriptedPrompts::reset()
{
    *this = ScriptedPrompts();
}

void ScriptedPrompts::showMessage(const QString& text)
{
    shown << QStringLiteral("message: ") + text;
    messages << text;
}

void ScriptedPrompts::showError(const QString& text)
{
    shown << QStringLiteral("error: ") + text;
    errors << text;
}

bool ScriptedPrompts::confirm(const QString& title, const QString& text)
{
    shown << QStringLiteral("confirm: ") + title + QStringLiteral(" | ") + text;
    if (confirmAnswers.empty())
        return false;
    bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

QString ScriptedPrompts::openFileName(const QString& caption, const QString&, const QString&)
{
    shown << QStringLiteral("open: ") + caption;
    if (openFileAnswers.empty())
        return {};
    QString answer = openFileAnswers.front();
    openFileAnswers.pop_front();
    return answer;
}

QString ScriptedPrompts::saveFileName(const QString& caption, const QString&, const QString&)
{
    shown << QStringLiteral("save: ") + caption;
    if (saveFileAnswers.empty())
        return {};
    QString answer = saveFileAnswers.front();
    saveFileAnswers.pop_front();
    return answer;
}

QString ScriptedPrompts::saveFile(const FileDialogSetup& setup)
{
    fileDialogs << setup;
    return saveFileName(setup.title, setup.folder, setup.filter);
}

QString ScriptedPrompts::openFile(const FileDialogSetup& setup)
{
    fileDialogs << setup;
    return openFileName(setup.title, setup.folder, setup.filter);
}

bool ScriptedPrompts::printDialog(QPrinter& printer)
{
    shown << QStringLiteral("print dialog");
    if (printDialogAnswers.empty())
        return false;
    bool answer = printDialogAnswers.front();
    printDialogAnswers.pop_front();
    // The printer is switched to a PDF file only when the dialog is accepted and a file answer is
    // queued. Otherwise it keeps its earlier settings.
    if (answer && !printFileAnswers.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFileAnswers.front());
        printFileAnswers.pop_front();
    }
    return answer;
}

void ScriptedPrompts::showReport(Report& report)
{
    shown << QStringLiteral("preview");
    ++reportsShown;
    if (onShowReport)
        onShowReport(report);
}

void ScriptedPrompts::printReport(Report& report, QPrinter& printer)
{
    shown << QStringLiteral("print");
    // The throw happens before the counter and the callback, so a failed print is neither counted
    // nor passed to onPrintReport.
    if (printerFails)
        throw AppError(QString::fromLatin1(kPrinterNotStarted));
    ++reportsPrinted;
    if (onPrintReport)
        onPrintReport(report, printer);
}

bool ScriptedPrompts::launchUrl(const QUrl& url)
{
    shown << QStringLiteral("url: ") + url.toString();
    openedUrls << url;
    // With no scripted answer the page counts as opened.
    if (browserAnswers.empty())
        return true;
    bool answer = browserAnswers.front();
    browserAnswers.pop_front();
    return answer;
}

} // namespace penvora::test
