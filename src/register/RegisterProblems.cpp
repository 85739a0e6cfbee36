/*
 * Finds the register's checks whose stored date or amount cannot be shown, for one message at
 * load. Each row first gets a cheap test that decodes no long text. Only a row that fails it is
 * built into full check values by registerCheck and judged by checkFace, so each fault is worded
 * as the check picture words it. The first checksNamed faulty checks give lines; the rest are only
 * counted.
 */
#include "register/RegisterProblems.h"

#include "platform/SqliteDataset.h"
#include "platform/TextExcerpt.h"
#include "platform/TextFormats.h"
#include "store/StoredDates.h"

namespace penvora {

namespace {

using Cell = SqliteDataset::CellView;

// An amount every check face shows, in figures and in words.
bool amountShows(const Cell& amount)
{
    // Null and Text fail through the kind test; a number must fall from 0 to 99999999.99
    // inclusive.
    const double value = amount.kind == Cell::Kind::Integer ? double(amount.integer) : amount.real;
    return (amount.kind == Cell::Kind::Integer || amount.kind == Cell::Kind::Float) && value >= 0
           && value <= 99999999.99;
}

// The stored date of eight digits, as nearly every check holds it, read by
// the one rule without decoding anything longer.
bool dateShows(const Cell& date)
{
    // Only text of exactly eight bytes is tried; any other date is left to the full check face.
    return date.kind == Cell::Kind::Text && date.text.size() == 8
           && checkDateFromStored(QString::fromLatin1(date.text)).isValid();
}

} // namespace

QString RegisterProblems::message() const
{
    QString text = lines.join(QLatin1Char('\n'));
    // With 20 checks named and 23 found faulty, the message holds the first 20 checks' lines, then
    // "3 more checks…". One check may give several lines.
    if (checksLeft > 0)
        text += QStringLiteral("\n%1 more checks have stored values that cannot be shown.").arg(checksLeft);
    return text;
}

CheckFaceValues registerCheck(const SqliteDataset& rows, int row, bool forMessage)
{
    // As the field's asString reads it.
    auto text = [&](const char* name) {
        const int field = rows.fieldIndex(QLatin1String(name));
        const Cell cell = field < 0 ? Cell() : rows.cellView(row, field);
        switch (cell.kind) {
        case Cell::Kind::Null: return QString();
        case Cell::Kind::Integer: return QString::number(cell.integer);
        case Cell::Kind::Float: return floatText(cell.real);
        case Cell::Kind::Text: break;
        }
        return QString::fromUtf8(cell.text);
    };
    CheckFaceValues check;
    check.checkDate = text("CheckDate");
    check.checkNo = text("CheckNo");
    if (!forMessage)
        check.memo = text("Memo");
    const int payee = rows.fieldIndex(QStringLiteral("Payee"));
    // For a message, only the beginning of a text payee is decoded, and no memo is read.
    if (payee >= 0 && forMessage) {
        const Cell cell = rows.cellView(row, payee);
        check.payee = cell.kind == Cell::Kind::Text ? textExcerpt(cell.text) : text("Payee");
    } else {
        check.payee = text("Payee");
    }
    const int amount = rows.fieldIndex(QStringLiteral("StoredAmount"));
    check.amount = amount < 0 ? QVariant() : rows.value(row, amount);
    return check;
}

RegisterProblems storedValueProblems(const SqliteDataset& rows, int checksNamed)
{
    RegisterProblems problems;
    const int dateField = rows.fieldIndex(QStringLiteral("CheckDate"));
    const int amountField = rows.fieldIndex(QStringLiteral("StoredAmount"));
    // An inactive dataset, or one without a date or an amount field, reports no problems.
    if (!rows.active() || dateField < 0 || amountField < 0)
        return problems;
    int checksNamedSoFar = 0;
    for (int row = 0; row < rows.recordCount(); ++row) {
        if (dateShows(rows.cellView(row, dateField)) && amountShows(rows.cellView(row, amountField)))
            continue;
        // The face names the fault as the picture would.
        const QStringList faults = checkFace(registerCheck(rows, row, true), MicrValues{}).problems();
        // A row that fails the quick test but shows no fault on the face is not counted.
        if (faults.isEmpty())
            continue;
        if (checksNamedSoFar < checksNamed) {
            problems.lines << faults;
            ++checksNamedSoFar;
        } else {
            ++problems.checksLeft;
        }
    }
    return problems;
}

} // namespace penvora
