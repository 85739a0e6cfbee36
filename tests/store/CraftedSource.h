#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "platform/SqliteDataset.h"
#include "store/DefaultRows.h"

namespace penvora::test {

// A column name that, pasted into a copy's column list, would end the
// statement there and run statements of its own against the account file at
// `victim`, then hide the rest of the text in a comment.
inline QString injectingColumn(const QString& victim, const QString& statement)
{
    return QStringLiteral("Id\") SELECT NULL WHERE 0; COMMIT; ATTACH DATABASE '") + victim
           + QStringLiteral("' AS victim; ") + statement + QStringLiteral("; BEGIN; SELECT 1 --");
}

// A new account file at path, as the program makes one (the six tables, the
// default layout and settings rows), whose texts are kept in `encoding`
// ("UTF-8", "UTF-16le", "UTF-16be").
inline void makeAccountInEncoding(const QString& path, const char* encoding)
{
    {
        SqliteConnection conn(path, true);
        conn.exec(QStringLiteral("PRAGMA encoding = '%1'").arg(QLatin1String(encoding)));
        for (const char* table : kAccountTables)
            conn.exec(createTableStatement(QString::fromLatin1(table)));
    }
    writeDefaultLayoutRows(path);
    writeDefaultSettingsRow(path);
}

// The text encoding of a database file, as SQLite names it.
inline QString textEncodingOf(const QString& path)
{
    SqliteDataset pragma(path);
    pragma.open(QStringLiteral("PRAGMA encoding"), {});
    return pragma.value(0, 0).toString();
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

// The statements that rebuild `table` of an account file as `create` makes
// it, its rows kept in the columns `copied`.
inline QStringList rebuildTable(const QString& table, const QString& create, const QStringList& copied)
{
    const QString columns = copied.join(QLatin1Char(','));
    return {QStringLiteral("ALTER TABLE %1 RENAME TO Before").arg(table), create,
            QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM Before").arg(table, columns),
            QStringLiteral("DROP TABLE Before")};
}

// A way a file from elsewhere may hold the account's tables that the program
// cannot safely work on, and the fault as its refusal names it.
struct UnsafeCraft {
    const char* name;
    QStringList statements;   // run one by one on a copy of a sound account
    const char* fault;
};

inline const std::vector<UnsafeCraft>& unsafeCrafts()
{
    static const std::vector<UnsafeCraft> crafts = [] {
        const QString checks = createTableStatement(QStringLiteral("T104"));
        const QString categories = createTableStatement(QStringLiteral("T111"));
        QStringList allCategoryColumns = accountTableColumns(QStringLiteral("T111"));
        QStringList categoryColumns = allCategoryColumns;
        categoryColumns.removeAll(QStringLiteral("Field5"));
        QString generatedCategories = categories;
        generatedCategories.replace(QStringLiteral("Field5 VARCHAR(200)"),
                                    QStringLiteral("Field5 VARCHAR(200) GENERATED ALWAYS AS (Field1 || Field1) STORED"));
        QString checksWithoutRowid = checks;
        checksWithoutRowid.replace(QStringLiteral(");"), QStringLiteral(", PRIMARY KEY (CheckID)) WITHOUT ROWID;"));
        return std::vector<UnsafeCraft>{
            // Every row answers "rowid" with 7: an edit by row identity would
            // write into every check.
            {"RowidColumnInTheChecks",
             {QStringLiteral("ALTER TABLE T104 ADD COLUMN rowid INTEGER DEFAULT 7")},
             "its table T104 has a column named \"rowid\", which hides the row identity the program finds rows by"},
            {"OidColumnInTheSettings",
             {QStringLiteral("ALTER TABLE T100 ADD COLUMN OID INTEGER DEFAULT 1")},
             "its table T100 has a column named \"OID\", which hides the row identity"},
            {"RowidAliasInTheLayout",
             {QStringLiteral("ALTER TABLE T200 ADD COLUMN _RowID_ INTEGER")},
             "its table T200 has a column named \"_RowID_\", which hides the row identity"},
            {"ChecksWithoutRowid",
             rebuildTable(QStringLiteral("T104"), checksWithoutRowid, accountTableColumns(QStringLiteral("T104"))),
             "its table T104 has no row identity (it is a WITHOUT ROWID table)"},
            // A hundred million characters for every check read.
            {"GeneratedMemo",
             {QStringLiteral("ALTER TABLE T104 DROP COLUMN Memo"),
              QStringLiteral("ALTER TABLE T104 ADD COLUMN Memo VARCHAR(200) GENERATED ALWAYS AS "
                             "(printf('%.*c', 100000000, 'x')) VIRTUAL")},
             "its table T104 has the generated column \"Memo\", whose value the file computes"},
            {"StoredGeneratedCategoryColumn", rebuildTable(QStringLiteral("T111"), generatedCategories, categoryColumns),
             "its table T111 has the generated column \"Field5\""},
            {"VirtualTable",
             {QStringLiteral("DROP TABLE T112"),
              QStringLiteral("CREATE VIRTUAL TABLE T112 USING fts5(") + allCategoryColumns.join(QLatin1Char(','))
                  + QStringLiteral(")")},
             "its table T112 is a virtual table, not a plain one; its table T112 has the hidden column \"T112\""},
        };
    }();
    return crafts;
}

// Makes the account file at `file` as the craft says.
inline void craftUnsafe(const QString& file, const UnsafeCraft& craft)
{
    SqliteConnection conn(file, false);
    for (const QString& statement : craft.statements)
        conn.exec(statement);
}

} // namespace penvora::test
