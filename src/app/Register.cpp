#include "app/Register.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>
#include <vector>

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
    // In row order, neighbouring rows make runs. A register ticked in full
    // is a few runs, each deleted as one range as fast as a plain DELETE;
    // scattered ticks go as one list, looked up row by row.
    QList<qint64> ids = rowIds;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::vector<std::pair<qint64, qint64>> runs;
    for (qint64 id : std::as_const(ids)) {
        if (!runs.empty() && runs.back().second == id - 1)
            runs.back().second = id;
        else
            runs.emplace_back(id, id);
    }
    SqliteConnection conn(accountPath, false);
    if (runs.size() * 8 > size_t(ids.size())) {
        conn.exec(QStringLiteral("delete from T104 where ") + QLatin1String(kRowIdIn), {RowIdList(ids)});
        return;
    }
    // All runs or none.
    conn.exec(QStringLiteral("BEGIN;"));
    try {
        {
            SqliteStatement st(conn.handle(), "delete from T104 where rowid between ?1 and ?2");
            for (const auto& [from, to] : runs) {
                sqlite3_bind_int64(st.stmt, 1, from);
                sqlite3_bind_int64(st.stmt, 2, to);
                if (sqlite3_step(st.stmt) != SQLITE_DONE)
                    conn.raise();
                sqlite3_reset(st.stmt);
            }
        }
        conn.exec(QStringLiteral("COMMIT;"));
    } catch (...) {
        sqlite3_exec(conn.handle(), "ROLLBACK;", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace penvora
