#include "store/AccountCopy.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QStringList>
#include <algorithm>

#include "platform/AppError.h"
#include "platform/SqliteDataset.h"
#include "platform/WriteTransaction.h"
#include "store/AccountFiles.h"
#include "store/DefaultRows.h"
#include "store/WriteGuard.h"

namespace penvora {

namespace {

const char* const kCopyOrder[] = {"Stub", "T100", "T104", "T111", "T112", "T200"};

void checkSourceIsFile(const QString& source)
{
    if (!QFileInfo(source).isFile())
        throw AppError(QStringLiteral("Unable to open file \"%1\"").arg(source));
}

// The text encoding of the database at path, as SQLite names it in a
// PRAGMA: "UTF-8", "UTF-16le" or "UTF-16be". Read from the file's header.
const char* textEncodingOf(const QString& path)
{
    SqliteConnection conn(path, false);
    SqliteStatement pragma(conn.handle(), "PRAGMA encoding");
    const QByteArray name =
        pragma.step() ? QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(pragma.stmt, 0))) : QByteArray();
    for (const char* known : {"UTF-8", "UTF-16le", "UTF-16be"})
        if (name == known)
            return known;
    throw AppError(QStringLiteral("The file \"%1\" keeps its texts in an encoding a copy cannot make.").arg(path));
}

// A column of a table as its file declares it.
struct DeclaredColumn {
    QString name;
    QString type;   // as SQLite reports it (quotes taken off); may be empty
};

QList<DeclaredColumn> declaredColumns(sqlite3* db, const char* schema, const QString& table)
{
    // Names are bound, never placed in the SQL text.
    SqliteStatement columns(db, "select name, type from pragma_table_xinfo(?1, ?2)");
    const QByteArray name = table.toUtf8();
    if (sqlite3_bind_text(columns.stmt, 1, name.constData(), int(name.size()), SQLITE_STATIC) != SQLITE_OK
        || sqlite3_bind_text(columns.stmt, 2, schema, -1, SQLITE_STATIC) != SQLITE_OK)
        raiseSqliteError(db);
    auto text = [&](int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(columns.stmt, column)),
                                 sqlite3_column_bytes(columns.stmt, column));
    };
    QList<DeclaredColumn> out;
    while (columns.step())
        out.append({text(0), text(1)});
    return out;
}

// SQLite takes column names as equal when they differ in ASCII letter case
// only: so must the copy.
bool sameColumnName(const QString& a, const QString& b)
{
    return sqlite3_stricmp(a.toUtf8().constData(), b.toUtf8().constData()) == 0;
}

// A declared type as SQL text, always in double quotes: SQLite takes the
// quotes off again and keeps the very text the source reports, so the
// column's affinity and the type the dataset reads are the source's.
QString quotedType(const QString& type)
{
    QString quoted = type;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Every row of the six tables of the file attached as "src" appended to the
// same tables of main, every column of the source's tables included: a
// column main lacks (one a user added to the account) is added to it first,
// with its declared type. With createTables, main is an empty file and gets
// the six tables first, as the program makes them. One transaction: all of
// it or nothing.
void copyAttachedRows(SqliteConnection& conn, const QString& source, bool createTables)
{
    // The same judge as for any file becoming an account: a generated or
    // hidden column, or one that hides the row identity, is refused before
    // a row is read.
    if (const QString problem = accountSchemaProblem(conn.handle(), "src", source); !problem.isEmpty())
        throw AppError(problem);
    // Values go across as stored: no text is cut, no number is turned into
    // text or NULL, and a failure leaves the target as it was. Deferred: an
    // immediate transaction would take a write lock on the attached source
    // too, and its commit would then span both files through a
    // super-journal, which a failure half-way leaves behind.
    WriteTransaction transaction(conn, WriteTransaction::Lock::Deferred);
    if (createTables)
        for (const char* table : kAccountTables)
            conn.exec(createTableStatement(QString::fromLatin1(table)));
    for (const char* name : kCopyOrder) {
        const QString table = QString::fromLatin1(name);
        // The columns come from the source's own definition; each name and
        // type is quoted, so nothing in the file becomes part of a statement.
        const QList<DeclaredColumn> sourceColumns = declaredColumns(conn.handle(), "src", table);
        const QList<DeclaredColumn> targetColumns = declaredColumns(conn.handle(), "main", table);
        QStringList columns;
        for (const DeclaredColumn& column : sourceColumns) {
            const bool present = std::any_of(targetColumns.begin(), targetColumns.end(), [&](const DeclaredColumn& c) {
                return sameColumnName(c.name, column.name);
            });
            if (!present) {
                QString add = QStringLiteral("ALTER TABLE main.%1 ADD COLUMN %2").arg(sqlName(table), sqlName(column.name));
                if (!column.type.isEmpty())
                    add += QLatin1Char(' ') + quotedType(column.type);
                conn.exec(add);
            }
            columns << sqlName(column.name);
        }
        const QString list = columns.join(QLatin1Char(','));
        conn.exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM src.%1").arg(sqlName(table), list));
    }
    transaction.commit();
}

// Attaches source to conn as "src" for the copy, and detaches it however the
// copy ends.
void copyFromSource(SqliteConnection& conn, const QString& source, bool createTables)
{
    // A full path: never read as an SQLite URI with options of its own. The
    // connection runs nothing of the source's schema (no trigger, no view,
    // no function that is not harmless).
    conn.exec(QStringLiteral("ATTACH DATABASE ?1 AS src"), {QFileInfo(source).absoluteFilePath()});
    try {
        copyAttachedRows(conn, source, createTables);
    } catch (...) {
        // Not checked: the error on its way is the one to show, and closing
        // the connection detaches the source anyway.
        sqlite3_exec(conn.handle(), "DETACH DATABASE src;", nullptr, nullptr, nullptr);
        throw;
    }
    conn.exec(QStringLiteral("DETACH DATABASE src;"));
}

} // namespace

void copyAccountRows(const QString& source, const QString& target)
{
    checkSourceIsFile(source);
    SqliteConnection conn(target, false);
    copyFromSource(conn, source, false);
}

void copyAccountFile(AccountSession& session, const QString& source, const QString& target, bool replace)
{
    try {
        if (const QString problem = writeTargetProblem(session, target, WrittenFile::AccountCopy);
            !problem.isEmpty())
            throw AppError(problem);
        // Another copy running on the target's folder must not start on it,
        // nor go on, while the copy is built and put in place there.
        const WriteFolderLock folderLock(session, target);
        if (!replace && (QFileInfo::exists(target) || QFileInfo(target).isSymLink()))
            throw AppError(QStringLiteral("a file of that name is already there."));
        checkSourceIsFile(source);
        StagedFile staged(target);
        {
            // SQLite attaches only a file of the main file's encoding, and
            // keeps texts as they are only between files of one encoding:
            // the copy takes the source's before its first table is made.
            const char* encoding = textEncodingOf(source);
            SqliteConnection conn(staged.path(), false);
            conn.exec(QStringLiteral("PRAGMA encoding = '%1'").arg(QLatin1String(encoding)));
            copyFromSource(conn, source, true);
        }
        staged.commit(replace);
    } catch (const AppError& e) {
        throw AppError(QStringLiteral("Unable to copy \"%1\" to \"%2\": %3").arg(source, target, e.message()));
    }
}

} // namespace penvora
