#include "support/ScriptedPrompts.h"

#include "platform/DatabaseError.h"

namespace penvora::test {

ScriptedPrompts& scripted()
{
    return static_cast<ScriptedPrompts&>(prompts());
}

void ScriptedPrompts::reset()
{
    *this = ScriptedPrompts();
}

void ScriptedPrompts::ShowMessage(const QString& text)
{
    shown << QStringLiteral("message: ") + text;
    messages << text;
}

void ScriptedPrompts::ShowError(const QString& text)
{
    shown << QStringLiteral("error: ") + text;
    errors << text;
}

bool ScriptedPrompts::Confirm(const QString& title, const QString& text)
{
    shown << QStringLiteral("confirm: ") + title + QStringLiteral(" | ") + text;
    if (confirmAnswers.empty())
        return false;
    bool a = confirmAnswers.front();
    confirmAnswers.pop_front();
    return a;
}

QString ScriptedPrompts::OpenFileName(const QString& caption, const QString&, const QString&)
{
    shown << QStringLiteral("open: ") + caption;
    if (openFileAnswers.empty())
        return {};
    QString a = openFileAnswers.front();
    openFileAnswers.pop_front();
    return a;
}

QString ScriptedPrompts::SaveFileName(const QString& caption, const QString&, const QString&)
{
    shown << QStringLiteral("save: ") + caption;
    if (saveFileAnswers.empty())
        return {};
    QString a = saveFileAnswers.front();
    saveFileAnswers.pop_front();
    return a;
}

QString ScriptedPrompts::SaveFile(const FileDialogSetup& setup)
{
    fileDialogs << setup;
    return SaveFileName(setup.title, setup.folder, setup.filter);
}

QString ScriptedPrompts::OpenFile(const FileDialogSetup& setup)
{
    fileDialogs << setup;
    return OpenFileName(setup.title, setup.folder, setup.filter);
}

bool ScriptedPrompts::PrintDialog(QPrinter&)
{
    shown << QStringLiteral("print dialog");
    if (printDialogAnswers.empty())
        return false;
    bool a = printDialogAnswers.front();
    printDialogAnswers.pop_front();
    return a;
}

void ScriptedPrompts::ShowReport(TfrReport& report)
{
    shown << QStringLiteral("preview");
    ++reportsShown;
    if (onShowReport)
        onShowReport(report);
}

void ScriptedPrompts::PrintReport(TfrReport& report, QPrinter& printer)
{
    shown << QStringLiteral("print");
    if (printerFails)
        throw AppError(QString::fromLatin1(kPrinterNotStarted));
    ++reportsPrinted;
    if (onPrintReport)
        onPrintReport(report, printer);
}

bool ScriptedPrompts::LaunchUrl(const QUrl& url)
{
    shown << QStringLiteral("url: ") + url.toString();
    openedUrls << url;
    if (browserAnswers.empty())
        return true;
    bool a = browserAnswers.front();
    browserAnswers.pop_front();
    return a;
}

} // namespace penvora::test
