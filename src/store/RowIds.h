#pragma once

#include <QList>
#include <QString>

namespace penvora {

// Rows of a table picked by SQLite's row identity, which no stored value can
// duplicate. The identities travel as one bound value, a JSON array, which
// kRowIdIn reads: any number of rows costs one parameter and one statement.
QString rowIdList(const QList<qint64>& rowIds);

// "rowid in (...)" over the list bound as parameter ?1.
inline constexpr const char* kRowIdIn = "rowid in (select value from json_each(?1))";

} // namespace penvora
