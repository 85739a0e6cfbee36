#pragma once

#include <optional>

#include <QtGlobal>

struct sqlite3;
struct sqlite3_stmt;

namespace penvora {

// The largest check number the program hands out: 18 digits, so the next
// one is always a 64-bit integer and never wraps.
inline constexpr qint64 kMaxCheckNo = 999'999'999'999'999'999;

// Both routines run inside a write transaction the caller holds on db
// (WriteTransaction), so that two writers never take the same value; they
// raise AppError (or DatabaseError) and write nothing of their own when
// they cannot.

// Takes the account's current check number: returns CurrentCheckNo of the
// settings row (kSettingsRowCondition) and stores it plus one there. A stored
// number that is not a whole number from 0 to kMaxCheckNo (negative, a
// fraction, text, too large) stops numbering with a message that says what is
// stored and where to set it.
qint64 takeCheckNumber(sqlite3* db);

// The same for many numbers in one transaction (an import): the stored
// number is read and judged at the first take only; the rest are counted in
// memory and storeNumber() writes the account's number once, before the caller
// commits. A take past kMaxCheckNo stops numbering as a stored one would.
class CheckNumberTaker {
public:
    explicit CheckNumberTaker(sqlite3* db);
    ~CheckNumberTaker();
    CheckNumberTaker(const CheckNumberTaker&) = delete;
    CheckNumberTaker& operator=(const CheckNumberTaker&) = delete;

    qint64 take();
    // How many numbers are taken; rewind() gives back the ones taken since,
    // for a record rolled back to its savepoint.
    qint64 taken() const { return taken_; }
    void rewind(qint64 taken);
    // Stores the number after the last one taken and gives it; nothing when
    // none was taken.
    std::optional<qint64> storeNumber();

private:
    sqlite3* db_;
    sqlite3_stmt* read_ = nullptr;
    bool haveFirst_ = false;
    qint64 first_ = 0;   // the stored number, once read
    qint64 taken_ = 0;
};

} // namespace penvora
