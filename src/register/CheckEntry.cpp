/*
 * Holds the rules for the check amount field and the reads and writes of table T104 for the entry
 * window. Amount text passes through AmountKeyFilter on each key, AmountExitText when the field is
 * left, and AmountForSave at save, which yields the string stored. InsertCheck takes the serial
 * and the check number inside one write transaction, then advances dm.CurCheckNo. UpdateCheck
 * rewrites a row by rowid and uses sqlite3_changes to report whether that row existed.
 */
#include "register/CheckEntry.h"

#include <sqlite3.h>

#include <QLocale>
#include <cmath>

#include "platform/DatabaseError.h"
#include "platform/Sqlite3Dataset.h"
#include "platform/WriteTransaction.h"
#include "store/CheckNumbers.h"
#include "store/DataModule.h"
#include "store/DigitToEn.h"

namespace penvora {

namespace {

// The highest amount the words on a check can spell.
constexpr double kAmountWordsLimit = 99999999.99;

// Both "" and "." mean no amount yet, so a field holding only the decimal point counts as 0.
bool isBlankAmount(const QString& text)
{
    return text.isEmpty() || text == QLatin1String(".");
}

} // namespace

AmountKey AmountKeyFilter(const QString& text, QChar key)
{
    QString before = text;
    bool ok = false;
    // The C locale makes "." the decimal separator whatever the user's locale, so "1,5" fails to
    // parse.
    const double v = QLocale::c().toDouble(text, &ok);
    // For example, "12345678.9" is above 9999999.99, so the key is judged against "0.00"; text
    // that fails to parse is kept as it is.
    if (ok && v > kAmountTypingLimit)
        before = QStringLiteral("0.00");

    const char16_t k = key.unicode();
    // 8 is Backspace and 13 is Enter; a minus sign, letters and spaces are refused.
    bool accept = k == 8 || k == 13 || k == u'.' || (k >= u'0' && k <= u'9');
    // Judged on the text the key will land in, so a field that starts over
    // never ends up as "0.00.".
    if (k == u'.' && before.contains(QLatin1Char('.')))
        accept = false;
    return {accept, before};
}

double AmountValue(const QString& text)
{
    if (isBlankAmount(text))
        return 0.0;
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    // Also refuses infinite or NaN results that the parse itself would accept.
    if (!ok || !std::isfinite(v))
        throw ConversionError(QStringLiteral("\"%1\" is an invalid float").arg(text));
    return v;
}

QString AmountExitText(const QString& text)
{
    // A blank field leaves as FormatAmount(0); text that is not a number throws ConversionError
    // out of here.
    return FormatAmount(AmountValue(text));
}

std::optional<QString> AmountForSave(const QString& text)
{
    double v = 0.0;
    try {
        v = AmountValue(text);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
    // The limit is judged on the formatted value, so rounding to two decimals decides, not the raw
    // typed digits.
    if (v < 0 || QLocale::c().toDouble(FormatAmount(v)) > kAmountWordsLimit)
        return std::nullopt;
    // The text is returned as typed rather than formatted, so "12.5" is stored as "12.5".
    return isBlankAmount(text) ? QStringLiteral("0.00") : text;
}

std::optional<StoredCheck> LoadCheck(const QString& accountPath, qint64 rowId)
{
    TSqlite3Dataset ds(accountPath);
    ds.Open(QStringLiteral("select * from T104 where rowid=?1"), {QVariant(rowId)});
    if (ds.IsEmpty())
        return std::nullopt;
    ds.First();
    StoredCheck c;
    c.rowId = rowId;
    c.checkNo = ds.FieldByName(QStringLiteral("CheckNo")).AsString();
    c.payee = ds.FieldByName(QStringLiteral("Payee")).AsString();
    c.memo = ds.FieldByName(QStringLiteral("Memo")).AsString();
    c.note = ds.FieldByName(QStringLiteral("Note1")).AsString();
    // The stored number is reformatted, so the window always shows it through FormatAmount.
    c.amount = FormatAmount(ds.FieldByName(QStringLiteral("Amount")).AsFloat());
    c.checkDate = ds.FieldByName(QStringLiteral("CheckDate")).AsString();
    c.exField2 = ds.FieldByName(QStringLiteral("ExField2")).AsString();
    return c;
}

int CategoryIndexFromStored(const QString& exField2, int entryCount)
{
    if (exField2.isEmpty())
        return 0;
    bool ok = false;
    const int n = exField2.trimmed().toInt(&ok);
    // With 5 entries, "3" gives 3, " 2 " gives 2, while "7", "-1" and "x" all give -1.
    return ok && n >= 0 && n < entryCount ? n : -1;
}

QList<QString> PayeeList(const QString& accountPath)
{
    TSqlite3Dataset ds(accountPath);
    ds.Open(QStringLiteral("select DISTINCT(Payee) from T104"), {});
    QList<QString> out;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        // The list already starts with its one empty entry.
        const QString payee = ds.FieldByName(QStringLiteral("Payee")).AsString();
        if (!payee.isEmpty())
            out << payee;
    }
    return out;
}

SavedCheck InsertCheck(TDataModule1& dm, const CheckEntry& check, const QDateTime& now)
{
    SqliteConnection conn(dm.CurrentAccountPath(), false);
    // Serial, number and row in one write transaction: two windows (or two
    // programs) saving at once never share either, and a failed insert uses
    // no number.
    WriteTransaction tx(conn);
    // Both values are read on the same connection inside the open transaction.
    const qint64 serial = NextCheckSerial(conn.handle());
    const qint64 checkNo = TakeCheckNumber(conn.handle());
    conn.exec(QStringLiteral("insert into T104 (CheckID,CheckNo,Payee,CheckDate,Amount,Memo,Note1,AddDate,"
                             "ExField2,checked) values(?1,?2,?3,?4,?5,?6,?7,?8,?9,0)"),
              {QVariant(serial), QString::number(checkNo), check.payee,
               check.checkDate.toString(QStringLiteral("yyyyMMdd")), check.amount, check.memo, check.note,
               now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), QString::number(check.categoryIndex)});
    tx.Commit();
    // Set only after the commit, so a failed save leaves the proposed next number unchanged.
    dm.CurCheckNo = QString::number(checkNo + 1);
    return {serial, checkNo};
}

bool UpdateCheck(const QString& accountPath, qint64 rowId, const QString& checkNo, const CheckEntry& check,
                 const QDateTime& now)
{
    SqliteConnection conn(accountPath, false);
    // An empty checkNo is written as NULL. The row's checked flag is reset to 0, and CheckID is
    // left untouched.
    conn.exec(QStringLiteral("update T104 set CheckNo=?1,Payee=?2,CheckDate=?3,Amount=?4,Memo=?5,Note1=?6,"
                             "AddDate=?7,ExField2=?8,checked=0  where rowid=?9"),
              {checkNo.isEmpty() ? QVariant() : QVariant(checkNo), check.payee,
               check.checkDate.toString(QStringLiteral("yyyyMMdd")), check.amount, check.memo, check.note,
               now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), QString::number(check.categoryIndex),
               QVariant(rowId)});
    // sqlite3_changes counts the rows changed by this connection's last statement; 0 means no row
    // had this rowid.
    return sqlite3_changes(conn.handle()) > 0;
}

} // namespace penvora
