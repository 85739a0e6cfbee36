#include "register/Register.h"

#include <sqlite3.h>

#include <QAnyStringView>
#include <QSet>
#include <QUtf8StringView>
#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "platform/AppError.h"
#include "platform/SqliteDataset.h"
#include "platform/WriteTransaction.h"
#include "store/AccountSession.h"
#include "store/RowIds.h"

namespace penvora {

void SortState::TitleClick(const QString& field)
{
    if (field == sortField) {
        sortOrder = sortOrder.toLower() == QLatin1String("desc") ? QStringLiteral("asc") : QStringLiteral("desc");
    } else {
        sortField = field;
        sortOrder = QStringLiteral("asc");
    }
    arrowField = field;
}

QString SortState::orderBy() const
{
    return QStringLiteral(" order by ") + checkOrderClause(sortField, sortOrder);
}

QString registerSql(const SortState& sort)
{
    return QStringLiteral("select rowid as RowID, +Amount as StoredAmount, * from T104 where CheckDate>=?1")
           + sort.orderBy();
}

QString filterDateText(const QDate& from)
{
    return from.toString(QStringLiteral("yyyyMMdd"));
}

bool CheckSelection::toggle(qint64 rowId, const QString& checkNo)
{
    if (isTicked(rowId)) {
        untick(rowId);
        return false;
    }
    tick(rowId, checkNo);
    return true;
}

void CheckSelection::tick(qint64 rowId, const QString& checkNo)
{
    if (isTicked(rowId))
        return;
    const quint64 seq = next_++;
    seqOf_.insert(rowId, seq);
    entries_.emplace_hint(entries_.end(), seq, Entry{rowId, checkNo});
}

void CheckSelection::untick(qint64 rowId)
{
    const auto it = seqOf_.constFind(rowId);
    if (it == seqOf_.constEnd())
        return;
    entries_.erase(it.value());
    seqOf_.erase(it);
}

void CheckSelection::clear()
{
    entries_.clear();
    seqOf_.clear();
}

QList<qint64> CheckSelection::ids() const
{
    QList<qint64> ids;
    ids.reserve(qsizetype(entries_.size()));
    for (const auto& [seq, e] : entries_)
        ids << e.rowId;
    return ids;
}

QString CheckSelection::tickedCheckNumbers() const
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

using Runs = std::vector<std::pair<qint64, qint64>>;

// In row order, neighbouring rows make runs. A register ticked in full is a
// few runs, each deleted as one range as fast as a plain DELETE; scattered
// ticks go as one list, looked up row by row.
Runs runsOf(const QList<qint64>& rowIds)
{
    QList<qint64> ids = rowIds;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    Runs runs;
    for (qint64 id : std::as_const(ids)) {
        if (!runs.empty() && runs.back().second == id - 1)
            runs.back().second = id;
        else
            runs.emplace_back(id, id);
    }
    return runs;
}

bool inRuns(const Runs& runs, qint64 id)
{
    const auto it = std::upper_bound(runs.begin(), runs.end(), id,
                                     [](qint64 v, const std::pair<qint64, qint64>& r) { return v < r.first; });
    return it != runs.begin() && id <= std::prev(it)->second;
}

// Deletes the rows inside the connection's open transaction; `alsoWhere`,
// when given, is a further condition each row must meet.
void deleteRows(SqliteConnection& conn, const QList<qint64>& rowIds, const QByteArray& alsoWhere = {})
{
    if (rowIds.isEmpty())
        return;
    const QByteArray also = alsoWhere.isEmpty() ? QByteArray() : " and " + alsoWhere;
    const Runs runs = runsOf(rowIds);
    if (runs.size() * 8 > size_t(rowIds.size())) {
        conn.exec(QString::fromUtf8("delete from T104 where " + QByteArray(kRowIdIn) + also), {rowIdList(rowIds)});
        return;
    }
    SqliteStatement st(conn.handle(), ("delete from T104 where rowid between ?1 and ?2" + also).constData());
    for (const auto& [from, to] : runs) {
        sqlite3_bind_int64(st.stmt, 1, from);
        sqlite3_bind_int64(st.stmt, 2, to);
        if (sqlite3_step(st.stmt) != SQLITE_DONE)
            conn.raise();
        sqlite3_reset(st.stmt);
    }
}

// What makes a row the check the user ticked: its identity as the register
// showed it, which neither a check saved later under a freed row identity
// nor an edit of the amount keeps: serial, number, the time it was added and
// the amount exactly as stored. Number columns are compared as the register
// reads them (a whole number, or empty), the others as stored.
struct TickedColumn {
    const char* name;   // in the register's rows
    const char* sql;    // in the file
    bool asInteger;
};
const TickedColumn kTickedColumns[] = {
    {"CheckID", "CheckID", true},
    {"CheckNo", "CheckNo", true},
    {"StoredAmount", "Amount", false},
    {"AddDate", "AddDate", false},
};
constexpr int kTickedColumnCount = int(std::size(kTickedColumns));

// A number column's value as the register reads it: a whole number, or
// nothing for anything else.
std::optional<qint64> registerInteger(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(v);
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        if (d >= -9.2e18 && d <= 9.2e18 && d == double(qint64(d)))
            return qint64(d);
        return std::nullopt;
    }
    default: {
        bool ok = false;
        const qint64 n = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v))
                             .trimmed()
                             .toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    }
}

using Cell = SqliteDataset::CellView;

// Whether the register's value is the one the file holds now. Texts are
// compared as the UTF-8 bytes SQLite gave both sides.
bool sameAsShown(const Cell& shown, sqlite3_value* v, bool asInteger)
{
    if (asInteger) {
        const std::optional<qint64> n = registerInteger(v);
        return n ? shown.kind == Cell::Kind::Integer && shown.integer == *n : shown.kind == Cell::Kind::Null;
    }
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return shown.kind == Cell::Kind::Null;
    case SQLITE_INTEGER:
        return shown.kind == Cell::Kind::Integer && shown.integer == sqlite3_value_int64(v);
    case SQLITE_FLOAT:
        return shown.kind == Cell::Kind::Float && shown.real == sqlite3_value_double(v);
    default: {
        if (shown.kind != Cell::Kind::Text)
            return false;
        const auto* text = static_cast<const char*>(static_cast<const void*>(sqlite3_value_text(v)));
        return shown.text == QByteArrayView(text, sqlite3_value_bytes(v));
    }
    }
}

// Judges each row the delete meets, as the file holds it at that moment:
// the SQL function "penvora_still_shown(rowid, <ticked columns>)" is true
// for a ticked row that is still the check the register shows, and keeps
// note of the ticked rows met and of those that differ.
class StillShown {
public:
    StillShown(const SqliteDataset& shown, const Runs& ticked) : shown_(shown), ticked_(ticked)
    {
        rowIdField_ = shown.fieldIndex(QStringLiteral("RowID"));
        checkNoField_ = shown.fieldIndex(QStringLiteral("CheckNo"));
        for (int c = 0; c < kTickedColumnCount; ++c)
            field_[c] = shown.fieldIndex(QLatin1String(kTickedColumns[c].name));
        if (rowIdField_ < 0)
            return;
        rowOf_.reserve(shown.recordCount());
        for (int r = 0; r < shown.recordCount(); ++r) {
            const Cell id = shown.Cell(r, rowIdField_);
            if (id.kind == Cell::Kind::Integer)
                rowOf_.insert(id.integer, r);
        }
    }

    bool carriesRowIds() const { return rowIdField_ >= 0; }

    static QByteArray condition()
    {
        QByteArray sql = "penvora_still_shown(rowid";
        for (const TickedColumn& c : kTickedColumns)
            sql += QByteArray(",") + c.sql;
        return sql + ")";
    }

    void install(sqlite3* db)
    {
        if (sqlite3_create_function_v2(db, "penvora_still_shown", 1 + kTickedColumnCount,
                                       SQLITE_UTF8 | SQLITE_DIRECTONLY, this, &StillShown::call, nullptr, nullptr,
                                       nullptr)
            != SQLITE_OK)
            raiseSqliteError(db);
    }

    // The check number the register showed for a row.
    QString numberShown(qint64 rowId) const
    {
        const auto at = rowOf_.constFind(rowId);
        const QString n = at == rowOf_.constEnd() || checkNoField_ < 0 ? QString()
                                                                       : shown_.value(at.value(), checkNoField_).toString();
        return n.isEmpty() ? QStringLiteral("(none)") : n;
    }

    QList<qint64> met;       // ticked rows the delete met
    QList<qint64> changed;   // of those, the ones that are no longer as shown

private:
    static void call(sqlite3_context* ctx, int, sqlite3_value** argv)
    {
        auto* self = static_cast<StillShown*>(sqlite3_user_data(ctx));
        sqlite3_result_int(ctx, self->judge(argv) ? 1 : 0);
    }

    bool judge(sqlite3_value** argv)
    {
        const qint64 id = sqlite3_value_int64(argv[0]);
        if (!inRuns(ticked_, id))
            return false;
        met << id;
        const auto at = rowOf_.constFind(id);
        bool same = at != rowOf_.constEnd();
        for (int c = 0; c < kTickedColumnCount && same; ++c)
            same = field_[c] >= 0
                   && sameAsShown(shown_.Cell(at.value(), field_[c]), argv[c + 1], kTickedColumns[c].asInteger);
        if (!same)
            changed << id;
        return same;
    }

    const SqliteDataset& shown_;
    const Runs& ticked_;
    int rowIdField_ = -1;
    int checkNoField_ = -1;
    int field_[kTickedColumnCount] = {};
    QHash<qint64, int> rowOf_;
};

QString numbersText(const QStringList& numbers)
{
    return numbers.join(QStringLiteral(", "));
}

} // namespace

void deleteChecks(const QString& accountPath, const QList<qint64>& rowIds)
{
    if (rowIds.isEmpty())
        return;
    SqliteConnection conn(accountPath, false);
    // All rows or none.
    WriteTransaction tx(conn);
    deleteRows(conn, rowIds);
    tx.commit();
}

DeleteOutcome deleteTickedChecks(const QString& accountPath, const SqliteDataset& shown,
                                 const QList<qint64>& rowIds)
{
    DeleteOutcome outcome;
    if (rowIds.isEmpty())
        return outcome;
    const Runs ticked = runsOf(rowIds);
    StillShown judge(shown, ticked);
    if (!judge.carriesRowIds())
        throw AppError(QStringLiteral("The register's rows carry no row identity, so no check was deleted."));

    // Each row is judged as the delete meets it, inside the delete's write
    // transaction, so nothing can change it in between. A ticked row that
    // differs is no longer the check the user ticked (another program
    // edited it, or deleted it and a new check took its row identity): it
    // stays.
    SqliteConnection conn(accountPath, false);
    judge.install(conn.handle());
    WriteTransaction tx(conn);
    qsizetype tickedCount = 0;
    for (const auto& [from, to] : ticked)
        tickedCount += qsizetype(to - from + 1);
    // Nothing committed to the file since the register read it: every
    // ticked row is still the check it showed, and needs no judging.
    const std::optional<quint32> version = fileVersion(conn.handle());
    if (version && version == shown.readFileVersion()) {
        conn.exec(QStringLiteral("SAVEPOINT unchanged;"));
        const qint64 before = sqlite3_total_changes64(conn.handle());
        deleteRows(conn, rowIds);
        if (sqlite3_total_changes64(conn.handle()) - before == tickedCount) {
            conn.exec(QStringLiteral("RELEASE unchanged;"));
            tx.commit();
            outcome.deleted = int(tickedCount);
            return outcome;
        }
        conn.exec(QStringLiteral("ROLLBACK TO unchanged;"));
        conn.exec(QStringLiteral("RELEASE unchanged;"));
    }
    deleteRows(conn, rowIds, StillShown::condition());
    tx.commit();

    QStringList changed;
    for (qint64 id : std::as_const(judge.changed))
        changed << judge.numberShown(id);
    outcome.deleted = int(judge.met.size() - judge.changed.size());
    QStringList gone;
    if (judge.met.size() != tickedCount) {
        const QSet<qint64> met(judge.met.cbegin(), judge.met.cend());
        for (const auto& [from, to] : ticked)
            for (qint64 id = from; id <= to; ++id)
                if (!met.contains(id))
                    gone << judge.numberShown(id);
    }

    QStringList parts;
    if (!changed.isEmpty())
        parts << QStringLiteral("The ticked checks numbered %1 were changed or replaced in the account file \"%2\" "
                                "after the register listed them, so they were not deleted.")
                     .arg(numbersText(changed), accountPath);
    if (!gone.isEmpty())
        parts << QStringLiteral("The ticked checks numbered %1 were no longer in the account file \"%2\".")
                     .arg(numbersText(gone), accountPath);
    if (!parts.isEmpty())
        outcome.message = parts.join(QLatin1Char(' '))
                          + QStringLiteral(" The register now shows the account as it is; tick again what is to "
                                           "be deleted.");
    return outcome;
}

} // namespace penvora
