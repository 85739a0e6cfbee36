#pragma once

#include <sqlite3.h>

#include "platform/SqliteDataset.h"

namespace penvora {

// A transaction on one connection, rolled back unless commit() ran.
//
// Taken at once by default ("BEGIN IMMEDIATE"): whatever is read inside it
// cannot change before the write, even when another connection writes to the
// same file. The deferred form ("BEGIN") takes its write lock only at the
// first write, on the files that write touches: for a transaction that only
// writes, or one whose attached files must not be locked for writing.
class WriteTransaction {
public:
    enum class Lock { Immediate, Deferred };

    explicit WriteTransaction(SqliteConnection& connection, Lock lock = Lock::Immediate) : connection_(connection)
    {
        connection_.exec(lock == Lock::Immediate ? QStringLiteral("BEGIN IMMEDIATE;") : QStringLiteral("BEGIN;"));
    }
    ~WriteTransaction()
    {
        // Not checked: a destructor cannot raise, and the error that brought
        // us here is the one to show. The usual failure is that SQLite has
        // already rolled back itself (a full disk, an I/O error), and else
        // closing the connection rolls back what is left.
        if (open_)
            sqlite3_exec(connection_.handle(), "ROLLBACK;", nullptr, nullptr, nullptr);
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    // Raises DatabaseError when the commit fails; the transaction is then
    // rolled back on scope exit.
    void commit()
    {
        connection_.exec(QStringLiteral("COMMIT;"));
        open_ = false;
    }

private:
    SqliteConnection& connection_;
    bool open_ = true;
};

} // namespace penvora
