#pragma once

#include <QDialog>

class QPushButton;

namespace penvora {

class AccountSession;
class DateEdit;

// Writes the checks of a date range to a CSV file the user names.
class ExportDialog : public QDialog {
    Q_OBJECT
public:
    explicit ExportDialog(AccountSession& session, QWidget* parent = nullptr);

    DateEdit* fromDate() const { return fromDate_; }
    DateEdit* toDate() const { return toDate_; }
    QPushButton* exportButton() const { return exportButton_; }
    QPushButton* closeButton() const { return closeButton_; }

private:
    void buildRangeBox();
    void presetRange();
    void exportChecks();

    AccountSession& session_;
    DateEdit* fromDate_;
    DateEdit* toDate_;
    QPushButton* exportButton_;
    QPushButton* closeButton_;
};

} // namespace penvora
