#pragma once

#include <sqlite3.h>

#include "platform/SqliteDataset.h"

namespace penvora {

// A write transaction on one connection, taken at once ("BEGIN IMMEDIATE"):
// whatever is read inside it cannot change before the write, even when
// another connection writes to the same file. Rolled back unless commit() ran.
class WriteTransaction {
public:
    explicit WriteTransaction(SqliteConnection& connection) : connection_(connection)
    {
        connection_.exec(QStringLiteral("BEGIN IMMEDIATE;"));
    }
    ~WriteTransaction()
    {
        if (open_)
            sqlite3_exec(connection_.handle(), "ROLLBACK;", nullptr, nullptr, nullptr);
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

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
