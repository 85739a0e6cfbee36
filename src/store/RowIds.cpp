/*
 * Builds the JSON array text that kRowIdIn binds as one parameter: {3, 17} gives "[3,17]", an
 * empty list "[]".
 */
#include "store/RowIds.h"

namespace penvora {

QString rowIdList(const QList<qint64>& rowIds)
{
    QString json;
    json.reserve(rowIds.size() * 8 + 2);
    json += QLatin1Char('[');
    for (qsizetype i = 0; i < rowIds.size(); ++i) {
        if (i > 0)
            json += QLatin1Char(',');
        json += QString::number(rowIds[i]);
    }
    json += QLatin1Char(']');
    return json;
}

} // namespace penvora
