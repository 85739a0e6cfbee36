#pragma once

#include <QString>

#include "platform/SqliteDataset.h"

namespace penvora::test {

// A column name that, pasted into a copy's column list, would end the
// statement there and run statements of its own against the account file at
// `victim`, then hide the rest of the text in a comment.
inline QString injectingColumn(const QString& victim, const QString& statement)
{
    return QStringLiteral("Id\") SELECT NULL WHERE 0; COMMIT; ATTACH DATABASE '") + victim
           + QStringLiteral("' AS victim; ") + statement + QStringLiteral("; BEGIN; SELECT 1 --");
}

// Rebuilds the table Stub of an account file with `column` as its first
// column, its rows kept. Without keepId the table lacks its column Id.
inline void craftStubColumn(const QString& file, const QString& column, bool keepId)
{
    QString quoted = column;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    const QString others = QStringLiteral("StubContent, ERText1, ERText2, ERText3, ERNumber1, ERNumber2");
    const QString kept = keepId ? QStringLiteral("Id, ") + others : others;
    SqliteConnection conn(file, false);
    conn.exec(QStringLiteral("ALTER TABLE Stub RENAME TO StubBefore"));
    conn.exec(QStringLiteral("CREATE TABLE Stub (\"") + quoted + QStringLiteral("\" TEXT")
              + (keepId ? QStringLiteral(", Id INTEGER") : QString())
              + QStringLiteral(", StubContent VARCHAR(255), ERText1 VARCHAR(255), ERText2 VARCHAR(255), "
                               "ERText3 VARCHAR(255), ERNumber1 INTEGER, ERNumber2 INTEGER)"));
    conn.exec(QStringLiteral("INSERT INTO Stub (%1) SELECT %1 FROM StubBefore").arg(kept));
    conn.exec(QStringLiteral("DROP TABLE StubBefore"));
}

} // namespace penvora::test
