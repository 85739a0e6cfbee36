#include "entry/CheckEntry.h"

#include <cmath>

#include <QStringList>
#include <sqlite3.h>

#include "check/AmountInWords.h"
#include "check/StoredValues.h"
#include "platform/AppError.h"
#include "platform/SqliteDataset.h"
#include "platform/WriteTransaction.h"
#include "store/AccountSession.h"
#include "store/CheckNumbers.h"

namespace penvora {

namespace {

bool isBlankAmount(const QString& text)
{
    return text.isEmpty() || text == QLatin1String(".");
}

// Digits with at most one "." anywhere; nothing else.
bool isPlainDecimal(const QString& text)
{
    int points = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('.'))
            ++points;
        else if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return points <= 1;
}

// The value of a text the field may hold; nothing when it is no plain decimal.
std::optional<double> plainValue(const QString& text)
{
    if (!isPlainDecimal(text))
        return std::nullopt;
    return isBlankAmount(text) ? 0.0 : decimalValue(text);
}

} // namespace

AmountKey amountKeyFilter(const QString& text, int selStart, int selLength, QChar key)
{
    const int size = int(text.size());
    const int start = qBound(0, selStart, size);
    const int length = qBound(0, selLength, size - start);
    const AmountKey refused{false, text, start + length};

    QString after = text;
    int cursor = start;
    const char16_t code = key.unicode();
    if (code == 13) {
        return {true, text, start + length};
    } else if (code == 8 || code == 127) {
        if (length > 0)
            after.remove(start, length);
        else if (code == 8 && start > 0)
            after.remove(--cursor, 1);
        else if (code == 127 && start < size)
            after.remove(start, 1);
    } else if (code == u'.' || (code >= u'0' && code <= u'9')) {
        after.replace(start, length, key);
        cursor = start + 1;
    } else {
        return refused;
    }

    if (after.count(QLatin1Char('.')) > 1)
        return refused;
    // Above the limit only when the key makes it so (or larger still): a
    // pasted or stored amount past the limit can still be typed down.
    const std::optional<double> value = plainValue(after);
    if (value && *value > kAmountTypingLimit) {
        const std::optional<double> before = plainValue(text);
        if (!before || *value > *before || *before <= kAmountTypingLimit)
            return refused;
    }
    return {true, after, cursor};
}

double amountValue(const QString& text)
{
    if (isBlankAmount(text))
        return 0.0;
    // Only a plain decimal (of any length, read exactly): a number reader
    // would take "1,000" or "1e2" and make an amount nobody typed.
    const std::optional<double> exact = decimalValue(text);
    const double value = exact.value_or(0.0);
    if (!exact || !std::isfinite(value))
        throw ConversionError(QStringLiteral("\"%1\" is an invalid float").arg(text));
    return value;
}

QString amountExitText(const QString& text)
{
    return formatAmount(amountValue(text));
}

std::optional<QString> amountForSave(const QString& text)
{
    if (isBlankAmount(text))
        return QStringLiteral("0.00");
    if (!isPlainDecimal(text))
        return std::nullopt;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? text : text.left(point);
    const qsizetype decimals = point < 0 ? 0 : text.size() - point - 1;
    // Up to 99999999.99, counted in digits: no rounding can let more through.
    qsizetype firstDigit = 0;
    while (firstDigit < whole.size() && whole[firstDigit] == QLatin1Char('0'))
        ++firstDigit;
    if (decimals > 2 || whole.size() - firstDigit > 8)
        return std::nullopt;
    return text;
}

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
                     now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), QString::number(check.categoryIndex)});
    transaction.commit();
    session.currentCheckNo = QString::number(checkNo + 1);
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
    setColumn("AddDate", now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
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
