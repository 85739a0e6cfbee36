/*
 * Builds the texts of one check face from the stored check and the account's MICR values. The date
 * and amount are read, and a value that cannot be shown is left empty with a message, named by
 * describeCheck, instead of failing. The payee, number and memo are copied as stored. The fit
 * sizes and fit messages keep their defaults here; problems and fitProblems gather whichever
 * messages are set.
 */
#include "check/CheckFace.h"

#include "check/AmountInWords.h"
#include "check/CheckDescription.h"
#include "check/MicrLine.h"
#include "platform/AppError.h"
#include "platform/TextExcerpt.h"
#include "store/StoredDates.h"

namespace penvora {

namespace {

void setDate(CheckFace& face, const QString& stored, const QString& checkName)
{
    face.date = checkDateDisplayText(stored);
    // An empty display text means the stored date did not read; the message tells a missing date
    // from one that is not a date.
    if (!face.date.isEmpty())
        return;
    if (stored.isEmpty())
        face.dateProblem = QStringLiteral("%1 has no date, so the date is left empty.").arg(checkName);
    else
        face.dateProblem =
            QStringLiteral("%1: the date \"%2\" is not a date, so the date is left empty.")
                .arg(checkName, textExcerpt(stored));
}

// The amount in figures and in words; words only for an amount that reads.
void setAmount(CheckFace& face, const QVariant& stored, const QString& checkName)
{
    const StoredAmount amount = readStoredAmount(stored);
    // An unreadable or negative amount leaves both the figures and the words empty.
    if (!amount.text) {
        face.amountProblem = QStringLiteral("%1: %2, so the amount is left empty.").arg(checkName, amount.problem);
        return;
    }
    face.amount = QStringLiteral("**") + *amount.text;
    // amountInWords raises for amounts under 0.01 or over 99999999.99 other than "0.00"; then only
    // the words are left out, and the figures stay.
    try {
        face.amountWords = amountInWords(*amount.text);
    } catch (const AppError& e) {
        face.wordsProblem = QStringLiteral("%1: the amount %2 cannot be written in words (%3), so the amount in "
                                           "words is left empty.")
                                .arg(checkName, *amount.text, e.message());
    }
}

} // namespace

QStringList CheckFace::problems() const
{
    QStringList lines;
    for (const QString* problem : {&dateProblem, &amountProblem, &wordsProblem})
        if (!problem->isEmpty())
            lines << *problem;
    return lines + fitProblems();
}

QStringList CheckFace::fitProblems() const
{
    QStringList lines;
    for (const QString* problem : {&payeeFitProblem, &amountFitProblem, &wordsFitProblem})
        if (!problem->isEmpty())
            lines << *problem;
    return lines;
}

CheckFace checkFace(const CheckFaceValues& check, const MicrValues& micr)
{
    CheckFace face;
    const QString checkName = describeCheck(check.checkNo, check.payee);
    face.checkNo = check.checkNo;
    face.payee = check.payee;
    face.memo = check.memo;
    setDate(face, check.checkDate, checkName);
    setAmount(face, check.amount, checkName);
    face.micr = micrLine(micr.routingNumber, micr.accountNumber, micr.prefix, check.checkNo, micr.suffix);
    return face;
}

} // namespace penvora
