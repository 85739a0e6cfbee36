/*
 * A read-only table model that shows the check dataset as the register's eight columns. reload
 * maps each column to a dataset field by name, and data renders each cell from that field through
 * text, which reads the stored value in place. The tick column shows no text: its state comes from
 * CheckSelection, looked up by row identity, so a tick stays with its check when the rows are
 * sorted again. The header's arrow follows SortState. The model never polls these shared objects,
 * so the owner must call reload after a requery, selectionChanged after ticks change, and
 * headerChanged after the sort changes.
 */
#include "register/RegisterModel.h"

#include <QPainter>
#include <QPixmap>

#include "check/Amount.h"
#include "platform/TextExcerpt.h"
#include "platform/TextFormats.h"
#include "store/StoredDates.h"

namespace penvora {

// Draws a dark grey triangle on a transparent 16x16 pixmap. Pointing up, its base lies at y=11 and
// its apex at y=4; pointing down, its base lies at y=5 and its apex at y=12.
QIcon sortArrow(bool up)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 60, 60));
    const QPolygonF triangle = up ? QPolygonF({QPointF(3, 11), QPointF(13, 11), QPointF(8, 4)})
                                  : QPolygonF({QPointF(3, 5), QPointF(13, 5), QPointF(8, 12)});
    painter.drawPolygon(triangle);
    return QIcon(pixmap);
}

// The dataset, the selection and the sort are held by reference, so they must outlive the model.
// Both arrows are drawn once here, and reload resolves the fields before any view asks for them.
RegisterModel::RegisterModel(const SqliteDataset& rows, CheckSelection& selection, SortState& sort, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows), selection_(selection), sort_(sort), upArrow_(sortArrow(true)),
      downArrow_(sortArrow(false))
{
    reload();
}

QString RegisterModel::fieldName(int column)
{
    // The names follow the order of Column. A column outside the range gets an empty name, which
    // headerData never matches against a sort field, because it first requires arrowField to be
    // set.
    static const char* const names[ColumnCount] = {"checked", "CheckNo", "Payee", "CheckID",
                                                   "CheckDate", "Amount", "Memo", "Note1"};
    return column >= 0 && column < ColumnCount ? QString::fromLatin1(names[column]) : QString();
}

int RegisterModel::columnWidth(int column)
{
    // Check Num's 0 leaves that column at the view's default width.
    static const int widths[ColumnCount] = {50, 0, 60, 90, 90, 80, 90, 90};
    return column >= 0 && column < ColumnCount ? widths[column] : 0;
}

void RegisterModel::reload()
{
    // The field indexes are found again inside the reset, since a requery may change or reorder
    // the fields; views drop every cached row.
    beginResetModel();
    rowIdField_ = rows_.fieldIndex(QStringLiteral("RowID"));
    checkIdField_ = rows_.fieldIndex(QStringLiteral("CheckID"));
    // The amount as its number column reads it: a stored value that is no
    // number shows as empty (the load names its check).
    for (int column = 0; column < ColumnCount; ++column)
        fieldOf_[column] = rows_.fieldIndex(fieldName(column));
    endResetModel();
}

void RegisterModel::selectionChanged()
{
    // Repaints only the tick column, and only its check state. The guard avoids building an index
    // for row -1 when the register is empty.
    if (rowCount() > 0)
        emit dataChanged(index(0, Select), index(rowCount() - 1, Select), {Qt::CheckStateRole});
}

void RegisterModel::headerChanged()
{
    // The whole title range is refreshed, so the arrow can leave its old column and appear on the
    // new one.
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int RegisterModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !rows_.active() ? 0 : rows_.recordCount();
}

int RegisterModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RegisterModel::cell(int row, int field) const
{
    // A field the dataset lacks gives a null value, so rowId and checkId read it as 0.
    return field < 0 ? QVariant() : rows_.value(row, field);
}

qint64 RegisterModel::checkId(int row) const
{
    return cell(row, checkIdField_).toLongLong();
}

qint64 RegisterModel::rowId(int row) const
{
    return cell(row, rowIdField_).toLongLong();
}

QString RegisterModel::checkNo(int row) const
{
    // Goes through the same rendering as the cell, so the number matches what the user sees,
    // including its cut-off excerpt.
    return text(row, CheckNum);
}

QString RegisterModel::text(int row, int column) const
{
    const int field = fieldOf_[column];
    if (field < 0)
        return QString();
    // Read where it lies: a long text is never decoded whole to be shown.
    const SqliteDataset::CellView value = rows_.cellView(row, field);
    QString shown;
    switch (value.kind) {
    case SqliteDataset::CellView::Kind::Null: return QString();
    case SqliteDataset::CellView::Kind::Integer: shown = QString::number(value.integer); break;
    case SqliteDataset::CellView::Kind::Float:
        if (column == Amount)
            return formatAmount(value.real);
        shown = floatText(value.real);
        break;
    case SqliteDataset::CellView::Kind::Text:
        if (column != CheckDate)
            return textExcerpt(value.text, kShownChars);
        shown = QString::fromUtf8(value.text);
        break;
    }
    // A date stored as a number is first written as its digits; either way the date passes through
    // checkDateDisplayText. Every other text was already cut to kShownChars above.
    return column == CheckDate ? checkDateDisplayText(shown) : shown;
}

QVariant RegisterModel::data(const QModelIndex& index, int role) const
{
    // A row past the current count returns nothing rather than reading the dataset.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int column = index.column();
    if (column == Select) {
        if (role == Qt::CheckStateRole)
            return selection_.isTicked(rowId(index.row())) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role == Qt::DisplayRole)
        return text(index.row(), column);
    if (role == Qt::TextAlignmentRole) {
        switch (column) {
        case CheckNum:
        case Serial:
        case CheckDate: return int(Qt::AlignCenter);
        case Amount: return int(Qt::AlignRight | Qt::AlignVCenter);
        default: return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    return {};
}

QVariant RegisterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const titles[ColumnCount] = {"Select", "Check Num", "Payee", "Serial Number",
                                                    "Check Date", "Check Amount", "Memo", "Note1"};
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(titles[section]);
    // No arrow appears until a title click sets arrowField. Its direction comes from
    // SortState::ascending.
    if (role == Qt::DecorationRole && !sort_.arrowField.isEmpty() && fieldName(section) == sort_.arrowField)
        return sort_.ascending() ? upArrow_ : downArrow_;
    return {};
}

Qt::ItemFlags RegisterModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Only the tick column is checkable. The model has no setData, so a click's tick must reach
    // CheckSelection elsewhere and be repainted through selectionChanged.
    Qt::ItemFlags itemFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == Select)
        itemFlags |= Qt::ItemIsUserCheckable;
    return itemFlags;
}

} // namespace penvora
