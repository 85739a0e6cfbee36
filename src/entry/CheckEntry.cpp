#include "entry/CheckEntry.h"

#include <QStringList>
#include <sqlite3.h>

#include "check/Amount.h"
#include "platform/SqliteDataset.h"
#include "platform/TextFormats.h"
#include "platform/WriteTransaction.h"
#include "store/AccountSession.h"
#include "store/CheckNumbers.h"

namespace penvora {

std::optional<StoredCheck> loadCheck(const QString& accountPath, qint64 rowId)
{
    SqliteDataset row(accountPath);
    row.open(QStringLiteral("select *, +Amount as StoredAmount from T104 where rowid=?1"), {QVariant(rowId)});
    if (row.isEmpty())
        return std::nullopt;
    row.first();
    StoredCheck check;
    check.rowId = rowId;
    check.checkNo = row.fieldByName(QStringLiteral("CheckNo")).asString();
    check.payee = row.fieldByName(QStringLiteral("Payee")).asString();
    check.memo = row.fieldByName(QStringLiteral("Memo")).asString();
    check.note = row.fieldByName(QStringLiteral("Note1")).asString();
    // An amount no check can carry is shown as it stands, so the user sees
    // it and Save refuses it, rather than as 0.00 that Save would store.
    const QVariant amount = row.fieldByName(QStringLiteral("StoredAmount")).value();
    check.amount = readStoredAmount(amount).text.value_or(amount.toString());
    check.checkDate = row.fieldByName(QStringLiteral("CheckDate")).asString();
    check.category = row.fieldByName(QStringLiteral("ExField2")).asString();
    return check;
}

int categoryIndexFromStored(const QString& stored, int entryCount)
{
    if (stored.isEmpty())
        return 0;
    bool ok = false;
    const int position = stored.trimmed().toInt(&ok);
    return ok && position >= 0 && position < entryCount ? position : -1;
}

QList<QString> payeeList(const QString& accountPath)
{
    SqliteDataset payees(accountPath);
    payees.open(QStringLiteral("select DISTINCT(Payee) from T104"), {});
    QList<QString> out;
    for (payees.first(); !payees.eof(); payees.next()) {
        // The list already starts with its one empty entry.
        const QString payee = payees.fieldByName(QStringLiteral("Payee")).asString();
        if (!payee.isEmpty())
            out << payee;
    }
    return out;
}

SavedCheck insertCheck(AccountSession& session, const CheckEntry& check, const QDateTime& now)
{
    SqliteConnection connection(session.currentAccountPath(), false);
    // Serial, number and row in one write transaction: two windows (or two
    // programs) saving at once never share either, and a failed insert uses
    // no number.
    WriteTransaction transaction(connection);
    const qint64 serial = nextCheckSerial(connection.handle());
    const qint64 checkNo = takeCheckNumber(connection.handle());
    connection.exec(QStringLiteral("insert into T104 (CheckID,CheckNo,Payee,CheckDate,Amount,Memo,Note1,AddDate,"
                                   "ExField2,checked) values(?1,?2,?3,?4,?5,?6,?7,?8,?9,0)"),
                    {QVariant(serial), QString::number(checkNo), check.payee,
                     check.checkDate.toString(QStringLiteral("yyyyMMdd")), check.amount, check.memo, check.note,
                     storedAddDate(now), QString::number(check.categoryIndex)});
    transaction.commit();
    session.noteStoredCheckNumber(checkNo + 1);
    return {serial, checkNo};
}

std::optional<CheckChanges> editChanges(const ShownCheck& loaded, const ShownCheck& shown)
{
    const std::optional<QString> amount = amountForSave(shown.amount);
    if (!amount)
        return std::nullopt;
    CheckChanges changes;
    if (shown.payee != loaded.payee)
        changes.payee = shown.payee;
    if (shown.checkDate != loaded.checkDate)
        changes.checkDate = shown.checkDate;
    // Compared as shown: a stored 10.555 shows as 10.55, and stays 10.555
    // unless the user changes what is shown.
    if (shown.amount != loaded.amount)
        changes.amount = amount;
    if (shown.memo != loaded.memo)
        changes.memo = shown.memo;
    if (shown.note != loaded.note)
        changes.note = shown.note;
    if (shown.categoryIndex != loaded.categoryIndex)
        changes.categoryIndex = shown.categoryIndex;
    return changes;
}

bool updateCheck(const QString& accountPath, qint64 rowId, const CheckChanges& changes, const QDateTime& now)
{
    // Only what changed is named: a column left out keeps its value byte for
    // byte (a NULL, a number in a text column, text that is not UTF-8), which
    // no value read back and bound again could promise.
    QStringList assignments;
    QVariantList values;
    auto setColumn = [&assignments, &values](const char* column, const QVariant& value) {
        values << value;
        assignments << QStringLiteral("%1=?%2").arg(QLatin1String(column)).arg(values.size());
    };
    if (changes.payee)
        setColumn("Payee", *changes.payee);
    if (changes.checkDate)
        setColumn("CheckDate", changes.checkDate->toString(QStringLiteral("yyyyMMdd")));
    if (changes.amount)
        setColumn("Amount", *changes.amount);
    if (changes.memo)
        setColumn("Memo", *changes.memo);
    if (changes.note)
        setColumn("Note1", *changes.note);
    setColumn("AddDate", storedAddDate(now));
    if (changes.categoryIndex)
        setColumn("ExField2", QString::number(*changes.categoryIndex));
    values << QVariant(rowId);

    SqliteConnection connection(accountPath, false);
    connection.exec(QStringLiteral("update T104 set %1,checked=0  where rowid=?%2")
                        .arg(assignments.join(QLatin1Char(',')))
                        .arg(values.size()),
                    values);
    return sqlite3_changes(connection.handle()) > 0;
}

} // namespace penvora
