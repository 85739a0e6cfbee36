#pragma once

#include <QDialog>
#include <QList>

#include "platform/Report.h"
#include "report/CheckReport.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace penvora {

class AccountSession;
class CheckReportModel;
class DateEdit;

// Lists the checks of a date range, narrowed by payee and category, with a
// grand total, and prints the list.
class CheckReportDialog : public QDialog {
    Q_OBJECT
public:
    // pixelsPerInch: the screen scale the printout's inches are converted with.
    CheckReportDialog(AccountSession& session, int pixelsPerInch, QWidget* parent = nullptr);

    QLineEdit* payeeEdit() const { return payeeEdit_; }
    QComboBox* categoryCombo() const { return categoryCombo_; }
    QPushButton* displayButton() const { return displayButton_; }
    QPushButton* printButton() const { return printButton_; }
    QTableView* checksView() const { return checksView_; }

    // The rows the grid shows, the grand total last.
    const QList<CheckReportRow>& rows() const { return rows_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildFilters();
    void buildChecksView();
    void openLastMonth();
    void loadCategories();
    CheckReportFilter currentFilter() const;
    void runQuery(const CheckReportFilter& filter);
    void displayChecks();
    void printChecks();

    AccountSession& session_;
    int pixelsPerInch_;
    bool categoriesLoaded_ = false;
    QList<CheckReportRow> rows_;
    CheckReportModel* model_;
    // The pages of the last printout.
    Report report_;

    DateEdit* fromDate_;
    DateEdit* toDate_;
    QLineEdit* payeeEdit_;
    QComboBox* categoryCombo_;
    QPushButton* displayButton_;
    QPushButton* printButton_;
    QTableView* checksView_;
};

} // namespace penvora
