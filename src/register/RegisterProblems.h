#pragma once

#include <QString>
#include <QStringList>

#include "check/CheckFace.h"

namespace penvora {

class SqliteDataset;

// The checks of the register whose stored values cannot be shown (a date
// that is no date, an amount that is no number, is negative or cannot be
// written in words), read once when the register is loaded: one message
// names them all, and the picture of such a check then shows the rest
// without a word. Each fault is named as the picture names it.
struct RegisterProblems {
    QStringList lines;      // one per fault, of the first checks named
    int checksLeft = 0;     // checks with faults past those named

    bool isEmpty() const { return lines.isEmpty(); }
    // The lines, and how many more checks have such faults.
    QString message() const;
};

// A message naming more checks than this would not fit on a screen.
inline constexpr int kChecksNamedAtLoad = 20;

// The faults of the register's rows (as registerSql reads them), in its
// order. A row whose date and amount show is passed over without reading
// its texts.
RegisterProblems storedValueProblems(const SqliteDataset& rows, int checksNamed = kChecksNamedAtLoad);

// A check's values as the register's row holds them, for the picture; for
// a message only, the payee's beginning and no memo.
CheckFaceValues registerCheck(const SqliteDataset& rows, int row, bool forMessage = false);

} // namespace penvora
