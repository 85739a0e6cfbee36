#pragma once

#include "platform/Prompts.h"

class QWidget;

namespace penvora {

// The prompts service of the running program: Qt's message boxes and
// dialogs, parented to the active window.
class QtPrompts : public Prompts {
public:
    void showMessage(const QString& text) override;
    void showError(const QString& text) override;
    bool confirm(const QString& title, const QString& text) override;
    QString openFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFile(const FileDialogSetup& setup) override;
    QString openFile(const FileDialogSetup& setup) override;
    bool printDialog(QPrinter& printer) override;
    void showReport(Report& report) override;        // in platform/ReportPreview.cpp
    void printReport(Report& report, QPrinter& printer) override;   // likewise
    bool launchUrl(const QUrl& url) override;

private:
    static QWidget* dialogParent();
};

} // namespace penvora
