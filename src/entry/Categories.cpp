#include "entry/Categories.h"

#include <sqlite3.h>

#include <limits>

#include "platform/AppError.h"
#include "platform/SqliteDataset.h"
#include "platform/TextExcerpt.h"
#include "platform/WriteTransaction.h"

namespace penvora {

QList<Category> categoryList(const QString& accountPath)
{
    SqliteDataset rows(accountPath);
    rows.open(QStringLiteral("select * from T111"), {});
    QList<Category> out;
    for (rows.first(); !rows.eof(); rows.next())
        out.append({rows.fieldByName(QStringLiteral("ID")).asInteger(),
                    rows.fieldByName(QStringLiteral("Field1")).asString()});
    return out;
}

namespace {

// The highest ID as stored: null, qint64, double or QString.
QVariant highestCategoryId(sqlite3* db)
{
    SqliteStatement read(db, "select max(ID) as id from T111");
    read.step();   // an aggregate always gives its one row
    switch (sqlite3_column_type(read.stmt, 0)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(read.stmt, 0)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(read.stmt, 0));
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(read.stmt, 0));
        return QString::fromUtf8(text, sqlite3_column_bytes(read.stmt, 0));
    }
    }
}

} // namespace

qint64 addCategory(const QString& accountPath, const QString& name)
{
    // The highest ID is read and the new one written in one write
    // transaction: two windows (or two copies of the program) adding at once
    // never take the same ID.
    SqliteConnection connection(accountPath, false);
    WriteTransaction transaction(connection);
    const QVariant highest = highestCategoryId(connection.handle());
    qint64 id = 1;
    if (!highest.isNull()) {
        // A rename finds its row by ID, so the new one must not repeat one in
        // use. Past the largest integer, or after an ID that is no whole
        // number (never written here), there is no next ID to take: refused
        // rather than a free one guessed, which would break the rule that
        // later categories carry higher IDs.
        if (highest.typeId() != QMetaType::LongLong)
            throw AppError(QStringLiteral("The category \"%1\" was not added: the highest category ID in the account "
                                          "file \"%2\" is \"%3\", which is not a whole number, so no next ID "
                                          "follows it.")
                               .arg(textExcerpt(name), accountPath, textExcerpt(highest.toString())));
        if (highest.toLongLong() == std::numeric_limits<qint64>::max())
            throw AppError(QStringLiteral("The category \"%1\" was not added: the highest category ID in the account "
                                          "file \"%2\" is %3, the largest ID there can be, so no next ID follows it.")
                               .arg(textExcerpt(name), accountPath, highest.toString()));
        id = highest.toLongLong() + 1;
    }

    connection.exec(QStringLiteral("insert into T111 (ID, Field1) values(?1,?2)"), {QVariant(id), name});
    transaction.commit();
    return id;
}

void renameCategory(const QString& accountPath, qint64 id, const QString& name)
{
    SqliteDataset update(accountPath);
    update.execSql(QStringLiteral("update T111 set Field1=?1 where ID=?2"), {name, QVariant(id)});
}

} // namespace penvora
