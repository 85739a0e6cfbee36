#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>

#include "store/CheckTable.h"

namespace penvora {

// The register's order: the column that sorts it and the direction. A click
// on a column title sorts by it ascending, a second click flips it.
class SortState {
public:
    QString field = QStringLiteral("CheckID");
    QString order = QStringLiteral("desc");
    // No arrow until the first title click, though the register is sorted.
    QString arrowField;

    // A click on the title of the column that shows `column`.
    void sortBy(const QString& column);
    bool ascending() const { return order.toLower() == QLatin1String("asc"); }
    // " order by <field> <order>", checked against the check table.
    QString orderBy() const;
};

// The register's query (orderedRegisterRowsSql of store/CheckTable.h) in
// the given order. The date is bound as the first parameter ("YYYYMMDD").
QString registerSql(const SortState& sort);
// The same read in two, as the register reads it (SqliteDataset::
// openInOrder): the row identities in the register's order
// (registerOrderSql), then the rows (registerRowsSql).
QString registerOrderSql(const SortState& sort);
QString filterDateText(const QDate& from);

// The ticked checks of the register, by row identity, in the order of
// ticking. The check numbers are what the user sees; the row identity is
// what actions act on, so checks sharing a number or a serial (or holding
// none) are never confused.
class CheckSelection {
public:
    bool isTicked(qint64 rowId) const { return sequenceOf_.contains(rowId); }
    // Ticks an unticked check, unticks a ticked one; returns the new state.
    bool toggle(qint64 rowId, const QString& checkNo);
    void tick(qint64 rowId, const QString& checkNo);
    void untick(qint64 rowId);
    void clear();

    bool isEmpty() const { return sequenceOf_.isEmpty(); }
    int count() const { return int(sequenceOf_.size()); }
    // The row identities in the order of ticking.
    QList<qint64> ids() const;
    // The check numbers joined by ",", in the order of ticking.
    QString tickedCheckNumbers() const;

private:
    struct Ticked {
        qint64 rowId;
        QString checkNo;
    };
    std::map<quint64, Ticked> ticked_;   // by ticking sequence
    QHash<qint64, quint64> sequenceOf_;
    quint64 nextSequence_ = 0;
};

class SqliteDataset;

struct DeleteOutcome {
    int deleted = 0;
    // Empty when every ticked check was deleted; else which ones were not
    // and why, naming the account file.
    QString message;
};
// The register's Delete: deletes the ticked rows (by row identity) that are
// still the checks the register shows in `shown` (its rows as read by
// registerSql): the same serial, number, time added and stored amount. Each
// row is judged as the delete meets it, inside its write transaction; a
// ticked row that another program changed, replaced or removed since the
// register read it is left alone and named in the message.
DeleteOutcome deleteTickedChecks(const QString& accountPath, const SqliteDataset& shown,
                                 const QList<qint64>& rowIds);

} // namespace penvora
