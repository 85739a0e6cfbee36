#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace penvora {

class AccountSession;

// What the entry window saves for one check.
struct CheckEntry {
    QString payee;
    QString amount;          // as amountForSave gives it
    QString memo;
    QString note;
    QDate checkDate;
    int categoryIndex = 0;   // 0 = Unspecified, k = k-th category in table order
};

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

// Every earlier payee once, in the order the file gives them.
QList<QString> payeeList(const QString& accountPath);

struct SavedCheck {
    qint64 checkId;
    qint64 checkNo;
};

// Inserts a new check: serial = highest whole-number CheckID plus one (1 for
// the first), check number taken from the account, both in the one write
// transaction that inserts the row. Raises, writing nothing and using no
// number, when no number can be taken or the insert fails.
SavedCheck insertCheck(AccountSession& session, const CheckEntry& check, const QDateTime& now);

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

// What saving an edit writes besides the save time and the untick: each field
// the user changed, as Save writes it. A field left empty is not written, so
// its stored value stays exactly as it is, whatever its type or bytes.
struct CheckChanges {
    std::optional<QString> payee;
    std::optional<QDate> checkDate;
    std::optional<QString> amount;   // as amountForSave gives it
    std::optional<QString> memo;
    std::optional<QString> note;
    std::optional<int> categoryIndex;
};

// An edit's changes: the fields whose shown value differs from what the window
// showed once it had loaded the check. Nothing when the amount shown, changed
// or not, is not one a check can carry (amountForSave): a stored amount the
// window shows as it stands is refused until corrected.
std::optional<CheckChanges> editChanges(const ShownCheck& loaded, const ShownCheck& shown);

// Rewrites the changed fields of the one check with this row identity, with
// the time of the save, unticking it; its serial, its number and every field
// not changed keep their stored values. False when that check no longer
// exists: nothing is written then.
bool updateCheck(const QString& accountPath, qint64 rowId, const CheckChanges& changes, const QDateTime& now);

} // namespace penvora
