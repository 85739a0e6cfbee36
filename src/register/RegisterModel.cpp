#include "register/RegisterModel.h"

#include <QPainter>
#include <QPixmap>

#include "store/AccountSession.h"
#include "check/AmountInWords.h"

namespace penvora {

QIcon sortArrow(bool up)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 60));
    const QPolygonF tri = up ? QPolygonF({QPointF(3, 11), QPointF(13, 11), QPointF(8, 4)})
                             : QPolygonF({QPointF(3, 5), QPointF(13, 5), QPointF(8, 12)});
    p.drawPolygon(tri);
    return QIcon(pm);
}

RegisterModel::RegisterModel(SqliteDataset& rows, CheckSelection& selection, SortState& sort, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows), selection_(selection), sort_(sort), up_(sortArrow(true)),
      down_(sortArrow(false))
{
    reload();
}

QString RegisterModel::fieldName(int column)
{
    static const char* const names[ColumnCount] = {"checked", "CheckNo", "Payee", "CheckID",
                                                   "CheckDate", "Amount", "Memo", "Note1"};
    return column >= 0 && column < ColumnCount ? QString::fromLatin1(names[column]) : QString();
}

int RegisterModel::columnWidth(int column)
{
    static const int widths[ColumnCount] = {50, 0, 60, 90, 90, 80, 90, 90};
    return column >= 0 && column < ColumnCount ? widths[column] : 0;
}

void RegisterModel::reload()
{
    beginResetModel();
    rowIdField_ = rows_.fieldIndex(QStringLiteral("RowID"));
    idField_ = rows_.fieldIndex(QStringLiteral("CheckID"));
    for (int c = 0; c < ColumnCount; ++c)
        fieldOf_[c] = rows_.fieldIndex(fieldName(c));
    // An amount that is no number shows as stored, so the check can be found.
    if (const int stored = rows_.fieldIndex(QStringLiteral("StoredAmount")); stored >= 0)
        fieldOf_[Amount] = stored;
    endResetModel();
}

void RegisterModel::selectionChanged()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, Select), index(rowCount() - 1, Select), {Qt::CheckStateRole});
}

void RegisterModel::headerChanged()
{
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
    return field < 0 ? QVariant() : rows_.value(row, field);
}

qint64 RegisterModel::checkId(int row) const
{
    return cell(row, idField_).toLongLong();
}

qint64 RegisterModel::rowId(int row) const
{
    return cell(row, rowIdField_).toLongLong();
}

QString RegisterModel::checkNo(int row) const
{
    return text(row, CheckNum);
}

QString RegisterModel::text(int row, int column) const
{
    const QVariant v = cell(row, fieldOf_[column]);
    if (v.isNull())
        return QString();
    switch (column) {
    case CheckDate: return checkDateDisplayText(v.toString());
    case Amount: return v.typeId() == QMetaType::QString ? v.toString() : formatAmount(v.toDouble());
    default: return v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15) : v.toString();
    }
}

QVariant RegisterModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int col = index.column();
    if (col == Select) {
        if (role == Qt::CheckStateRole)
            return selection_.isTicked(rowId(index.row())) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role == Qt::DisplayRole)
        return text(index.row(), col);
    if (role == Qt::TextAlignmentRole) {
        switch (col) {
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
    if (role == Qt::DecorationRole && !sort_.arrowField.isEmpty() && fieldName(section) == sort_.arrowField)
        return sort_.ascending() ? up_ : down_;
    return {};
}

Qt::ItemFlags RegisterModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == Select)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

} // namespace penvora
