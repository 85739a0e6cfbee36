#pragma once

// Answers every question Yes and shows nothing, so a benchmark can press
// the main window's buttons.

#include "platform/Prompts.h"

namespace penvora::bench {

class BenchPrompts : public Prompts {
public:
    void showMessage(const QString&) override { ++messages; }
    void showError(const QString&) override { ++messages; }
    bool confirm(const QString&, const QString&) override { return true; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    bool printDialog(QPrinter&) override { return false; }
    void showReport(Report&) override {}
    void printReport(Report&, QPrinter&) override {}
    bool launchUrl(const QUrl&) override { return true; }

    int messages = 0;
};

} // namespace penvora::bench
