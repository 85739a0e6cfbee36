#include "store/AccountCopy.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QStringList>

#include "platform/AppError.h"
#include "platform/SqliteDataset.h"
#include "platform/WriteTransaction.h"
#include "store/AccountFiles.h"
#include "store/DefaultRows.h"
#include "store/WriteGuard.h"

namespace penvora {

void copyAccountRows(const QString& source, const QString& target)
{
    static const char* const kCopyOrder[] = {"Stub", "T100", "T104", "T111", "T112", "T200"};

    if (!QFileInfo(source).isFile())
        throw AppError(QStringLiteral("Unable to open file \"%1\"").arg(source));

    // The connection runs nothing of the source's schema (no trigger, no
    // view, no function that is not harmless).
    SqliteConnection conn(target, false);
    // A full path: never read as an SQLite URI with options of its own.
    conn.exec(QStringLiteral("ATTACH DATABASE ?1 AS src"), {QFileInfo(source).absoluteFilePath()});
    try {
        // The columns are the ones the program creates, never names read
        // from the source: nothing in the file becomes part of a statement.
        // The same judge as for any file becoming an account: a generated
        // column is refused before a row is read.
        const QString problem = accountSchemaProblem(conn.handle(), "src", source);
        if (!problem.isEmpty())
            throw AppError(problem);
        // Values go across as stored, in one transaction: no text is cut, no
        // number is turned into text or NULL, and a failure leaves the target
        // as it was. Deferred: an immediate transaction would take a write
        // lock on the attached source too, and its commit would then span
        // both files through a super-journal, which a failure half-way
        // leaves behind.
        WriteTransaction transaction(conn, WriteTransaction::Lock::Deferred);
        for (const char* name : kCopyOrder) {
            const QString table = sqlName(QString::fromLatin1(name));
            QStringList columns;
            for (const QString& column : accountTableColumns(QString::fromLatin1(name)))
                columns << sqlName(column);
            const QString list = columns.join(QLatin1Char(','));
            conn.exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM src.%1").arg(table, list));
        }
        transaction.commit();
    } catch (...) {
        // Not checked: the error on its way is the one to show, and closing
        // the connection detaches the source anyway.
        sqlite3_exec(conn.handle(), "DETACH DATABASE src;", nullptr, nullptr, nullptr);
        throw;
    }
    conn.exec(QStringLiteral("DETACH DATABASE src;"));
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
        StagedFile staged(target);
        createAccountTables(staged.path());
        copyAccountRows(source, staged.path());
        staged.commit(replace);
    } catch (const AppError& e) {
        throw AppError(QStringLiteral("Unable to copy \"%1\" to \"%2\": %3").arg(source, target, e.message()));
    }
}

} // namespace penvora
