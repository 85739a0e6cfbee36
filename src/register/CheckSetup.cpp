/*
 * Loads, checks and writes the one settings row in an account file's T100 table that drives check
 * printing. LoadCheckSetup reads the first row into typed fields. The setup window's entry goes
 * through ValidateCheckSetup first and then SaveCheckSetup, which updates the existing first row
 * by its ID or inserts row 1 when the table is empty. Both statement builders assemble SQL as text
 * and quote every text value through quoted, and SaveCheckSetup raises when its statement changed
 * no row. The column-name table and textField share one index order, so a single loop reads all
 * sixteen text columns.
 */
#include "register/CheckSetup.h"

#include <sqlite3.h>

#include <QStringList>

#include "platform/DatabaseError.h"
#include "platform/Sqlite3Dataset.h"
#include "store/DataModule.h"

namespace penvora {

namespace {

// Column names in the same order as the fields textField returns: index i here and index i there
// must name the same setting, or a load would put one column's text into another field.
const char* const kTextColumns[16] = {"BankName",      "BankInfo1",      "BankInfo2",      "BankInfo3",
                                      "TransitCode",   "BankRouteNo",    "BankAccountNo",  "CurrentCheckNo",
                                      "CheckNoPrefix", "CheckNoSuffix",  "Signature",      "Logo",
                                      "Company1",      "Company2",       "Company3",       "Company4"};

// Returns the i-th text field of t by address, so callers can fill all sixteen in one loop; i must
// be 0 to 15.
QString* textField(CheckSetupTexts& t, int i)
{
    QString* fields[16] = {&t.BankName,      &t.BankInfo1,     &t.BankInfo2,      &t.BankInfo3,
                           &t.TransitCode,   &t.BankRouteNo,   &t.BankAccountNo,  &t.CurrentCheckNo,
                           &t.CheckNoPrefix, &t.CheckNoSuffix, &t.Signature,      &t.Logo,
                           &t.Company1,      &t.Company2,      &t.Company3,       &t.Company4};
    return fields[i];
}

// A text inside single quotes, its own quotes doubled.
QString quoted(const QString& text)
{
    return QLatin1Char('\'') + ProcessStr(text) + QLatin1Char('\'');
}

bool isBlank(const QString& text)
{
    // A text holding only spaces, tabs or line breaks counts as blank, so a required field of "
    // " fails just as "" does.
    return text.trimmed().isEmpty();
}

bool isIntegerText(const QString& text)
{
    // An optional leading minus, then one or more digits: "12" and "-12" pass, while "-", "" and
    // "1.0" fail.
    const QString t = text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

StoredCheckSetup LoadCheckSetup(const QString& accountPath)
{
    TSqlite3Dataset ds(accountPath);
    ds.SetSQL(QStringLiteral("select * from T100"));
    ds.Open();
    ds.First();
    StoredCheckSetup s;
    // An empty table returns the struct unchanged, before any field is looked up.
    if (ds.IsEmpty())
        return s;
    // Each lookup builds the column name from Latin-1 text, so the names here must match the
    // table's columns exactly as spelled.
    auto field = [&](const char* name) { return ds.FieldByName(QString::fromLatin1(name)); };
    // One pass over the paired tables copies the sixteen text columns as text.
    for (int i = 0; i < 16; ++i)
        *textField(s.texts, i) = field(kTextColumns[i]).AsString();
    s.OffsetLeft = field("OffsetLeft").AsFloat();
    s.OffsetRight = field("OffsetRight").AsFloat();
    s.OffsetUp = field("OffsetUp").AsFloat();
    s.OffsetDown = field("OffsetDown").AsFloat();
    s.ChecksPerPage = field("ChecksPerPage").AsInteger();
    s.CheckMargin = field("CheckMargin").AsFloat();
    // Only the exact stored text "1" turns the option on; "0", an empty cell or " 1" leave it off.
    s.BlankBankStock = field("BlankBankStock").AsString() == QLatin1String("1");
    return s;
}

bool IsCheckNumberText(const QString& text)
{
    // The 18-digit ceiling means any accepted text converts to a qint64 without overflow, since
    // eighteen nines is still below 9.2 × 10^18. Signs, blanks and points fail the digit loop.
    if (text.isEmpty() || text.size() > kMaxCheckNumberDigits)
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

std::optional<CheckSetupProblem> ValidateCheckSetup(const CheckSetupEntry& entry)
{
    const CheckSetupTexts& t = entry.texts;
    // The tests run in this order and the first failure returns, so an entry that lacks both bank
    // name and account reports only the bank name.
    if (isBlank(t.BankName))
        return CheckSetupProblem{CheckSetupField::BankName, QStringLiteral("Bank name is required!")};
    if (isBlank(t.BankInfo1))
        return CheckSetupProblem{CheckSetupField::BankInfo1, QStringLiteral("Bank information is required!")};
    if (isBlank(t.BankRouteNo))
        return CheckSetupProblem{CheckSetupField::BankRouteNo, QStringLiteral("Routing number is required!")};
    if (isBlank(t.BankAccountNo))
        return CheckSetupProblem{CheckSetupField::BankAccountNo, QStringLiteral("Bank account is required!")};
    // A blank number is reported as missing before the format test, so "   " gets the required
    // message and not the digits one.
    if (isBlank(t.CurrentCheckNo))
        return CheckSetupProblem{CheckSetupField::CurrentCheckNo, QStringLiteral("Cuurent check no is required!")};
    // The next check takes this number: a typo here must not turn into
    // check number 0.
    if (!IsCheckNumberText(t.CurrentCheckNo))
        return CheckSetupProblem{CheckSetupField::CurrentCheckNo,
                                 QStringLiteral("The current check no must be a whole number of 1 to %1 digits "
                                                "(digits only, no blanks, signs or points).")
                                     .arg(kMaxCheckNumberDigits)};
    if (isBlank(t.Company1))
        return CheckSetupProblem{CheckSetupField::Company1, QStringLiteral("Personal information is required!")};
    // Only the fields tested above can block a save; BankInfo2, BankInfo3, TransitCode, prefix,
    // suffix and the offsets are never tested here.
    return std::nullopt;
}

QString FloatToStr(double value)
{
    // This test is also true for negative zero, so that value is written as "0" too and never
    // carries a sign.
    if (value == 0)
        return QStringLiteral("0");
    // Format 'g' with precision 15 drops trailing zeros: 0.36 gives "0.36" and 1.50 gives "1.5".
    return QString::number(value, 'g', 15);
}

QString CheckSetupUpdateSql(const CheckSetupEntry& entry, const QString& idText)
{
    const CheckSetupTexts& t = entry.texts;
    // The text columns and the offsets go in as quoted literals, while ChecksPerPage and
    // CheckMargin go in as bare numbers. ExField1 is always rewritten as 'Top', and FourPerPage
    // gives 4 when true and 3 when false.
    const QStringList sets = {
        QStringLiteral("BankName=") + quoted(t.BankName),
        QStringLiteral("BankInfo1=") + quoted(t.BankInfo1),
        QStringLiteral("BankInfo2=") + quoted(t.BankInfo2),
        QStringLiteral("BankInfo3=") + quoted(t.BankInfo3),
        QStringLiteral("TransitCode=") + quoted(t.TransitCode),
        QStringLiteral("BankRouteNo=") + quoted(t.BankRouteNo),
        QStringLiteral("BankAccountNo=") + quoted(t.BankAccountNo),
        QStringLiteral("CurrentCheckNo=") + quoted(t.CurrentCheckNo),
        QStringLiteral("CheckNoPrefix=") + quoted(t.CheckNoPrefix),
        QStringLiteral("CheckNoSuffix=") + quoted(t.CheckNoSuffix),
        QStringLiteral("Signature=") + quoted(t.Signature),
        QStringLiteral("Logo=") + quoted(t.Logo),
        QStringLiteral("Company1=") + quoted(t.Company1),
        QStringLiteral("Company2=") + quoted(t.Company2),
        QStringLiteral("Company3=") + quoted(t.Company3),
        QStringLiteral("Company4=") + quoted(t.Company4),
        // A spin field's text is a number already; doubling quotes keeps
        // even an odd one inside its literal.
        QStringLiteral("OffsetLeft=") + quoted(entry.OffsetLeft),
        QStringLiteral("OffsetRight=") + quoted(entry.OffsetRight),
        QStringLiteral("OffsetUp=") + quoted(entry.OffsetUp),
        QStringLiteral("OffsetDown=") + quoted(entry.OffsetDown),
        QStringLiteral("BlankBankStock=") + quoted(entry.BlankBankStock ? QStringLiteral("1") : QStringLiteral("0")),
        QStringLiteral("ExField1=") + quoted(QStringLiteral("Top")),
        QStringLiteral("ChecksPerPage=") + QString::number(entry.FourPerPage ? 4 : 3),
        QStringLiteral("CheckMargin=") + FloatToStr(entry.CheckMargin),
    };
    // The row's ID goes in bare when it is a number, as every row the program
    // writes has; anything else stays inside a literal.
    const QString id = isIntegerText(idText) ? idText : quoted(idText);
    // Example: ID text "7" ends the statement with "where id=7", and "-3" is also left bare.
    return QStringLiteral("update T100 set ") + sets.join(QLatin1Char(',')) + QStringLiteral(" where id=") + id;
}

QString CheckSetupInsertSql(const CheckSetupEntry& entry)
{
    const CheckSetupTexts& t = entry.texts;
    // The column list and the value list pair by position, 23 entries each; a column added to one
    // and not the other shifts every later value into the wrong column.
    const QStringList columns = {
        QStringLiteral("ID"),          QStringLiteral("BankName"),      QStringLiteral("BankInfo1"),
        QStringLiteral("BankInfo2"),   QStringLiteral("BankInfo3"),     QStringLiteral("TransitCode"),
        QStringLiteral("BankRouteNo"), QStringLiteral("BankAccountNo"), QStringLiteral("CurrentCheckNo"),
        QStringLiteral("CheckNoPrefix"), QStringLiteral("CheckNoSuffix"), QStringLiteral("Signature"),
        QStringLiteral("Logo"),        QStringLiteral("ChecksPerPage"), QStringLiteral("CheckMargin"),
        QStringLiteral("Company1"),    QStringLiteral("Company2"),      QStringLiteral("Company3"),
        QStringLiteral("Company4"),    QStringLiteral("CheckWidth"),    QStringLiteral("CheckHeight"),
        QStringLiteral("ExField1"),    QStringLiteral("BlankBankStock")};
    // The row is always created with ID 1, with CheckWidth '8.5' and CheckHeight '3.5' as quoted
    // text. The four offset columns are not named, so they take the table's defaults.
    const QStringList values = {
        QStringLiteral("1"),
        quoted(t.BankName),
        quoted(t.BankInfo1),
        quoted(t.BankInfo2),
        quoted(t.BankInfo3),
        quoted(t.TransitCode),
        quoted(t.BankRouteNo),
        quoted(t.BankAccountNo),
        quoted(t.CurrentCheckNo),
        quoted(t.CheckNoPrefix),
        quoted(t.CheckNoSuffix),
        quoted(t.Signature),
        quoted(t.Logo),
        QString::number(entry.FourPerPage ? 4 : 3),
        FloatToStr(entry.CheckMargin),
        quoted(t.Company1),
        quoted(t.Company2),
        quoted(t.Company3),
        quoted(t.Company4),
        quoted(QStringLiteral("8.5")),
        quoted(QStringLiteral("3.5")),
        quoted(QStringLiteral("Top")),
        quoted(entry.BlankBankStock ? QStringLiteral("1") : QStringLiteral("0"))};
    return QStringLiteral("insert into T100 (") + columns.join(QLatin1Char(',')) + QStringLiteral(") values(")
           + values.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString SaveCheckSetup(const QString& accountPath, const CheckSetupEntry& entry)
{
    TSqlite3Dataset ds(accountPath);
    ds.SetSQL(QStringLiteral("select * from T100"));
    ds.Open();
    QString sql;
    // The update targets the ID of the first row the select returns, read as text, so in an
    // account with several rows only that row is rewritten.
    if (ds.RecordCount() != 0) {
        ds.First();
        sql = CheckSetupUpdateSql(entry, ds.FieldByName(QStringLiteral("ID")).AsString());
    } else {
        sql = CheckSetupInsertSql(entry);
    }
    // The statement runs on its own connection after the dataset's read; sqlite3_changes below
    // counts only the rows changed by this connection's latest statement.
    SqliteConnection conn(accountPath, false);
    conn.exec(sql);
    // A row whose ID no longer matches would take the update silently.
    if (sqlite3_changes(conn.handle()) == 0)
        throw AppError(QStringLiteral("The account's settings row could not be found, so nothing was saved."));
    // Returns exactly the SQL that ran, as one of the two builders produced it.
    return sql;
}

} // namespace penvora
