#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace penvora {

class TDataModule1;

// --- the amount field ------------------------------------------------------

// The largest amount the field lets the user type; one more digit can still
// slip in, and the next key then starts the field over.
inline constexpr double kAmountTypingLimit = 9999999.99;

struct AmountKey {
    bool accept;    // the key may change the text
    QString text;   // the field's text before the key applies
};

// Filters one key typed into the amount field, given the text before it.
// Digits, one ".", Backspace (8) and Enter (13) are accepted; a text already
// above the typing limit starts over as "0.00".
AmountKey AmountKeyFilter(const QString& text, QChar key);

// The amount's number, as the field's text gives it; empty text and a lone
// "." are 0. Raises ConversionError for a text that is not a number.
double AmountValue(const QString& text);

// The field's text once the user leaves it: two decimals.
QString AmountExitText(const QString& text);

// The amount text a save stores: as the field holds it, empty or "." as
// "0.00". Nothing when it is not a number a check can spell (negative, or
// above 99999999.99 once written with two decimals).
std::optional<QString> AmountForSave(const QString& text);

// --- checks ----------------------------------------------------------------

// What the entry window saves for one check.
struct CheckEntry {
    QString payee;
    QString amount;          // as AmountForSave gives it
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
    QString amount;          // two decimals
    QString checkDate;       // as stored
    QString exField2;        // as stored
};

// The check with this row identity; nothing when there is none.
std::optional<StoredCheck> LoadCheck(const QString& accountPath, qint64 rowId);

// The category position a stored ExField2 stands for: 0 when empty, -1 (no
// entry) when it is not a number or lies outside a list of entryCount entries.
int CategoryIndexFromStored(const QString& exField2, int entryCount);

// Every earlier payee once, in the order the file gives them.
QList<QString> PayeeList(const QString& accountPath);

struct SavedCheck {
    qint64 checkId;
    qint64 checkNo;
};

// Inserts a new check: serial = highest whole-number CheckID plus one (1 for
// the first), check number taken from the account, both in the one write
// transaction that inserts the row. Raises, writing nothing and using no
// number, when no number can be taken or the insert fails.
SavedCheck InsertCheck(TDataModule1& dm, const CheckEntry& check, const QDateTime& now);

// Rewrites the one check with this row identity, keeping its serial and
// unticking it. False when that check no longer exists: nothing is written then.
bool UpdateCheck(const QString& accountPath, qint64 rowId, const QString& checkNo, const CheckEntry& check,
                 const QDateTime& now);

} // namespace penvora
