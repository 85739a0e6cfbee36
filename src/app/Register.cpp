/*
 * Holds the register's rules: the sort state that column-title clicks toggle and the register
 * query's order clause built from it, the filter date as text, the selection of ticked checks kept
 * in tick order, and the deleting of checks. DeleteTickedChecks opens the account file, takes a
 * write transaction, reads the ticked rows again and deletes only those still equal in every shown
 * column to what the register showed. It names the rest in one message. Both delete functions hand
 * the actual deleting to deleteRows inside their own open transaction.
 */
#include "app/Register.h"

#include <sqlite3.h>

#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/DatabaseError.h"
#include "platform/Sqlite3Dataset.h"
#include "platform/WriteTransaction.h"
#include "store/DataModule.h"
#include "store/RowIds.h"

namespace penvora {

void SortState::TitleClick(const QString& field)
{
    // Clicking the sorted column again flips its order: "desc" in any case becomes "asc", and
    // anything else, "asc" or empty, becomes "desc". Any other column starts ascending.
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
    // The row identity comes out as RowID, which the selection and the delete use to find rows.
    // DeleteTickedChecks reads with the same column list, so its fields match the register's by
    // name.
    return QStringLiteral("select rowid as RowID, +Amount as StoredAmount, * from T104 where CheckDate>=?1")
           + sort.OrderBy();
}

QString FilterDateText(const QDate& from)
{
    // Year, month and day with zero padding, so the text sorts in the same order as the dates.
    return from.toString(QStringLiteral("yyyyMMdd"));
}

// Returns the new state: true when the row is now ticked.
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
    // Each tick takes the next, larger sequence number, so entries_ stays in tick order and the
    // hint at the end is always right. seqOf_ maps the row to its sequence number so Untick can
    // find the entry.
    const quint64 seq = next_++;
    seqOf_.insert(rowId, seq);
    entries_.emplace_hint(entries_.end(), seq, Entry{rowId, checkNo});
}

void CheckSelection::Untick(qint64 rowId)
{
    const auto it = seqOf_.constFind(rowId);
    if (it == seqOf_.constEnd())
        return;
    // Both maps are erased together so they always hold the same rows.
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
    // Gives tick order, not row order: ticking rows 7 then 3 gives 7, 3.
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

namespace {

// Deletes the rows inside the connection's open transaction.
void deleteRows(SqliteConnection& conn, const QList<qint64>& rowIds)
{
    if (rowIds.isEmpty())
        return;
    // In row order, neighbouring rows make runs. A register ticked in full
    // is a few runs, each deleted as one range as fast as a plain DELETE;
    // scattered ticks go as one list, looked up row by row.
    QList<qint64> ids = rowIds;
    // Sorted and made unique, the ids fold into runs, for example 3, 4, 5, 9 gives (3,5) and
    // (9,9).
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::vector<std::pair<qint64, qint64>> runs;
    for (qint64 id : std::as_const(ids)) {
        if (!runs.empty() && runs.back().second == id - 1)
            runs.back().second = id;
        else
            runs.emplace_back(id, id);
    }
    // Uses the list when there is more than one run per 8 ids. With 16 ids in 2 runs, 16 is not
    // more than 16, so it deletes ranges. With 16 ids in 3 runs, 24 > 16, so it deletes by list.
    if (runs.size() * 8 > size_t(ids.size())) {
        conn.exec(QStringLiteral("delete from T104 where ") + QLatin1String(kRowIdIn), {RowIdList(ids)});
        return;
    }
    SqliteStatement st(conn.handle(), "delete from T104 where rowid between ?1 and ?2");
    for (const auto& [from, to] : runs) {
        sqlite3_bind_int64(st.stmt, 1, from);
        sqlite3_bind_int64(st.stmt, 2, to);
        if (sqlite3_step(st.stmt) != SQLITE_DONE)
            conn.raise();
        // Reset lets the same statement be bound and run for the next run.
        sqlite3_reset(st.stmt);
    }
}

// Equal as stored: the same kind of value and the same value, exactly.
bool sameValue(const QVariant& a, const QVariant& b)
{
    // A null equals only another null.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    // Different kinds never match, so integer 5 and double 5.0 count as changed.
    if (a.typeId() != b.typeId())
        return false;
    switch (a.typeId()) {
    case QMetaType::LongLong:
        return a.toLongLong() == b.toLongLong();
    case QMetaType::Double:
        return a.toDouble() == b.toDouble();
    default:
        return a.toString() == b.toString();
    }
}

QString numbersText(const QStringList& numbers)
{
    return numbers.join(QStringLiteral(", "));
}

} // namespace

void DeleteChecks(const QString& accountPath, const QList<qint64>& rowIds)
{
    if (rowIds.isEmpty())
        return;
    SqliteConnection conn(accountPath, false);
    // All rows or none.
    WriteTransaction tx(conn);
    deleteRows(conn, rowIds);
    tx.Commit();
}

DeleteOutcome DeleteTickedChecks(const QString& accountPath, const TSqlite3Dataset& shown,
                                 const QList<qint64>& rowIds)
{
    DeleteOutcome outcome;
    if (rowIds.isEmpty())
        return outcome;
    const int shownRowId = shown.FieldIndex(QStringLiteral("RowID"));
    const int shownCheckNo = shown.FieldIndex(QStringLiteral("CheckNo"));
    // Without row identities no ticked row can be matched, so it throws before the file is opened.
    if (shownRowId < 0)
        throw AppError(QStringLiteral("The register's rows carry no row identity, so no check was deleted."));
    QHash<qint64, int> shownAt;
    shownAt.reserve(shown.RecordCount());
    // Maps each listed row id to its row in the register, for comparing and for naming its check
    // number.
    for (int r = 0; r < shown.RecordCount(); ++r)
        shownAt.insert(shown.Value(r, shownRowId).toLongLong(), r);
    auto numberShown = [&](int row) {
        const QString n = shownCheckNo >= 0 ? shown.Value(row, shownCheckNo).toString() : QString();
        return n.isEmpty() ? QStringLiteral("(none)") : n;
    };

    SqliteConnection conn(accountPath, false);
    WriteTransaction tx(conn);
    // Read again while this transaction holds the file's write lock, the way
    // the register read it: no row can change between this read and the
    // delete. A ticked row whose values differ in any column is no longer the
    // check the user ticked (another program edited it, or deleted it and a
    // new check took its row identity): it is kept.
    TSqlite3Dataset now(accountPath);
    now.Open(QStringLiteral("select rowid as RowID, +Amount as StoredAmount, * from T104 where ")
                 + QLatin1String(kRowIdIn),
             {RowIdList(rowIds)});
    const int nowRowId = now.FieldIndex(QStringLiteral("RowID"));
    std::vector<std::pair<int, int>> pairs;   // (shown field, now field)
    // A shown column that is missing from the new read gets index -1, and the comparison below
    // then treats the row as changed.
    for (int f = 0; f < shown.FieldDefs().size(); ++f)
        pairs.emplace_back(f, now.FieldIndex(shown.FieldDefs()[f].name));

    QList<qint64> same;
    same.reserve(now.RecordCount());
    QSet<qint64> present;
    QStringList changed;
    for (int r = 0; r < now.RecordCount(); ++r) {
        const qint64 id = now.Value(r, nowRowId).toLongLong();
        present.insert(id);
        const auto at = shownAt.constFind(id);
        if (at == shownAt.constEnd())
            continue;   // never shown, so never ticked as it is
        bool equal = true;
        for (const auto& [sf, nf] : pairs) {
            if (nf < 0 || !sameValue(shown.Value(at.value(), sf), now.Value(r, nf))) {
                equal = false;
                break;
            }
        }
        if (equal)
            same << id;
        else
            changed << numberShown(at.value());
    }
    QStringList gone;
    // Ticked ids the new read did not return are reported as gone. An id the register never listed
    // is named "(none)".
    for (qint64 id : rowIds)
        if (!present.contains(id))
            gone << (shownAt.contains(id) ? numberShown(shownAt.value(id)) : QStringLiteral("(none)"));

    // Only unchanged rows are deleted. Changed rows stay in the file.
    deleteRows(conn, same);
    tx.Commit();
    outcome.deleted = int(same.size());

    QStringList parts;
    if (!changed.isEmpty())
        parts << QStringLiteral("The ticked checks numbered %1 were changed or replaced in the account file \"%2\" "
                                "after the register listed them, so they were not deleted.")
                     .arg(numbersText(changed), accountPath);
    if (!gone.isEmpty())
        parts << QStringLiteral("The ticked checks numbered %1 were no longer in the account file \"%2\".")
                     .arg(numbersText(gone), accountPath);
    // With every ticked row deleted, the message stays empty.
    if (!parts.isEmpty())
        outcome.message = parts.join(QLatin1Char(' '))
                          + QStringLiteral(" The register now shows the account as it is; tick again what is to "
                                           "be deleted.");
    return outcome;
}

} // namespace penvora
