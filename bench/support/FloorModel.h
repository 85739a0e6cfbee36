/*
 * A bare table model that reads its cells straight from a TypedRows it holds by reference, so the
 * rows must outlive the model and reset() must run again after they are re-read. reset() looks up
 * each of the register's eight column names once, and data() then picks each cell by its stored
 * SQLite type. likeTheRegister() sets a view's row height, hides its row titles and applies the
 * column widths.
 */
#pragma once

// The floor for showing the register: a bare table model over typed rows,
// the register's eight columns with the same texts (dates and amounts
// formatted the same way) and an unticked box in the first.

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>

#include "check/Amount.h"
#include "store/StoredDates.h"
#include "support/TypedRows.h"

namespace penvora::bench {

class FloorModel : public QAbstractTableModel {
public:
    explicit FloorModel(const TypedRows& rows) : rows_(rows) { reset(); }

    void reset()
    {
        beginResetModel();
        // The array order is the display order; columns_[c] keeps the query's own index for
        // display column c, so the query may return its columns in any order as long as each name
        // is present.
        static const char* const names[8] = {"checked", "CheckNo", "Payee", "CheckID",
                                             "CheckDate", "Amount", "Memo", "Note1"};
        for (int c = 0; c < 8; ++c)
            columns_[c] = rows_.column(names[c]);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_.rows(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 8; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const int c = index.column();
        // Column 0 never reads a stored value; it only answers the check-state role, always with
        // an unticked box.
        if (c == 0)
            return role == Qt::CheckStateRole ? QVariant(Qt::Unchecked) : QVariant();
        // Amount is right-aligned; check number, serial and date are centred; the rest are
        // left-aligned.
        if (role == Qt::TextAlignmentRole)
            return c == 5 ? int(Qt::AlignRight | Qt::AlignVCenter)
                          : (c == 1 || c == 3 || c == 4) ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        const int f = columns_[c];
        const int r = index.row();
        // The branch follows the stored type, not the column. For example, the float 12.5 in the
        // Amount column goes through formatAmount, while a float in any other column prints with
        // up to 15 significant digits.
        switch (rows_.type(r, f)) {
        case SQLITE_NULL: return QString();
        case SQLITE_INTEGER: return QString::number(rows_.at(r, f).i);
        case SQLITE_FLOAT: return c == 5 ? formatAmount(rows_.at(r, f).d) : QString::number(rows_.at(r, f).d, 'g', 15);
        // Text in the CheckDate column is reformatted for display; text in any other column is
        // shown as stored.
        default: return c == 4 ? checkDateDisplayText(rows_.text(r, f)) : rows_.text(r, f);
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const char* const titles[8] = {"Select", "Check Num", "Payee", "Serial Number",
                                              "Check Date", "Check Amount", "Memo", "Note1"};
        // Vertical headers, other roles and sections outside 0..7 fall through to the base class.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 8)
            return QString::fromLatin1(titles[section]);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.column() == 0 ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                                   : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

private:
    const TypedRows& rows_;
    int columns_[8] = {};
};

// A grid set up as the main window's register is: no row titles, rows 20
// pixels high, the register's column widths.
inline void likeTheRegister(QTableView& view)
{
    // A zero width leaves that column at the view's default width.
    static const int widths[8] = {50, 0, 60, 90, 90, 80, 90, 90};
    view.verticalHeader()->setDefaultSectionSize(20);
    view.verticalHeader()->setVisible(false);
    for (int c = 0; c < 8; ++c)
        if (widths[c] > 0)
            view.setColumnWidth(c, widths[c]);
}

} // namespace penvora::bench
