#include "entry/Categories.h"

#include "platform/SqliteDataset.h"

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

qint64 addCategory(const QString& accountPath, const QString& name)
{
    SqliteDataset nextId(accountPath);
    nextId.open(QStringLiteral("select max(Id)+1 as id from T111 "), {});
    const SqliteDataset::Field highest = nextId.fieldByName(QStringLiteral("id"));
    const qint64 id = highest.isNull() ? 1 : highest.asInteger();

    SqliteDataset insert(accountPath);
    insert.execSql(QStringLiteral("insert into T111 (ID, Field1) values(?1,?2)"), {QVariant(id), name});
    return id;
}

void renameCategory(const QString& accountPath, qint64 id, const QString& name)
{
    SqliteDataset update(accountPath);
    update.execSql(QStringLiteral("update T111 set Field1=?1 where ID=?2"), {name, QVariant(id)});
}

} // namespace penvora
