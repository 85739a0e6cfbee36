#include "app/Register.h"

#include "platform/Sqlite3Dataset.h"
#include "store/DataModule.h"
#include "store/RowIds.h"

namespace penvora {

void SortState::TitleClick(const QString& field)
{
    if (field == SortField) {
        SortOrder = SortOrder.toLower() == QLatin1String("desc") ? QStringLiteral("asc") : QStringLiteral("desc");
    } else {
        SortField = field;
        SortOrder = QStringLiteral("asc");
    }
    ArrowField = field;
}

QString SortState::OrderBy() const
{
    return QStringLiteral(" order by ") + CheckOrderClause(SortField, SortOrder);
}

QString RegisterSql(const SortState& sort)
{
    return QStringLiteral("select rowid as RowID, +Amount as StoredAmount, * from T104 where CheckDate>=?1")
           + sort.OrderBy();
}

QString FilterDateText(const QDate& from)
{
    return from.toString(QStringLiteral("yyyyMMdd"));
}

bool CheckSelection::Toggle(qint64 rowId, const QString& checkNo)
{
    if (IsTicked(rowId)) {
        Untick(rowId);
        return false;
    }
    Tick(rowId, checkNo);
    return true;
}

void CheckSelection::Tick(qint64 rowId, const QString& checkNo)
{
    if (IsTicked(rowId))
        return;
    const quint64 seq = next_++;
    seqOf_.insert(rowId, seq);
    entries_.emplace_hint(entries_.end(), seq, Entry{rowId, checkNo});
}

void CheckSelection::Untick(qint64 rowId)
{
    const auto it = seqOf_.constFind(rowId);
    if (it == seqOf_.constEnd())
        return;
    entries_.erase(it.value());
    seqOf_.erase(it);
}

void CheckSelection::Clear()
{
    entries_.clear();
    seqOf_.clear();
}

QList<qint64> CheckSelection::Ids() const
{
    QList<qint64> ids;
    ids.reserve(qsizetype(entries_.size()));
    for (const auto& [seq, e] : entries_)
        ids << e.rowId;
    return ids;
}

QString CheckSelection::CheckIDs() const
{
    QString text;
    for (const auto& [seq, e] : entries_) {
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += e.checkNo;
    }
    return text;
}

void DeleteChecks(const QString& accountPath, const QList<qint64>& rowIds)
{
    if (rowIds.isEmpty())
        return;
    SqliteConnection conn(accountPath, false);
    conn.exec(QStringLiteral("delete from T104 where ") + QLatin1String(kRowIdIn), {RowIdList(rowIds)});
}

} // namespace penvora
