#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>

namespace penvora {

// The register's order: the column that sorts it and the direction. A click
// on a column title sorts by it ascending, a second click flips it.
class SortState {
public:
    QString SortField = QStringLiteral("CheckID");
    QString SortOrder = QStringLiteral("desc");
    // No arrow until the first title click, though the register is sorted.
    QString ArrowField;

    void TitleClick(const QString& field);
    bool Ascending() const { return SortOrder.toLower() == QLatin1String("asc"); }
    // " order by <field> <order>", checked against the check table.
    QString OrderBy() const;
};

// The register's query: checks dated on or after `from`, in the given order.
// Each row carries its row identity first, as the column "RowID", then its
// amount exactly as stored ("StoredAmount": a text that is no number stays
// that text). The date is bound as the first parameter ("YYYYMMDD").
QString RegisterSql(const SortState& sort);
QString FilterDateText(const QDate& from);

// The ticked checks of the register, by row identity, in the order of
// ticking. The check numbers are what the user sees; the row identity is
// what actions act on, so checks sharing a number or a serial (or holding
// none) are never confused.
class CheckSelection {
public:
    bool IsTicked(qint64 rowId) const { return seqOf_.contains(rowId); }
    // Ticks an unticked check, unticks a ticked one; returns the new state.
    bool Toggle(qint64 rowId, const QString& checkNo);
    void Tick(qint64 rowId, const QString& checkNo);
    void Untick(qint64 rowId);
    void Clear();

    bool IsEmpty() const { return seqOf_.isEmpty(); }
    int Count() const { return int(seqOf_.size()); }
    // The row identities in the order of ticking.
    QList<qint64> Ids() const;
    // The check numbers joined by ",", in the order of ticking.
    QString CheckIDs() const;

private:
    struct Entry {
        qint64 rowId;
        QString checkNo;
    };
    std::map<quint64, Entry> entries_;   // by ticking sequence
    QHash<qint64, quint64> seqOf_;
    quint64 next_ = 0;
};

class TSqlite3Dataset;

// Deletes the checks with these row identities in one transaction: all of
// them or, on a failure, none.
void DeleteChecks(const QString& accountPath, const QList<qint64>& rowIds);

struct DeleteOutcome {
    int deleted = 0;
    // Empty when every ticked check was deleted; else which ones were not
    // and why, naming the account file.
    QString message;
};
// The register's Delete: deletes the ticked rows (by row identity) that are
// still the checks the register shows in `shown` (its rows as read by
// RegisterSql): the same serial, number, time added and stored amount. Each
// row is judged as the delete meets it, inside its write transaction; a
// ticked row that another program changed, replaced or removed since the
// register read it is left alone and named in the message.
DeleteOutcome DeleteTickedChecks(const QString& accountPath, const TSqlite3Dataset& shown,
                                 const QList<qint64>& rowIds);

} // namespace penvora
