#pragma once

#include "platform/Prompts.h"

class QWidget;

namespace penvora {

// The prompts service of the running program: Qt's message boxes and
// dialogs, parented to the active window.
class QtPrompts : public Prompts {
public:
    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    bool Confirm(const QString& title, const QString& text) override;
    QString OpenFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString SaveFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString SaveFile(const FileDialogSetup& setup) override;
    QString OpenFile(const FileDialogSetup& setup) override;
    bool PrintDialog(QPrinter& printer) override;
    void ShowReport(TfrReport& report) override;        // in platform/ReportPreview.cpp
    void PrintReport(TfrReport& report, QPrinter& printer) override;   // likewise
    bool LaunchUrl(const QUrl& url) override;

private:
    static QWidget* parent();
};

} // namespace penvora
