/*
 * A dialog that filters the account's checks by date range, payee and category, shows the matching
 * rows in a read-only grid and passes them to buildCheckReport for a printout. The dialog owns the
 * row list; CheckReportModel only points at it, so every replacement of the list goes through a
 * model reset in runQuery. The constructor builds the controls and runs a last-month query
 * straight away, while the category list loads only on the first show. Display and Print both read
 * the current filter and run the query again; Print then lays out the report and shows it.
 */
#include "report/CheckReportDialog.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "entry/Categories.h"
#include "platform/ErrorBoundary.h"
#include "platform/Prompts.h"
#include "store/AccountSession.h"
#include "store/WriteGuard.h"
#include "widgets/DateEdit.h"
#include "widgets/FocusableHeaderView.h"
#include "widgets/FormMakers.h"

namespace penvora {

// The report's rows for the grid: check number, date, payee, amount, memo.
class CheckReportModel : public QAbstractTableModel {
public:
    explicit CheckReportModel(QObject* parent) : QAbstractTableModel(parent) {}

    // The list is not copied: the model reads through the pointer. The owner must keep the list
    // alive and call this again around any change to it. nullptr shows an empty grid.
    void setRows(const QList<CheckReportRow>* rows)
    {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A flat table: child indexes have no rows, and with no list there are no rows.
        return parent.isValid() || !rows_ ? 0 : int(rows_->size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 5; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Guards against a stale index past the end of the list.
        if (!index.isValid() || !rows_ || index.row() >= rows_->size())
            return {};
        const CheckReportRow& row = (*rows_)[index.row()];
        // Only the date column is centred; every other alignment request falls through to an empty
        // value below.
        if (role == Qt::TextAlignmentRole && index.column() == 1)
            return int(Qt::AlignCenter);
        if (role != Qt::DisplayRole)
            return {};
        switch (index.column()) {
        case 0: return row.checkNo.toString();
        // Stored dates that are not dates show as empty here; runQuery names them in one message.
        case 1: return reportDateText(row.checkDate);
        case 2: return row.payee;
        // The grid shows the plain two-decimal amount; the printout adds the dollar sign and
        // commas.
        case 3: return reportGridAmount(row.amount);
        default: return row.memo;
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Vertical)
            return QAbstractTableModel::headerData(section, orientation, role);
        // The payee title is left-aligned; the other titles are centred.
        if (role == Qt::TextAlignmentRole)
            return section == 2 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
        if (role != Qt::DisplayRole)
            return {};
        // section is 0 to 4 here, because columnCount gives five columns.
        static const char* const titles[5] = {"Check#", "Check Date", "Payee", "Amount", "Memo"};
        return QString::fromLatin1(titles[section]);
    }

private:
    const QList<CheckReportRow>* rows_ = nullptr;
};

CheckReportDialog::CheckReportDialog(AccountSession& session, int pixelsPerInch, QWidget* parent)
    : QDialog(parent), session_(session), pixelsPerInch_(pixelsPerInch)
{
    setObjectName(QStringLiteral("checkReportFrm"));
    setWindowTitle(QStringLiteral("Check Report "));
    // Fixed size, because the filter box and the grid panel are placed at absolute positions
    // within 732 by 449.
    setFixedSize(732, 449);

    buildFilters();
    buildChecksView();

    // Both buttons run their work through runGuarded, as does the first query below.
    connect(displayButton_, &QPushButton::clicked, this, [this] { runGuarded([this] { displayChecks(); }); });
    connect(printButton_, &QPushButton::clicked, this, [this] { runGuarded([this] { printChecks(); }); });

    // The first query runs while the dialog is being built, before it is shown and before the
    // category box is filled.
    runGuarded([this] { openLastMonth(); });
}

void CheckReportDialog::buildFilters()
{
    QGroupBox* box = makeGroupBox(QStringLiteral("GroupBox1"), QStringLiteral("Selects"), QRect(8, 4, 716, 112), this);

    QLabel* fromLabel = makeLabel(QStringLiteral("Label1"), QStringLiteral("From"), QRect(12, 28, 40, 24), box);
    fromDate_ = makeControl<DateEdit>(QStringLiteral("DateEdit1"), QRect(56, 28, 130, 26), box);
    labelFor(fromLabel, fromDate_);
    QLabel* toLabel = makeLabel(QStringLiteral("Label2"), QStringLiteral("To"), QRect(200, 28, 24, 24), box);
    toDate_ = makeControl<DateEdit>(QStringLiteral("DateEdit2"), QRect(228, 28, 130, 26), box);
    labelFor(toLabel, toDate_);

    QLabel* payeeLabel =
        makeLabel(QStringLiteral("Label3"), QStringLiteral("Search by payer"), QRect(12, 68, 110, 24), box);
    payeeEdit_ = makeControl<QLineEdit>(QStringLiteral("EditName"), QRect(124, 68, 234, 26), box);
    labelFor(payeeLabel, payeeEdit_);
    QLabel* categoryLabel =
        makeLabel(QStringLiteral("Label4"), QStringLiteral("Category"), QRect(376, 28, 64, 24), box);
    categoryCombo_ = makeControl<QComboBox>(QStringLiteral("ComboBox1"), QRect(444, 28, 160, 26), box);
    // Editable so that a name can be typed. NoInsert keeps a typed text out of the list, so
    // findText in currentFilter gives -1 for it.
    categoryCombo_->setEditable(true);
    categoryCombo_->setInsertPolicy(QComboBox::NoInsert);
    labelFor(categoryLabel, categoryCombo_);

    displayButton_ = makeButton(QStringLiteral("btnDisplay"), QStringLiteral("Display"), QRect(620, 26, 84, 28), box);
    printButton_ = makeButton(QStringLiteral("btnPrint"), QStringLiteral("Print"), QRect(620, 66, 84, 28), box);
}

void CheckReportDialog::buildChecksView()
{
    // The panel fills the lower 324 pixels: its top is the window height, 449, minus 324, which
    // leaves 125 for the filter box.
    auto* panel = makeControl<QWidget>(QStringLiteral("Panel1"), QRect(0, 449 - 324, 732, 324), this);
    checksView_ = makeControl<QTableView>(QStringLiteral("DBGrid1"), QRect(0, 0, 732, 324), panel);
    checksView_->setAccessibleName(QStringLiteral("Checks"));
    // Read-only, with whole rows selected.
    checksView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    checksView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the list; the arrows move within it.
    checksView_->setTabKeyNavigation(false);
    // Its titles take the keys too, so that columns move and resize without
    // a mouse; Tab reaches them before the rows.
    auto* titles = new FocusableHeaderView(Qt::Horizontal, checksView_);
    titles->setAccessibleName(QStringLiteral("Column titles"));
    checksView_->setHorizontalHeader(titles);
    titles->setSectionsClickable(true);
    titles->setHighlightSections(true);
    titles->setSectionsMovable(true);
    checksView_->verticalHeader()->setDefaultSectionSize(22);
    // The model is parented to the dialog and points at rows_, which lives as long as the dialog
    // does.
    model_ = new CheckReportModel(this);
    checksView_->setModel(model_);
    // Tab runs from Print to the column titles and then to the rows.
    setTabOrder(printButton_, titles);
    setTabOrder(titles, checksView_);
}

// The window opens on the last month's checks, before any click.
void CheckReportDialog::openLastMonth()
{
    const QDateTime now = currentDateTime();
    // One month back from today: from the same day of the previous month up to today.
    fromDate_->setDate(now.date().addMonths(-1));
    toDate_->setDate(now.date());
    CheckReportFilter lastMonth;
    // Read back from the edits, so the query uses the dates exactly as the edits hold them.
    lastMonth.from = fromDate_->date();
    lastMonth.to = toDate_->date();
    // With no payee text and "All", every check of the month matches. The category box is still
    // empty at this point, so the filter is built by hand rather than through currentFilter.
    lastMonth.categoryText = QStringLiteral("All");
    runQuery(lastMonth);
    // The widths are set once, after the first query has given the grid its five columns.
    const int widths[5] = {60, 100, 160, 90, 180};
    for (int column = 0; column < 5; ++column)
        checksView_->setColumnWidth(column, widths[column]);
}

void CheckReportDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!categoriesLoaded_) {
        // Marked before loading, so a load that fails is not tried again at the next show.
        categoriesLoaded_ = true;
        runGuarded([this] { loadCategories(); });
    }
}

// "All", then the account's categories: entry k is category k.
void CheckReportDialog::loadCategories()
{
    categoryCombo_->clear();
    categoryCombo_->addItem(QStringLiteral("All"));
    for (const Category& category : categoryList(session_.currentAccountPath()))
        categoryCombo_->addItem(category.name);
    // Index 0 is "All", so the box starts on every category.
    categoryCombo_->setCurrentIndex(0);
}

CheckReportFilter CheckReportDialog::currentFilter() const
{
    CheckReportFilter filter;
    filter.from = fromDate_->date();
    filter.to = toDate_->date();
    filter.payee = payeeEdit_->text();
    filter.categoryText = categoryCombo_->currentText();
    // A typed name that is no entry matches no check.
    filter.categoryIndex = categoryCombo_->findText(filter.categoryText, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return filter;
}

void CheckReportDialog::runQuery(const CheckReportFilter& filter)
{
    // The grid is emptied before rows_ is replaced, so it never reads the list while it is being
    // assigned. If runCheckReport throws, the model stays empty.
    model_->setRows(nullptr);
    rows_ = runCheckReport(session_.currentAccountPath(), filter);
    model_->setRows(&rows_);
    // Bad dates are reported after the grid is filled, in one message for all rows.
    const QString bad = reportBadDateMessage(rows_);
    if (!bad.isEmpty())
        prompts().showMessage(bad);
}

void CheckReportDialog::displayChecks()
{
    runQuery(currentFilter());
}

// Runs the query again with the filters as they stand, then shows the printout.
void CheckReportDialog::printChecks()
{
    // The printout uses the rows just read, so it matches the grid.
    displayChecks();
    // The dates and the category go in as the controls show them, not as the filter holds them.
    buildCheckReport(report_, rows_, fromDate_->text(), toDate_->text(), categoryCombo_->currentText(),
                     pixelsPerInch_);
    report_.printFileCheck = printFileCheckFor(session_);
    prompts().showReport(report_);
}

} // namespace penvora
