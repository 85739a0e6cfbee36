#include "entry/Categories.h"

#include "platform/SqliteDataset.h"

namespace penvora {

QList<Category> categoryList(const QString& accountPath)
{
    SqliteDataset ds(accountPath);
    ds.open(QStringLiteral("select * from T111"), {});
    QList<Category> out;
    for (ds.first(); !ds.eof(); ds.next())
        out.append({ds.fieldByName(QStringLiteral("ID")).asInteger(), ds.fieldByName(QStringLiteral("Field1")).asString()});
    return out;
}

qint64 addCategory(const QString& accountPath, const QString& name)
{
    SqliteDataset next(accountPath);
    next.open(QStringLiteral("select max(Id)+1 as id from T111 "), {});
    const qint64 id = next.fieldByName(QStringLiteral("id")).isNull() ? 1 : next.fieldByName(QStringLiteral("id")).asInteger();

    SqliteDataset ins(accountPath);
    ins.execSql(QStringLiteral("insert into T111 (ID, Field1) values(?1,?2)"), {QVariant(id), name});
    return id;
}

void renameCategory(const QString& accountPath, qint64 id, const QString& name)
{
    SqliteDataset ds(accountPath);
    ds.execSql(QStringLiteral("update T111 set Field1=?1 where ID=?2"), {name, QVariant(id)});
}

} // namespace penvora
