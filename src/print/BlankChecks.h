#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/Report.h"

namespace penvora {

class AccountSession;

// What the blank-check window asks for.
struct BlankCheckOptions {
    int copies = 1;                // pages
    bool includeSignature = true;
    int checksPerPage = 3;         // 3 or 4
    double margin = 0.36;          // inches after each check, 3 per page only
};

// Lays out pages of blank checks on the report (its pages replaced): every
// check takes the account's next number. The layout is read before the
// first number is taken; a number that cannot be taken (or stored) stops the
// run and leaves no page. Every number taken is added to *taken, also when
// the run stops. Returns one line per item left out: a layout row with a
// number that cannot be read, a picture that does not decode.
QStringList buildBlankCheckPages(AccountSession& session, const BlankCheckOptions& options, Report& report,
                                 QList<qint64>* taken = nullptr);

// What a failed print adds about the numbers it used up, so the checks can
// be voided: "check numbers 3001 to 3006 were used", one number or a list
// where they do not follow on.
QString numbersUsedText(const QList<qint64>& numbers);

} // namespace penvora
