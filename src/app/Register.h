#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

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
// The date is bound as the first parameter ("YYYYMMDD").
QString RegisterSql(const SortState& sort);
QString FilterDateText(const QDate& from);

// The ticked checks of the register, by serial, in the order of ticking.
// The check numbers are what the user sees; the serials are what actions
// act on, so two checks sharing a number are never confused.
class CheckSelection {
public:
    struct Entry {
        qint64 checkId;
        qint64 checkNo;
    };

    bool IsTicked(qint64 checkId) const;
    // Ticks an unticked check, unticks a ticked one; returns the new state.
    bool Toggle(qint64 checkId, qint64 checkNo);
    void Tick(qint64 checkId, qint64 checkNo);
    void Untick(qint64 checkId);
    void Clear() { entries_.clear(); }

    bool IsEmpty() const { return entries_.isEmpty(); }
    int Count() const { return entries_.size(); }
    QList<qint64> Ids() const;
    // The check numbers joined by ",", in the order of ticking.
    QString CheckIDs() const;

private:
    QList<Entry> entries_;
};

} // namespace penvora
