#pragma once

#include <QDialog>
#include <QList>

#include "platform/Report.h"
#include "report/CheckReport.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace penvora {

class CheckReportModel;
class DateEdit;
class AccountSession;

// Lists the checks of a date range, narrowed by payee and category, with a
// grand total, and prints the list.
class CheckReportDialog : public QDialog {
    Q_OBJECT
public:
    // pixelsPerInch: the screen scale the printout's inches are converted with.
    CheckReportDialog(AccountSession& session, int pixelsPerInch, QWidget* parent = nullptr);

    QGroupBox* GroupBox1;
    QLabel* Label1;
    DateEdit* DateEdit1;
    QLabel* Label2;
    DateEdit* DateEdit2;
    QLabel* Label3;
    QLineEdit* EditName;
    QLabel* Label4;
    QComboBox* ComboBox1;
    QPushButton* btnDisplay;
    QPushButton* btnPrint;
    QWidget* Panel1;
    QTableView* DBGrid1;

    // The rows the grid shows, the grand total last.
    const QList<CheckReportRow>& rows() const { return rows_; }
    // The pages of the last printout.
    Report frReport1;

    void btnDisplayClick();
    void btnPrintClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    CheckReportFilter filter() const;
    void openQuery(const CheckReportFilter& f);

    AccountSession& session_;
    int pixelsPerInch_;
    bool shown_ = false;
    QList<CheckReportRow> rows_;
    CheckReportModel* model_;
};

} // namespace penvora
