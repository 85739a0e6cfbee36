#include "store/CheckNumbers.h"

#include <sqlite3.h>

#include <QString>
#include <limits>

#include "platform/DatabaseError.h"
#include "platform/Sqlite3Dataset.h"

namespace penvora {

namespace {

[[noreturn]] void raiseFrom(sqlite3* db)
{
    throw DatabaseError(SqliteCodeName(sqlite3_errcode(db)) + QStringLiteral(" - ")
                        + QString::fromUtf8(sqlite3_errmsg(db)));
}

struct Stmt {
    Stmt(sqlite3* db, const char* sql) : db_(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            raiseFrom(db);
    }
    ~Stmt() { sqlite3_finalize(stmt); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    // True for a row, false when done.
    bool step()
    {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            raiseFrom(db_);
        return false;
    }

    sqlite3_stmt* stmt = nullptr;

private:
    sqlite3* db_;
};

[[noreturn]] void raiseUnusable(const QString& stored)
{
    throw AppError(QStringLiteral("The current check number \"%1\" is not a whole number from 0 to %2, "
                                  "so no check number can be taken and nothing was saved. Set the current "
                                  "check number in Check Setup.")
                       .arg(stored, QString::number(kMaxCheckNo)));
}

} // namespace

qint64 TakeCheckNumber(sqlite3* db)
{
    CheckNumberTaker taker(db);
    const qint64 n = taker.Take();
    taker.Store();
    return n;
}

CheckNumberTaker::CheckNumberTaker(sqlite3* db) : db_(db)
{
    if (sqlite3_prepare_v2(db, "select CurrentCheckNo, typeof(CurrentCheckNo) from T100 where ID=1", -1, &read_,
                           nullptr)
        != SQLITE_OK)
        raiseFrom(db);
}

CheckNumberTaker::~CheckNumberTaker()
{
    sqlite3_finalize(read_);
}

qint64 CheckNumberTaker::Take()
{
    if (!haveFirst_) {
        // Reset on every way out, so the statement holds no read.
        struct Reset {
            sqlite3_stmt* s;
            ~Reset() { sqlite3_reset(s); }
        } reset{read_};

        const int rc = sqlite3_step(read_);
        if (rc != SQLITE_ROW) {
            if (rc != SQLITE_DONE)
                raiseFrom(db_);
            throw AppError(QStringLiteral("This account has no check settings, so no check number can be "
                                          "taken. Open Check Setup and save the account's settings first."));
        }
        // Only an integer as stored: a real, a text or NULL is no number a
        // check can carry, and reading it as one would wrap or truncate.
        const bool whole = sqlite3_column_type(read_, 0) == SQLITE_INTEGER;
        const qint64 n = whole ? sqlite3_column_int64(read_, 0) : -1;
        if (!whole || n < 0 || n > kMaxCheckNo) {
            const auto* raw = reinterpret_cast<const char*>(sqlite3_column_text(read_, 0));
            raiseUnusable(raw ? QString::fromUtf8(raw) : QStringLiteral("(empty)"));
        }
        first_ = n;
        haveFirst_ = true;
    }
    // The numbers counted since stand for what would be stored by now.
    const qint64 n = first_ + taken_;
    if (n > kMaxCheckNo)
        raiseUnusable(QString::number(n));
    ++taken_;
    return n;
}

void CheckNumberTaker::Rewind(qint64 taken)
{
    taken_ = qBound<qint64>(0, taken, taken_);
}

void CheckNumberTaker::Store()
{
    if (taken_ == 0)
        return;
    Stmt write(db_, "update T100 set CurrentCheckNo=?1 where ID=1");
    if (sqlite3_bind_int64(write.stmt, 1, first_ + taken_) != SQLITE_OK)
        raiseFrom(db_);
    write.step();
}

qint64 NextCheckSerial(sqlite3* db)
{
    Stmt read(db, "select max(CheckID) from T104 where typeof(CheckID)='integer'");
    if (!read.step() || sqlite3_column_type(read.stmt, 0) == SQLITE_NULL)
        return 1;
    const qint64 highest = sqlite3_column_int64(read.stmt, 0);
    if (highest == std::numeric_limits<qint64>::max())
        throw AppError(QStringLiteral("The checks' serial numbers have reached %1, so no new check can be "
                                      "saved.")
                           .arg(highest));
    return highest + 1;
}

} // namespace penvora
