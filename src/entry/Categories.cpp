#include "entry/Categories.h"

#include <limits>

#include "platform/AppError.h"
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
    SqliteDataset highestId(accountPath);
    highestId.open(QStringLiteral("select max(ID) as id from T111"), {});
    const QVariant highest = highestId.fieldByName(QStringLiteral("id")).value();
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
                               .arg(name, accountPath, highest.toString()));
        if (highest.toLongLong() == std::numeric_limits<qint64>::max())
            throw AppError(QStringLiteral("The category \"%1\" was not added: the highest category ID in the account "
                                          "file \"%2\" is %3, the largest ID there can be, so no next ID follows it.")
                               .arg(name, accountPath, highest.toString()));
        id = highest.toLongLong() + 1;
    }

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
