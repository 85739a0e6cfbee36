#pragma once

#include <sqlite3.h>

#include "platform/SqliteDataset.h"

namespace penvora {

// A write transaction on one connection, taken at once ("BEGIN IMMEDIATE"):
// whatever is read inside it cannot change before the write, even when
// another connection writes to the same file. Rolled back unless Commit ran.
class WriteTransaction {
public:
    explicit WriteTransaction(SqliteConnection& conn) : conn_(conn)
    {
        conn_.exec(QStringLiteral("BEGIN IMMEDIATE;"));
    }
    ~WriteTransaction()
    {
        if (open_)
            sqlite3_exec(conn_.handle(), "ROLLBACK;", nullptr, nullptr, nullptr);
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    void commit()
    {
        conn_.exec(QStringLiteral("COMMIT;"));
        open_ = false;
    }

private:
    SqliteConnection& conn_;
    bool open_ = true;
};

} // namespace penvora
