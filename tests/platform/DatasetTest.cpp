#include <gtest/gtest.h>

#include "platform/Sqlite3Dataset.h"
#include "support/TempFolder.h"

using namespace penvora;
using penvora::test::TempFolder;

namespace {

// A file with one table of each field kind.
QString makeFile(const TempFolder& dir)
{
    const QString path = dir.file(QStringLiteral("t.db"));
    SqliteConnection conn(path, true);
    conn.exec(QStringLiteral("CREATE TABLE T (ID INTEGER , Name VARCHAR(5) , Amount FLOAT , Note TEXT);"));
    return path;
}

} // namespace

TEST(Dataset, TableModeStoresEmptyTextAsNullAndCutsToTheFieldLength)
{
    TempFolder dir;
    TSqlite3Dataset ds(makeFile(dir));
    ds.SetTableName(QStringLiteral("T"));
    ds.Open();
    ds.Append();
    ds.FieldByName(QStringLiteral("id")).SetAsString(QStringLiteral("7"));
    ds.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("O'Neil"));
    ds.FieldByName(QStringLiteral("Amount")).SetAsString(QStringLiteral("12.5"));
    ds.FieldByName(QStringLiteral("Note")).SetAsString(QString());
    ds.Post();
    ds.ApplyUpdates();

    TSqlite3Dataset q(ds.FileName());
    q.Open(QStringLiteral("select typeof(ID), Name, typeof(Amount), Amount, typeof(Note) from T"), {});
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.Value(0, 0).toString(), "integer");
    EXPECT_EQ(q.Value(0, 1).toString(), "O'Nei");
    EXPECT_EQ(q.Value(0, 2).toString(), "real");
    EXPECT_DOUBLE_EQ(q.Value(0, 3).toDouble(), 12.5);
    EXPECT_EQ(q.Value(0, 4).toString(), "null");
}

TEST(Dataset, AppliesAtMost400RowsPerTransaction)
{
    TempFolder dir;
    const QString path = makeFile(dir);
    {
        SqliteConnection conn(path);
        // The 401st row is refused: the first transaction must stay.
        conn.exec(QStringLiteral("create trigger t before insert on T when new.ID = 401 "
                                 "begin select raise(abort, 'row 401 refused'); end"));
    }
    TSqlite3Dataset ds(path);
    ds.SetTableName(QStringLiteral("T"));
    ds.Open();
    for (int i = 1; i <= 402; ++i) {
        ds.Append();
        ds.FieldByName(QStringLiteral("ID")).SetAsInteger(i);
        ds.Post();
    }
    try {
        ds.ApplyUpdates();
        FAIL() << "a failing script was reported as success";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("SQLITE_CONSTRAINT - row 401 refused"));
    }
    TSqlite3Dataset q(path);
    q.Open(QStringLiteral("select count(*), max(ID) from T"), {});
    EXPECT_EQ(q.Value(0, 0).toInt(), 400);
    EXPECT_EQ(q.Value(0, 1).toInt(), 400);
}

TEST(Dataset, AppliesEveryRowWhenNothingFails)
{
    TempFolder dir;
    TSqlite3Dataset ds(makeFile(dir));
    ds.SetTableName(QStringLiteral("T"));
    ds.Open();
    for (int i = 1; i <= 401; ++i) {
        ds.Append();
        ds.FieldByName(QStringLiteral("ID")).SetAsInteger(i);
        ds.Post();
    }
    ds.ApplyUpdates();
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 401);
}

TEST(Dataset, ErrorsNameSqlitesCodeAndMessage)
{
    TempFolder dir;
    TSqlite3Dataset ds(makeFile(dir));
    ds.SetSQL(QStringLiteral("select * from Missing"));
    try {
        ds.Open();
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("SQLITE_ERROR - no such table: Missing"));
    }
    EXPECT_THROW(ds.ExecSQL(QStringLiteral("insert into T (Nope) values (1)")), DatabaseError);
    EXPECT_THROW(ds.ExecSQL(QStringLiteral("select * from")), DatabaseError);
}

TEST(Dataset, AStatementFailingWhileRunningRaisesToo)
{
    TempFolder dir;
    const QString path = makeFile(dir);
    TSqlite3Dataset ds(path);
    ds.ExecSQL(QStringLiteral("create trigger t before update on T begin select raise(abort, 'read-only'); end"));
    ds.ExecSQL(QStringLiteral("insert into T (ID) values (1)"));
    EXPECT_THROW(ds.ExecSQL(QStringLiteral("update T set ID=2")), DatabaseError);
}

TEST(Dataset, FieldsFollowTheDeclaredTypes)
{
    TempFolder dir;
    TSqlite3Dataset ds(makeFile(dir));
    ds.ExecSQL(QStringLiteral("insert into T values ('abc', 'x', 'not a number', 5), (3, 'y', 2.5, NULL)"));
    ds.SetSQL(QStringLiteral("select * from T"));
    ds.Open();
    EXPECT_EQ(ds.FieldDefs()[0].type, TSqlite3Dataset::FieldType::Integer);
    EXPECT_EQ(ds.FieldDefs()[1].type, TSqlite3Dataset::FieldType::String);
    EXPECT_EQ(ds.FieldDefs()[1].size, 5);
    EXPECT_EQ(ds.FieldDefs()[2].type, TSqlite3Dataset::FieldType::Float);
    EXPECT_EQ(ds.FieldDefs()[3].type, TSqlite3Dataset::FieldType::Memo);
    // A number column holding something that is not a number reads as empty.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID")).AsString(), QString());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Amount")).AsFloat(), 0.0);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Note")).AsString(), QStringLiteral("5"));
    ds.Next();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID")).AsInteger(), 3);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Amount")).AsString(), QStringLiteral("2.5"));
    ds.Next();
    EXPECT_TRUE(ds.Eof());
}

TEST(Dataset, ATextThatIsNoNumberCannotBeAssignedToANumberField)
{
    TempFolder dir;
    TSqlite3Dataset ds(makeFile(dir));
    ds.SetTableName(QStringLiteral("T"));
    ds.Open();
    ds.Append();
    EXPECT_THROW(ds.FieldByName(QStringLiteral("ID")).SetAsString(QStringLiteral("12x")), ConversionError);
    EXPECT_THROW(ds.FieldByName(QStringLiteral("Amount")).SetAsString(QStringLiteral("1,5")), ConversionError);
}
