#pragma once

// Answers every question Yes and shows nothing, so a benchmark can press
// the main window's buttons.

#include "platform/Prompts.h"

namespace penvora::bench {

class BenchPrompts : public Prompts {
public:
    void ShowMessage(const QString&) override { ++messages; }
    void ShowError(const QString&) override { ++messages; }
    bool Confirm(const QString&, const QString&) override { return true; }
    QString OpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    bool PrintDialog(QPrinter&) override { return false; }
    void ShowReport(TfrReport&) override {}
    void PrintReport(TfrReport&, QPrinter&) override {}
    bool LaunchUrl(const QUrl&) override { return true; }

    int messages = 0;
};

} // namespace penvora::bench
