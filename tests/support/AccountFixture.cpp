/*
 * Gives each test its own program folder holding the supplied settings file and an account opened
 * through the session, then reads and writes that account's file directly with SQL. Every helper
 * opens a new dataset or connection on the session's current account path for each call. The
 * session is meant to see the file's changes only when it reads them itself. cacheCurrentCheckNo
 * uses that to put a value into the session's cache while leaving the stored one as it was.
 */
#include "support/AccountFixture.h"

#include <sqlite3.h>

#include <QFile>

namespace penvora::test {

// The header declares folder before session, so the temporary folder exists before the session is
// built on its path.
AccountFixture::AccountFixture() : session(folder.path())
{
    QFile::copy(QStringLiteral(PENVORA_RESOURCES "/settings.xml"), folder.file(QStringLiteral("settings.xml")));
    // The copy's permissions are reset to owner read and write, so the session can rewrite the
    // file even when the source file was read-only.
    QFile::setPermissions(folder.file(QStringLiteral("settings.xml")), QFile::ReadOwner | QFile::WriteOwner);
    // Opened only after settings.xml is in place, so start-up reads the supplied settings.
    session.openLastAccount();
}

QVariant AccountFixture::scalar(const QString& sql) const
{
    SqliteDataset dataset(path());
    dataset.open(sql, {});
    // A query with no rows gives an invalid QVariant, and toLongLong turns that into 0.
    return dataset.isEmpty() ? QVariant() : dataset.value(0, 0);
}

QList<QVariantList> AccountFixture::rows(const QString& sql) const
{
    SqliteDataset dataset(path());
    dataset.open(sql, {});
    QList<QVariantList> out;
    for (int r = 0; r < dataset.recordCount(); ++r) {
        QVariantList row;
        for (int c = 0; c < dataset.fieldDefs().size(); ++c)
            row << dataset.value(r, c);
        out << row;
    }
    return out;
}

void AccountFixture::exec(const QString& sql) const
{
    // A test's setup may be a script of several statements; the program's
    // own calls run one statement per text.
    SqliteConnection conn(path(), false);
    char* error = nullptr;
    // sqlite3_exec runs every statement in the text. On failure the message SQLite allocated is
    // copied out and freed before the throw.
    if (sqlite3_exec(conn.handle(), sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error);
        sqlite3_free(error);
        throw DatabaseError(message);
    }
}

void AccountFixture::cacheCurrentCheckNo(const QString& number)
{
    // The stored number is read first so it can be written back once the session has cached the
    // new one.
    const QVariant stored = scalar(QStringLiteral("select CurrentCheckNo from T100"));
    SqliteConnection conn(path(), false);
    conn.exec(QStringLiteral("update T100 set CurrentCheckNo=?1"), {number});
    session.readSettings();
    // Put back so the file holds its earlier value while the session keeps the number it just
    // read.
    conn.exec(QStringLiteral("update T100 set CurrentCheckNo=?1"), {stored});
}

qint64 AccountFixture::addCheck(qint64 checkNo, const QString& payee, double amount, const QString& checkDate,
                                const QString& memo)
{
    // An empty table gives 1; a table whose highest CheckID is 7 gives 8.
    const qint64 id = scalar(QStringLiteral("select coalesce(max(CheckID),0)+1 from T104")).toLongLong();
    SqliteDataset dataset(path());
    // The remaining columns get fixed values: an empty Note1, one AddDate, ExField2 '0' and an
    // unchecked flag.
    dataset.execSql(QStringLiteral("insert into T104 (CheckID,CheckNo,Payee,CheckDate,Amount,Memo,Note1,AddDate,"
                                   "ExField2,checked) values(?1,?2,?3,?4,?5,?6,'','2014-03-07 10:00:00','0',0)"),
                    {id, checkNo, payee, checkDate, amount, memo});
    return id;
}

} // namespace penvora::test
