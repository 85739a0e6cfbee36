#include "entry/CheckEntry.h"

#include <QStringList>
#include <sqlite3.h>

#include <cmath>

#include "platform/AppError.h"
#include "platform/SqliteDataset.h"
#include "platform/WriteTransaction.h"
#include "store/CheckNumbers.h"
#include "check/StoredValues.h"
#include "store/AccountSession.h"
#include "check/AmountInWords.h"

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
    const char16_t k = key.unicode();
    if (k == 13) {
        return {true, text, start + length};
    } else if (k == 8 || k == 127) {
        if (length > 0)
            after.remove(start, length);
        else if (k == 8 && start > 0)
            after.remove(--cursor, 1);
        else if (k == 127 && start < size)
            after.remove(start, 1);
    } else if (k == u'.' || (k >= u'0' && k <= u'9')) {
        after.replace(start, length, key);
        cursor = start + 1;
    } else {
        return refused;
    }

    if (after.count(QLatin1Char('.')) > 1)
        return refused;
    // Above the limit only when the key makes it so (or larger still): a
    // pasted or stored amount past the limit can still be typed down.
    const std::optional<double> now = plainValue(after);
    if (now && *now > kAmountTypingLimit) {
        const std::optional<double> before = plainValue(text);
        if (!before || *now > *before || *before <= kAmountTypingLimit)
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
    const std::optional<double> plain = decimalValue(text);
    const double v = plain.value_or(0.0);
    if (!plain || !std::isfinite(v))
        throw ConversionError(QStringLiteral("\"%1\" is an invalid float").arg(text));
    return v;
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
    SqliteDataset ds(accountPath);
    ds.open(QStringLiteral("select *, +Amount as StoredAmount from T104 where rowid=?1"), {QVariant(rowId)});
    if (ds.isEmpty())
        return std::nullopt;
    ds.first();
    StoredCheck c;
    c.rowId = rowId;
    c.checkNo = ds.fieldByName(QStringLiteral("CheckNo")).asString();
    c.payee = ds.fieldByName(QStringLiteral("Payee")).asString();
    c.memo = ds.fieldByName(QStringLiteral("Memo")).asString();
    c.note = ds.fieldByName(QStringLiteral("Note1")).asString();
    // An amount no check can carry is shown as it stands, so the user sees
    // it and Save refuses it, rather than as 0.00 that Save would store.
    const QVariant amount = ds.fieldByName(QStringLiteral("StoredAmount")).value();
    c.amount = readStoredAmount(amount).text.value_or(amount.toString());
    c.checkDate = ds.fieldByName(QStringLiteral("CheckDate")).asString();
    c.exField2 = ds.fieldByName(QStringLiteral("ExField2")).asString();
    return c;
}

int categoryIndexFromStored(const QString& exField2, int entryCount)
{
    if (exField2.isEmpty())
        return 0;
    bool ok = false;
    const int n = exField2.trimmed().toInt(&ok);
    return ok && n >= 0 && n < entryCount ? n : -1;
}

QList<QString> payeeList(const QString& accountPath)
{
    SqliteDataset ds(accountPath);
    ds.open(QStringLiteral("select DISTINCT(Payee) from T104"), {});
    QList<QString> out;
    for (ds.first(); !ds.eof(); ds.next()) {
        // The list already starts with its one empty entry.
        const QString payee = ds.fieldByName(QStringLiteral("Payee")).asString();
        if (!payee.isEmpty())
            out << payee;
    }
    return out;
}

SavedCheck insertCheck(AccountSession& session, const CheckEntry& check, const QDateTime& now)
{
    SqliteConnection conn(session.currentAccountPath(), false);
    // Serial, number and row in one write transaction: two windows (or two
    // programs) saving at once never share either, and a failed insert uses
    // no number.
    WriteTransaction tx(conn);
    const qint64 serial = nextCheckSerial(conn.handle());
    const qint64 checkNo = takeCheckNumber(conn.handle());
    conn.exec(QStringLiteral("insert into T104 (CheckID,CheckNo,Payee,CheckDate,Amount,Memo,Note1,AddDate,"
                             "ExField2,checked) values(?1,?2,?3,?4,?5,?6,?7,?8,?9,0)"),
              {QVariant(serial), QString::number(checkNo), check.payee,
               check.checkDate.toString(QStringLiteral("yyyyMMdd")), check.amount, check.memo, check.note,
               now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), QString::number(check.categoryIndex)});
    tx.commit();
    session.currentCheckNo = QString::number(checkNo + 1);
    return {serial, checkNo};
}

std::optional<CheckChanges> editChanges(const ShownCheck& loaded, const ShownCheck& shown)
{
    const std::optional<QString> amount = amountForSave(shown.amount);
    if (!amount)
        return std::nullopt;
    CheckChanges c;
    if (shown.payee != loaded.payee)
        c.payee = shown.payee;
    if (shown.checkDate != loaded.checkDate)
        c.checkDate = shown.checkDate;
    // Compared as shown: a stored 10.555 shows as 10.55, and stays 10.555
    // unless the user changes what is shown.
    if (shown.amount != loaded.amount)
        c.amount = amount;
    if (shown.memo != loaded.memo)
        c.memo = shown.memo;
    if (shown.note != loaded.note)
        c.note = shown.note;
    if (shown.categoryIndex != loaded.categoryIndex)
        c.categoryIndex = shown.categoryIndex;
    return c;
}

bool updateCheck(const QString& accountPath, qint64 rowId, const CheckChanges& changes, const QDateTime& now)
{
    // Only what changed is named: a column left out keeps its value byte for
    // byte (a NULL, a number in a text column, text that is not UTF-8), which
    // no value read back and bound again could promise.
    QStringList set;
    QVariantList values;
    auto put = [&set, &values](const char* column, const QVariant& value) {
        values << value;
        set << QStringLiteral("%1=?%2").arg(QLatin1String(column)).arg(values.size());
    };
    if (changes.payee)
        put("Payee", *changes.payee);
    if (changes.checkDate)
        put("CheckDate", changes.checkDate->toString(QStringLiteral("yyyyMMdd")));
    if (changes.amount)
        put("Amount", *changes.amount);
    if (changes.memo)
        put("Memo", *changes.memo);
    if (changes.note)
        put("Note1", *changes.note);
    put("AddDate", now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    if (changes.categoryIndex)
        put("ExField2", QString::number(*changes.categoryIndex));
    values << QVariant(rowId);

    SqliteConnection conn(accountPath, false);
    conn.exec(QStringLiteral("update T104 set %1,checked=0  where rowid=?%2")
                  .arg(set.join(QLatin1Char(',')))
                  .arg(values.size()),
              values);
    return sqlite3_changes(conn.handle()) > 0;
}

} // namespace penvora
