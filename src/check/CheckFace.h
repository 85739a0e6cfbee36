#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// What the face of one check shows, worked out in one place for the picture
// on screen and for the printed page, so both show and name the same.

namespace penvora {

// What the face of one check is made of, as the register stores it.
struct CheckFaceValues {
    QString checkNo;
    QString payee;
    QString checkDate;   // as stored: "yyyyMMdd", dashes allowed
    QVariant amount;     // as stored: a number, or a text that may not be one
    QString memo;
};

// The account's values the MICR line is made of.
struct MicrValues {
    QString routingNumber;
    QString accountNumber;
    QString prefix;
    QString suffix;
};

// The texts of a check face. A text whose stored value cannot be shown is
// left empty, and its message names the check and the value.
struct CheckFace {
    QString checkNo;
    QString payee;
    QString memo;
    QString amount;        // "**1234.50"
    QString amountWords;
    QString date;          // "MM/dd/yyyy"
    QString micr;

    QString dateProblem;
    QString amountProblem;
    QString wordsProblem;  // only when the amount itself could be read

    // The sizes the payee, the amount and the amount in words are set in to
    // end before the next item on their line (check/FaceFit.h); 0 until
    // fitted to a layout, and for a text that does not fit at a size that
    // reads well, which is named and left empty.
    int payeeSize = 0;
    int amountSize = 0;
    int wordsSize = 0;
    QString payeeFitProblem;
    QString amountFitProblem;
    QString wordsFitProblem;

    // Every message, in the order date, amount, amount in words, then the
    // payee, the amount and the amount in words too long for their line.
    QStringList problems() const;
    // The messages of texts too long for their line: such a check is held
    // back from printing.
    QStringList fitProblems() const;
    bool heldBack() const { return !fitProblems().isEmpty(); }
};

CheckFace checkFace(const CheckFaceValues& check, const MicrValues& micr);

} // namespace penvora
