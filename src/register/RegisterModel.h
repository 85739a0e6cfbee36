#pragma once

#include <QAbstractTableModel>
#include <QIcon>

#include "platform/SqliteDataset.h"
#include "register/Register.h"

namespace penvora {

// The register's eight columns over the rows the check dataset holds. The
// tick column shows the selection; nothing here writes to the file. A cell
// shows at most kShownChars characters of a stored text (textExcerpt), so
// that no text, however long, is laid out or painted whole; the rows keep
// it whole.
class RegisterModel : public QAbstractTableModel {
    Q_OBJECT
public:

    enum Column { Select, CheckNum, Payee, Serial, CheckDate, Amount, Memo, Note1, ColumnCount };

    RegisterModel(const SqliteDataset& rows, CheckSelection& selection, SortState& sort, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The check table's column a register column shows.
    static QString fieldName(int column);
    static int columnWidth(int column);   // 0: the view's default

    // The row's identity in the file: what every action selects it by.
    qint64 rowId(int row) const;
    qint64 checkId(int row) const;
    // The check number as the register shows it.
    QString checkNo(int row) const;

    // The dataset was requeried.
    void reload();
    // The ticks or the sort arrows changed.
    void selectionChanged();
    void headerChanged();

private:
    QVariant cell(int row, int field) const;
    QString text(int row, int column) const;

    const SqliteDataset& rows_;
    CheckSelection& selection_;
    SortState& sort_;

    int rowIdField_ = -1;
    int checkIdField_ = -1;
    int fieldOf_[ColumnCount] = {};   // the dataset's field each column shows
    QIcon upArrow_;
    QIcon downArrow_;
};

// The sort arrow of the register's titles, pointing up or down.
QIcon sortArrow(bool up);

} // namespace penvora
