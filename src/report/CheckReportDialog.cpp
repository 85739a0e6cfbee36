#include "report/CheckReportDialog.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "widgets/DateEdit.h"
#include "platform/ErrorBoundary.h"
#include "widgets/FormMakers.h"
#include "platform/Prompts.h"
#include "entry/Categories.h"
#include "store/AccountSession.h"

namespace penvora {

// The report's rows for the grid: check number, date, payee, amount, memo.
class CheckReportModel : public QAbstractTableModel {
public:
    explicit CheckReportModel(QObject* parent) : QAbstractTableModel(parent) {}

    void setRows(const QList<CheckReportRow>* rows)
    {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !rows_ ? 0 : int(rows_->size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 5; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || !rows_ || index.row() >= rows_->size())
            return {};
        const CheckReportRow& r = (*rows_)[index.row()];
        if (role == Qt::TextAlignmentRole && index.column() == 1)
            return int(Qt::AlignCenter);
        if (role != Qt::DisplayRole)
            return {};
        switch (index.column()) {
        case 0: return r.checkNo.toString();
        case 1: return reportDateText(r.checkDate);
        case 2: return r.payee;
        case 3: return reportGridAmount(r.amount);
        default: return r.memo;
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Vertical)
            return QAbstractTableModel::headerData(section, orientation, role);
        if (role == Qt::TextAlignmentRole)
            return section == 2 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
        if (role != Qt::DisplayRole)
            return {};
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
    setFixedSize(732, 449);

    GroupBox1 = makeGroupBox(QStringLiteral("GroupBox1"), QStringLiteral("Selects"), QRect(8, 4, 716, 112), this);

    Label1 = makeLabel(QStringLiteral("Label1"), QStringLiteral("From"), QRect(12, 28, 40, 24), GroupBox1);
    DateEdit1 = makeControl<DateEdit>(QStringLiteral("DateEdit1"), QRect(56, 28, 130, 26), GroupBox1);
    labelFor(Label1, DateEdit1);
    Label2 = makeLabel(QStringLiteral("Label2"), QStringLiteral("To"), QRect(200, 28, 24, 24), GroupBox1);
    DateEdit2 = makeControl<DateEdit>(QStringLiteral("DateEdit2"), QRect(228, 28, 130, 26), GroupBox1);
    labelFor(Label2, DateEdit2);

    Label3 = makeLabel(QStringLiteral("Label3"), QStringLiteral("Search by payer"), QRect(12, 68, 110, 24),
                       GroupBox1);
    EditName = makeControl<QLineEdit>(QStringLiteral("EditName"), QRect(124, 68, 234, 26), GroupBox1);
    labelFor(Label3, EditName);
    Label4 = makeLabel(QStringLiteral("Label4"), QStringLiteral("Category"), QRect(376, 28, 64, 24), GroupBox1);
    ComboBox1 = makeControl<QComboBox>(QStringLiteral("ComboBox1"), QRect(444, 28, 160, 26), GroupBox1);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    labelFor(Label4, ComboBox1);

    btnDisplay = makeButton(QStringLiteral("btnDisplay"), QStringLiteral("Display"), QRect(620, 26, 84, 28),
                            GroupBox1);
    btnPrint = makeButton(QStringLiteral("btnPrint"), QStringLiteral("Print"), QRect(620, 66, 84, 28), GroupBox1);

    Panel1 = makeControl<QWidget>(QStringLiteral("Panel1"), QRect(0, 449 - 324, 732, 324), this);
    DBGrid1 = makeControl<QTableView>(QStringLiteral("DBGrid1"), QRect(0, 0, 732, 324), Panel1);
    DBGrid1->setAccessibleName(QStringLiteral("Checks"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->horizontalHeader()->setSectionsMovable(true);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    model_ = new CheckReportModel(this);
    DBGrid1->setModel(model_);

    connect(btnDisplay, &QPushButton::clicked, this, [this] { runGuarded([this] { btnDisplayClick(); }); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { runGuarded([this] { btnPrintClick(); }); });

    runGuarded([this] { FormCreate(); });
}

void CheckReportDialog::FormCreate()
{
    const QDateTime now = currentDateTime();
    DateEdit1->setDate(now.date().addMonths(-1));
    DateEdit2->setDate(now.date());
    CheckReportFilter f;
    f.from = DateEdit1->date();
    f.to = DateEdit2->date();
    f.categoryText = QStringLiteral("All");
    openQuery(f);
    const int widths[5] = {60, 100, 160, 90, 180};
    for (int c = 0; c < 5; ++c)
        DBGrid1->setColumnWidth(c, widths[c]);
}

void CheckReportDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!shown_) {
        shown_ = true;
        runGuarded([this] { FormShow(); });
    }
}

void CheckReportDialog::FormShow()
{
    ComboBox1->clear();
    ComboBox1->addItem(QStringLiteral("All"));
    for (const Category& c : categoryList(session_.currentAccountPath()))
        ComboBox1->addItem(c.name);
    ComboBox1->setCurrentIndex(0);
}

CheckReportFilter CheckReportDialog::filter() const
{
    CheckReportFilter f;
    f.from = DateEdit1->date();
    f.to = DateEdit2->date();
    f.payee = EditName->text();
    f.categoryText = ComboBox1->currentText();
    // A typed name that is no entry matches no check.
    f.categoryIndex = ComboBox1->findText(f.categoryText, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return f;
}

void CheckReportDialog::openQuery(const CheckReportFilter& f)
{
    model_->setRows(nullptr);
    rows_ = runCheckReport(session_.currentAccountPath(), f);
    model_->setRows(&rows_);
    const QString bad = reportBadDateMessage(rows_);
    if (!bad.isEmpty())
        prompts().showMessage(bad);
}

void CheckReportDialog::btnDisplayClick()
{
    openQuery(filter());
}

void CheckReportDialog::btnPrintClick()
{
    btnDisplayClick();
    buildCheckReport(frReport1, rows_, DateEdit1->text(), DateEdit2->text(), ComboBox1->currentText(),
                     pixelsPerInch_);
    prompts().showReport(frReport1);
}

} // namespace penvora
