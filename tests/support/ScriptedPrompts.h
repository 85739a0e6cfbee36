#pragma once

#include <QStringList>
#include <deque>
#include <functional>

#include "platform/Prompts.h"

namespace penvora::test {

// Answers every prompt from a script and records what was shown. Every test
// that expects a prompt says so; unexpected questions answer No / cancel.
class ScriptedPrompts : public Prompts {
public:
    // What was shown, in order: "message: ...", "error: ...", "confirm: title | text", ...
    QStringList shown;
    QStringList messages;   // showMessage texts only
    QStringList errors;     // showError texts only

    std::deque<bool> confirmAnswers;
    std::deque<QString> openFileAnswers;
    std::deque<QString> saveFileAnswers;
    std::deque<bool> printDialogAnswers;
    // The PDF file each accepted print dialog prints to, as "Print to File"
    // sets it; once the script runs out the printer is left as it was.
    std::deque<QString> printFileAnswers;
    QList<QUrl> openedUrls;   // every page handed to the browser
    // Whether a browser opens, page by page; it does once the script runs out.
    std::deque<bool> browserAnswers;
    // Every file dialog set up through saveFile / openFile, in order; they
    // answer from saveFileAnswers / openFileAnswers.
    QList<FileDialogSetup> fileDialogs;

    // Called with the report instead of a preview or a printer.
    std::function<void(Report&)> onShowReport;
    std::function<void(Report&, QPrinter&)> onPrintReport;
    // The printer does not start: printReport raises as the Qt one does.
    bool printerFails = false;
    int reportsShown = 0;
    int reportsPrinted = 0;

    void reset();

    void showMessage(const QString& text) override;
    void showError(const QString& text) override;
    bool confirm(const QString& title, const QString& text) override;
    QString openFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFile(const FileDialogSetup& setup) override;
    QString openFile(const FileDialogSetup& setup) override;
    bool printDialog(QPrinter& printer) override;
    void showReport(Report& report) override;
    void printReport(Report& report, QPrinter& printer) override;
    bool launchUrl(const QUrl& url) override;
};

// The prompts installed for the test run.
ScriptedPrompts& scripted();

} // namespace penvora::test
