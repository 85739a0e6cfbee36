/*
 * Reads, adds and renames rows of table T111 in an account file, with ID as the key and Field1 as
 * the name. Each call opens its own dataset on accountPath.
 */
#include "register/Categories.h"

#include "platform/Sqlite3Dataset.h"

namespace penvora {

QList<Category> CategoryList(const QString& accountPath)
{
    TSqlite3Dataset ds(accountPath);
    ds.Open(QStringLiteral("select * from T111"), {});
    QList<Category> out;
    for (ds.First(); !ds.Eof(); ds.Next())
        out.append({ds.FieldByName(QStringLiteral("ID")).AsInteger(), ds.FieldByName(QStringLiteral("Field1")).AsString()});
    return out;
}

qint64 AddCategory(const QString& accountPath, const QString& name)
{
    TSqlite3Dataset next(accountPath);
    next.Open(QStringLiteral("select max(Id)+1 as id from T111 "), {});
    // max(Id)+1 is NULL on an empty table, so the first category gets 1; with IDs 1, 2 and 5 the
    // next is 6.
    const qint64 id = next.FieldByName(QStringLiteral("id")).IsNull() ? 1 : next.FieldByName(QStringLiteral("id")).AsInteger();

    TSqlite3Dataset ins(accountPath);
    // The name is stored exactly as given, empty or untrimmed.
    ins.ExecSQL(QStringLiteral("insert into T111 (ID, Field1) values(?1,?2)"), {QVariant(id), name});
    return id;
}

void RenameCategory(const QString& accountPath, qint64 id, const QString& name)
{
    TSqlite3Dataset ds(accountPath);
    // An ID with no row updates nothing and raises nothing here.
    ds.ExecSQL(QStringLiteral("update T111 set Field1=?1 where ID=?2"), {name, QVariant(id)});
}

} // namespace penvora
