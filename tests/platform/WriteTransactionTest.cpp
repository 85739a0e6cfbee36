#include <gtest/gtest.h>

#include <sqlite3.h>

#include <stdexcept>

#include "platform/AppError.h"
#include "platform/SqliteDataset.h"
#include "platform/WriteTransaction.h"
#include "support/TempFolder.h"

using namespace penvora;
using penvora::test::TempFolder;
using Lock = WriteTransaction::Lock;

namespace {

QString makeFile(const TempFolder& dir)
{
    const QString path = dir.file(QStringLiteral("t.db"));
    SqliteConnection(path, true).exec(QStringLiteral("CREATE TABLE T (ID INTEGER);"));
    return path;
}

qint64 rowCount(const QString& path)
{
    SqliteDataset count(path);
    count.open(QStringLiteral("select count(*) from T"), {});
    return count.value(0, 0).toLongLong();
}

// A second program on the same file, which gives up at once where it would
// wait for the lock.
struct OtherWriter {
    explicit OtherWriter(const QString& path) : connection(path, false)
    {
        sqlite3_busy_timeout(connection.handle(), 0);
    }
    // Whether it could write a row now.
    bool writes()
    {
        try {
            WriteTransaction transaction(connection);
            connection.exec(QStringLiteral("insert into T values (2)"));
            transaction.commit();
            return true;
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("SQLITE_BUSY"))) << e.message().toStdString();
            return false;
        }
    }
    SqliteConnection connection;
};

class BothLocks : public ::testing::TestWithParam<Lock> {};

} // namespace

TEST_P(BothLocks, WhatIsWrittenStaysOnlyWhenCommitted)
{
    TempFolder dir;
    const QString path = makeFile(dir);
    SqliteConnection connection(path, false);
    try {
        WriteTransaction transaction(connection, GetParam());
        connection.exec(QStringLiteral("insert into T values (1)"));
        throw std::runtime_error("a failure before the commit");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(rowCount(path), 0);
    EXPECT_TRUE(sqlite3_get_autocommit(connection.handle()));   // nothing left open
    {
        WriteTransaction transaction(connection, GetParam());
        connection.exec(QStringLiteral("insert into T values (1)"));
        transaction.commit();
    }
    EXPECT_EQ(rowCount(path), 1);
}

// A commit that fails (another connection still reads) raises, and the
// transaction is rolled back as it ends.
TEST_P(BothLocks, ACommitThatFailsRaisesAndRollsBack)
{
    TempFolder dir;
    const QString path = makeFile(dir);
    SqliteConnection(path, false).exec(QStringLiteral("insert into T values (1)"));
    SqliteConnection reader(path, false);
    SqliteStatement reading(reader.handle(), "select ID from T");
    ASSERT_TRUE(reading.step());   // holds a read lock until reset
    {
        SqliteConnection connection(path, false);
        sqlite3_busy_timeout(connection.handle(), 0);
        WriteTransaction transaction(connection, GetParam());
        connection.exec(QStringLiteral("insert into T values (2)"));
        EXPECT_THROW(transaction.commit(), DatabaseError);
    }
    sqlite3_reset(reading.stmt);
    EXPECT_EQ(rowCount(path), 1);
}

INSTANTIATE_TEST_SUITE_P(Locks, BothLocks, ::testing::Values(Lock::Immediate, Lock::Deferred),
                         [](const auto& testCase) {
                             return std::string(testCase.param == Lock::Immediate ? "Immediate" : "Deferred");
                         });

// The immediate form holds the write lock from its start, so what it reads
// cannot change before it writes; the deferred one takes it at its first write.
TEST(WriteTransaction, TheImmediateFormLocksAtOnceTheDeferredOneAtItsFirstWrite)
{
    TempFolder dir;
    const QString path = makeFile(dir);
    OtherWriter other(path);
    SqliteConnection connection(path, false);
    {
        WriteTransaction transaction(connection, Lock::Immediate);
        EXPECT_FALSE(other.writes());
    }
    {
        WriteTransaction transaction(connection, Lock::Deferred);
        EXPECT_TRUE(other.writes());
        connection.exec(QStringLiteral("insert into T values (1)"));
        EXPECT_FALSE(other.writes());
        transaction.commit();
    }
    EXPECT_TRUE(other.writes());
    EXPECT_EQ(rowCount(path), 3);
}
