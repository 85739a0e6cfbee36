#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "store/CheckTable.h"

namespace penvora {

// A check as the entry window loads it.
struct StoredCheck {
    qint64 rowId = 0;
    QString checkNo;
    QString payee;
    QString memo;
    QString note;
    QString amount;          // two decimals; as stored when no check can carry it
    QString checkDate;       // as stored
    QString category;        // ExField2 as stored: the category position
};

// The check with this row identity; nothing when there is none.
std::optional<StoredCheck> loadCheck(const QString& accountPath, qint64 rowId);

// The category position a stored ExField2 stands for: 0 when empty, -1 (no
// entry) when it is not a number or lies outside a list of entryCount entries.
int categoryIndexFromStored(const QString& stored, int entryCount);

// The entry window's fields as they stand: the amount as its field holds it,
// the category as the window reads its box.
struct ShownCheck {
    QString payee;
    QString amount;
    QString memo;
    QString note;
    QDate checkDate;         // invalid: the window shows no date read from the check
    int categoryIndex = 0;
};

// An edit's changes: the fields whose shown value differs from what the window
// showed once it had loaded the check. Nothing when the amount shown, changed
// or not, is not one a check can carry (amountForSave): a stored amount the
// window shows as it stands is refused until corrected.
std::optional<CheckChanges> editChanges(const ShownCheck& loaded, const ShownCheck& shown);

} // namespace penvora
