#include "app/Register.h"

#include "store/DataModule.h"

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
    return QStringLiteral("select * from T104 where CheckDate>=?1") + sort.OrderBy();
}

QString FilterDateText(const QDate& from)
{
    return from.toString(QStringLiteral("yyyyMMdd"));
}

bool CheckSelection::IsTicked(qint64 checkId) const
{
    for (const Entry& e : entries_)
        if (e.checkId == checkId)
            return true;
    return false;
}

bool CheckSelection::Toggle(qint64 checkId, qint64 checkNo)
{
    if (IsTicked(checkId)) {
        Untick(checkId);
        return false;
    }
    Tick(checkId, checkNo);
    return true;
}

void CheckSelection::Tick(qint64 checkId, qint64 checkNo)
{
    if (!IsTicked(checkId))
        entries_.append({checkId, checkNo});
}

void CheckSelection::Untick(qint64 checkId)
{
    for (int i = 0; i < entries_.size(); ++i)
        if (entries_[i].checkId == checkId) {
            entries_.removeAt(i);
            return;
        }
}

QList<qint64> CheckSelection::Ids() const
{
    QList<qint64> ids;
    for (const Entry& e : entries_)
        ids << e.checkId;
    return ids;
}

QString CheckSelection::CheckIDs() const
{
    QStringList nos;
    for (const Entry& e : entries_)
        nos << QString::number(e.checkNo);
    return nos.join(QLatin1Char(','));
}

} // namespace penvora
