/*
 * Exercises the SQLite-backed dataset end to end, against a fresh database file made for each test
 * inside a temporary folder. A table-mode dataset queues rows in memory through Append, the field
 * setters and Post, and writes them with ApplyUpdates. A second dataset on the same file then
 * reads them back with Open(sql, params), so the tests can check storage classes, truncation and
 * NULL handling. Other tests cover how stored values map to field kinds and QVariant types, the
 * text of raised errors, the one-statement rule for every way SQL is run, name quoting through
 * SqlName, field lookup and the file change counter a read remembers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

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
    // Name is declared VARCHAR(5), which the dataset reads as a String field of size 5. The four
    // declared types give the Integer, String, Float and Memo kinds checked in
    // FieldsFollowTheDeclaredTypes.
    conn.exec(QStringLiteral("CREATE TABLE T (ID INTEGER , Name VARCHAR(5) , Amount FLOAT , Note TEXT);"));
    return path;
}

} // namespace

TEST(Dataset, TableModeStoresEmptyTextAsNullAndCutsToTheFieldLength)
{
    TempFolder dir;
    // Naming a table and opening puts the dataset in table mode, where appended and posted rows
    // stay pending until ApplyUpdates writes them.
    TSqlite3Dataset ds(makeFile(dir));
    ds.SetTableName(QStringLiteral("T"));
    ds.Open();
    ds.Append();
    // Lower-case id still finds the ID column, because FieldByName falls back to a
    // case-insensitive match.
    ds.FieldByName(QStringLiteral("id")).SetAsString(QStringLiteral("7"));
    // Six characters go into a five-character field, so the stored text keeps the first five,
    // O'Nei, and the quote is stored as data.
    ds.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("O'Neil"));
    ds.FieldByName(QStringLiteral("Amount")).SetAsString(QStringLiteral("12.5"));
    // A null QString is stored as NULL, which typeof reports as null below.
    ds.FieldByName(QStringLiteral("Note")).SetAsString(QString());
    ds.Post();
    ds.ApplyUpdates();

    // A separate dataset on the same file shows the rows reached the file rather than only ds's
    // memory.
    TSqlite3Dataset q(ds.FileName());
    // typeof exposes SQLite's storage class, so the checks see that the string 7 became an integer
    // and 12.5 a real, not text.
    q.Open(QStringLiteral("select typeof(ID), Name, typeof(Amount), Amount, typeof(Note) from T"), {});
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.Value(0, 0).toString(), "integer");
    EXPECT_EQ(q.Value(0, 1).toString(), "O'Nei");
    EXPECT_EQ(q.Value(0, 2).toString(), "real");
    EXPECT_DOUBLE_EQ(q.Value(0, 3).toDouble(), 12.5);
    EXPECT_EQ(q.Value(0, 4).toString(), "null");
}

// The insert statement is reused row after row: a value a row leaves
// unassigned must be NULL again, never the row before's value.
TEST(Dataset, AnUnassignedValueAfterAnAssignedOneIsStoredAsNull)
{
    TempFolder dir;
    TSqlite3Dataset ds(makeFile(dir));
    ds.SetTableName(QStringLiteral("T"));
    ds.Open();
    // nullptr means the row never assigns Note. The empty string checks that an empty text given
    // through SetAsString is also stored as NULL.
    const char* notes[] = {"first", nullptr, "", "fourth", nullptr};
    for (int i = 0; i < 5; ++i) {
        ds.Append();
        ds.FieldByName(QStringLiteral("id")).SetAsString(QString::number(i));
        if (notes[i])
            ds.FieldByName(QStringLiteral("Note")).SetAsString(QString::fromLatin1(notes[i]));
        ds.Post();
    }
    ds.ApplyUpdates();

    TSqlite3Dataset q(ds.FileName());
    // ifnull turns NULL into a marker, so a stored NULL and a stored empty text compare
    // differently.
    q.Open(QStringLiteral("select ifnull(Note, '<null>') from T order by ID"), {});
    ASSERT_EQ(q.RecordCount(), 5);
    const char* stored[] = {"first", "<null>", "<null>", "fourth", "<null>"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(q.Value(i, 0).toString(), QString::fromLatin1(stored[i])) << i;
}

TEST(Dataset, AppliesAtMost400RowsPerTransaction)
{
    TempFolder dir;
    const QString path = makeFile(dir);
    {
        // The trigger is added through a plain connection whose scope closes before the dataset
        // opens the same file.
        SqliteConnection conn(path);
        // The 401st row is refused: the first transaction must stay.
        conn.exec(QStringLiteral("create trigger t before insert on T when new.ID = 401 "
                                 "begin select raise(abort, 'row 401 refused'); end"));
    }
    TSqlite3Dataset ds(path);
    ds.SetTableName(QStringLiteral("T"));
    ds.Open();
    // 402 rows make two batches: rows 1 to 400 in the first transaction, and 401 and 402 in the
    // second, where the trigger aborts on 401.
    for (int i = 1; i <= 402; ++i) {
        ds.Append();
        ds.FieldByName(QStringLiteral("ID")).SetAsInteger(i);
        ds.Post();
    }
    try {
        // ApplyUpdates must throw the constraint failure instead of returning normally.
        ds.ApplyUpdates();
        FAIL() << "a failing script was reported as success";
    } catch (const DatabaseError& e) {
        // The message joins SQLite's code name and its error text with a spaced dash.
        EXPECT_EQ(e.message(), QStringLiteral("SQLITE_CONSTRAINT - row 401 refused"));
    }
    TSqlite3Dataset q(path);
    q.Open(QStringLiteral("select count(*), max(ID) from T"), {});
    // Exactly 400 rows with maximum ID 400 show that the first batch was committed and the failed
    // batch was dropped whole, 402 included.
    EXPECT_EQ(q.Value(0, 0).toInt(), 400);
    EXPECT_EQ(q.Value(0, 1).toInt(), 400);
}

TEST(Dataset, AppliesEveryRowWhenNothingFails)
{
    TempFolder dir;
    TSqlite3Dataset ds(makeFile(dir));
    ds.SetTableName(QStringLiteral("T"));
    ds.Open();
    // 401 rows, one past the batch size, check that a final batch of a single row is applied too.
    for (int i = 1; i <= 401; ++i) {
        ds.Append();
        ds.FieldByName(QStringLiteral("ID")).SetAsInteger(i);
        ds.Post();
    }
    ds.ApplyUpdates();
    // Opening again rereads the table, so RecordCount counts what is in the file.
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 401);
}

TEST(Dataset, ErrorsNameSqlitesCodeAndMessage)
{
    TempFolder dir;
    TSqlite3Dataset ds(makeFile(dir));
    // SetSQL only stores the text; the missing table is reported when Open prepares it.
    ds.SetSQL(QStringLiteral("select * from Missing"));
    try {
        ds.Open();
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("SQLITE_ERROR - no such table: Missing"));
    }
    // Both an unknown column and a syntax error surface from ExecSQL as DatabaseError.
    EXPECT_THROW(ds.ExecSQL(QStringLiteral("insert into T (Nope) values (1)")), DatabaseError);
    EXPECT_THROW(ds.ExecSQL(QStringLiteral("select * from")), DatabaseError);
}

TEST(Dataset, AStatementFailingWhileRunningRaisesToo)
{
    TempFolder dir;
    const QString path = makeFile(dir);
    TSqlite3Dataset ds(path);
    // The trigger lets the update compile and fails it only when it runs. This checks errors
    // raised while stepping, not just while preparing.
    ds.ExecSQL(QStringLiteral("create trigger t before update on T begin select raise(abort, 'read-only'); end"));
    ds.ExecSQL(QStringLiteral("insert into T (ID) values (1)"));
    EXPECT_THROW(ds.ExecSQL(QStringLiteral("update T set ID=2")), DatabaseError);
}

TEST(Dataset, FieldsFollowTheDeclaredTypes)
{
    TempFolder dir;
    TSqlite3Dataset ds(makeFile(dir));
    // SQLite's column affinity keeps the text 'abc' in the integer ID and 'not a number' in the
    // float Amount as text. It converts the 5 in the TEXT column Note to the text 5.
    ds.ExecSQL(QStringLiteral("insert into T values ('abc', 'x', 'not a number', 5), (3, 'y', 2.5, NULL)"));
    ds.SetSQL(QStringLiteral("select * from T"));
    ds.Open();
    // Field kinds come from the declared column types, and the VARCHAR length becomes the field
    // size.
    EXPECT_EQ(ds.FieldDefs()[0].type, TSqlite3Dataset::FieldType::Integer);
    EXPECT_EQ(ds.FieldDefs()[1].type, TSqlite3Dataset::FieldType::String);
    EXPECT_EQ(ds.FieldDefs()[1].size, 5);
    EXPECT_EQ(ds.FieldDefs()[2].type, TSqlite3Dataset::FieldType::Float);
    EXPECT_EQ(ds.FieldDefs()[3].type, TSqlite3Dataset::FieldType::Memo);
    // A number column holding something that is not a number reads as empty.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID")).AsString(), QString());
    // AsFloat of that unreadable value gives 0.0.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Amount")).AsFloat(), 0.0);
    // The Memo field gives the converted number back as the text 5.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Note")).AsString(), QStringLiteral("5"));
    ds.Next();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID")).AsInteger(), 3);
    // A float field formats 2.5 with no trailing zeros.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Amount")).AsString(), QStringLiteral("2.5"));
    ds.Next();
    // Next past the last row sets Eof.
    EXPECT_TRUE(ds.Eof());
}

TEST(Dataset, ATextThatIsNoNumberCannotBeAssignedToANumberField)
{
    TempFolder dir;
    TSqlite3Dataset ds(makeFile(dir));
    ds.SetTableName(QStringLiteral("T"));
    ds.Open();
    ds.Append();
    // A trailing non-digit refuses the whole text; the leading 12 is not used.
    EXPECT_THROW(ds.FieldByName(QStringLiteral("ID")).SetAsString(QStringLiteral("12x")), ConversionError);
    // Only a point is taken as the decimal separator, so 1,5 raises ConversionError.
    EXPECT_THROW(ds.FieldByName(QStringLiteral("Amount")).SetAsString(QStringLiteral("1,5")), ConversionError);
}

namespace {

// A value stored in a column of one of the four declared kinds (or an
// expression of no declared type) and how the dataset gives it back.
struct StoredCase {
    // Used as the gtest case name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* column;    // of T, or an expression
    // Empty for expressions, which are selected on their own and insert nothing.
    const char* literal;   // SQL, inserted into that column
    QVariant value;        // Value(): null, qint64, double or QString
    const char* text;      // AsString()
};

class StoredValueTest : public ::testing::TestWithParam<StoredCase> {};

} // namespace

TEST_P(StoredValueTest, ReadsBackAsItsFieldGivesIt)
{
    const StoredCase& c = GetParam();
    TempFolder dir;
    TSqlite3Dataset ds(makeFile(dir));
    const QString column = QString::fromUtf8(c.column);
    // Any column text that is not one of T's four columns is treated as an expression and selected
    // without a table.
    const bool expression = !QStringList{"ID", "Name", "Amount", "Note"}.contains(column);
    if (!expression)
        ds.ExecSQL(QStringLiteral("insert into T (%1) values (%2)").arg(column, QString::fromUtf8(c.literal)));
    ds.Open(expression ? QStringLiteral("select %1").arg(column) : QStringLiteral("select %1 from T").arg(column), {});
    ASSERT_EQ(ds.RecordCount(), 1);
    const QVariant v = ds.Value(0, 0);
    // Nullness is compared separately because a null QVariant carries no type to compare.
    EXPECT_EQ(v.isNull(), c.value.isNull());
    if (!c.value.isNull()) {
        // The metatype must match as well, so an integer case read back as a double fails even
        // where the values compare equal.
        EXPECT_EQ(v.typeId(), c.value.typeId());
        EXPECT_EQ(v, c.value);
    }
    // The single field is looked up by the name the dataset gave it, which for an expression is
    // whatever name SQLite reports for that column.
    const auto field = ds.FieldByName(ds.FieldDefs()[0].name);
    EXPECT_EQ(field.AsString(), QString::fromUtf8(c.text));
    EXPECT_EQ(field.IsNull(), c.value.isNull());
    // The field's Value must agree with Value(row, column) for the current row.
    EXPECT_EQ(field.Value(), v);
}

// Text or fractions in an integer column, and text in a float column, read as null with empty
// text. A whole real in an integer column reads as qint64, and an integer in a float column reads
// as a double.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredValueTest,
    ::testing::Values(StoredCase{"integer", "ID", "42", QVariant(qint64(42)), "42"},
                      StoredCase{"wholeRealInInteger", "ID", "7.0", QVariant(qint64(7)), "7"},
                      StoredCase{"fractionInInteger", "ID", "2.5", QVariant(), ""},
                      StoredCase{"textInInteger", "ID", "'abc'", QVariant(), ""},
                      StoredCase{"real", "Amount", "12.25", QVariant(12.25), "12.25"},
                      StoredCase{"integerInFloat", "Amount", "3", QVariant(3.0), "3"},
                      StoredCase{"textInFloat", "Amount", "'1,5'", QVariant(), ""},
                      StoredCase{"nullInFloat", "Amount", "NULL", QVariant(), ""},
                      StoredCase{"accentedText", "Name", "'Zoë €'", QVariant(QStringLiteral("Zoë €")), "Zoë €"},
                      StoredCase{"emptyText", "Note", "''", QVariant(QStringLiteral("")), ""},
                      StoredCase{"nullText", "Note", "NULL", QVariant(), ""},
                      StoredCase{"numberInMemo", "Note", "5", QVariant(QStringLiteral("5")), "5"},
                      StoredCase{"textExpression", "'a' || 'ß'", "", QVariant(QStringLiteral("aß")), "aß"},
                      StoredCase{"integerExpression", "1 + 1", "", QVariant(qint64(2)), "2"},
                      StoredCase{"realExpression", "0.5 * 3", "", QVariant(1.5), "1.5"},
                      StoredCase{"nullExpression", "NULL", "", QVariant(), ""}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

TEST(Dataset, AppendedTextsKeepEveryCharacterAndAreCutByCharacters)
{
    TempFolder dir;
    TSqlite3Dataset ds(makeFile(dir));
    ds.SetTableName(QStringLiteral("T"));
    ds.Open();
    ds.Append();
    ds.FieldByName(QStringLiteral("ID")).SetAsInteger(1);
    // The cut counts characters, not UTF-8 bytes: the five characters Zoë € stay whole although ë
    // and € each take more than one byte.
    ds.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("Zoë €uro"));
    // SetValue keeps the carriage return and line feed as given.
    ds.FieldByName(QStringLiteral("Note")).SetValue(QVariant(QStringLiteral("naïve\r\nline")));
    // What was set reads back before it is applied.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Zoë €"));
    // Appending again while a row is being appended keeps that row pending, so rows 1 and 2 both
    // count without a Post.
    ds.Append();
    ds.FieldByName(QStringLiteral("ID")).SetAsInteger(2);
    ds.FieldByName(QStringLiteral("Note")).SetValue(QVariant(QStringLiteral("")));
    ds.Append();
    ds.FieldByName(QStringLiteral("ID")).SetAsInteger(3);
    ds.Cancel();   // the row being appended goes; the rows before it stay
    EXPECT_EQ(ds.PendingCount(), 2);
    ds.ApplyUpdates();
    // ApplyUpdates empties the pending list once the rows are written.
    EXPECT_EQ(ds.PendingCount(), 0);

    TSqlite3Dataset q(ds.FileName());
    q.Open(QStringLiteral("select ID, Name, Note, typeof(Note), typeof(Name) from T order by ID"), {});
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.Value(0, 1).toString(), QStringLiteral("Zoë €"));
    EXPECT_EQ(q.Value(0, 2).toString(), QStringLiteral("naïve\r\nline"));
    // An empty text given as a value is stored as text; one given as a
    // string (or never given) as NULL.
    EXPECT_EQ(q.Value(1, 3).toString(), QStringLiteral("text"));
    EXPECT_EQ(q.Value(1, 4).toString(), QStringLiteral("null"));
}

TEST(Dataset, AReadRowCanBeChangedInMemory)
{
    TempFolder dir;
    TSqlite3Dataset ds(makeFile(dir));
    ds.ExecSQL(QStringLiteral("insert into T values (1, 'one', 1.5, 'x'), (2, 'two', 2.5, 'y')"));
    ds.SetSQL(QStringLiteral("select * from T order by ID"));
    ds.Open();
    // Moves to the second row, so the changes below touch only it.
    ds.Next();
    ds.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("zwei"));
    // Clear nulls the field in the row held in memory.
    ds.FieldByName(QStringLiteral("Amount")).Clear();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("zwei"));
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("Amount")).IsNull());
    // First goes back to row one, which keeps its own values.
    ds.First();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("one"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Note")).AsString(), QStringLiteral("x"));
    ds.Next();
    // The second Next passes the last row. At Eof fields read as empty, and setting one raises
    // DatabaseError.
    ds.Next();
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Name")).AsString(), QString());
    EXPECT_THROW(ds.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("no row")), DatabaseError);
}

// --- one statement per text --------------------------------------------------

namespace {

struct TextAfterStatement {
    const char* name;
    QString tail;   // what follows a statement that inserts one row
    // True when the whole text must be refused, with nothing inserted.
    bool refused;
};

// Every way the program runs an SQL text, each given the same text.
using Runner = std::function<void(const QString& path, const QString& sql)>;
const std::vector<std::pair<const char*, Runner>>& runners()
{
    // The static vector is built on first use and shared by every case; each entry opens its own
    // connection or dataset on the given path.
    static const std::vector<std::pair<const char*, Runner>> all = {
        {"connection", [](const QString& p, const QString& sql) { SqliteConnection(p, false).exec(sql); }},
        {"connection with parameters",
         [](const QString& p, const QString& sql) { SqliteConnection(p, false).exec(sql, QVariantList{}); }},
        {"statement",
         [](const QString& p, const QString& sql) {
             SqliteConnection conn(p, false);
             // Preparing the text directly on the handle must refuse a trailing statement just as
             // exec does.
             SqliteStatement(conn.handle(), sql).step();
         }},
        {"dataset", [](const QString& p, const QString& sql) { TSqlite3Dataset(p).ExecSQL(sql); }},
        {"apply updates' first statement",
         [](const QString& p, const QString& sql) {
             TSqlite3Dataset ds(p);
             ds.SetTableName(QStringLiteral("T"));
             ds.Open();
             // The text passed to ApplyUpdates runs ahead of the pending rows, of which there are
             // none here.
             ds.ApplyUpdates(sql);
         }},
    };
    return all;
}

class OneStatementPerText : public ::testing::TestWithParam<TextAfterStatement> {};

} // namespace

// A text built from names or values must never carry a statement of its
// own: a second statement refuses the whole text before any of it runs.
TEST_P(OneStatementPerText, IsAllThatRuns)
{
    const TextAfterStatement& c = GetParam();
    // Each runner gets a fresh file, so every way of running SQL is checked on its own.
    for (const auto& [how, run] : runners()) {
        SCOPED_TRACE(how);
        TempFolder dir;
        const QString path = makeFile(dir);
        const QString sql = QStringLiteral("insert into T (ID) values (1)") + c.tail;
        if (c.refused)
            EXPECT_THROW(run(path, sql), DatabaseError);
        else
            EXPECT_NO_THROW(run(path, sql));
        TSqlite3Dataset q(path);
        // sqlite_master lists the schema objects, so exactly one means T survived and no other
        // table or trigger was made.
        q.Open(QStringLiteral("select count(*), (select count(*) from sqlite_master) from T"), {});
        // A refused text inserts nothing at all, so its leading insert must not run before the
        // second statement is found.
        EXPECT_EQ(q.Value(0, 0).toInt(), c.refused ? 0 : 1);
        EXPECT_EQ(q.Value(0, 1).toInt(), 1);   // the table is there, and alone

        // A query reads one statement too.
        TSqlite3Dataset read(path);
        if (c.refused)
            EXPECT_THROW(read.Open(QStringLiteral("select * from T") + c.tail, {}), DatabaseError);
        else
            EXPECT_NO_THROW(read.Open(QStringLiteral("select * from T") + c.tail, {}));
    }
}

// Trailing semicolons, blanks and a line comment count as no statement and are accepted. Text
// after a NUL character is still refused, so the text is not cut at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneStatementPerText,
    ::testing::Values(
        TextAfterStatement{"SecondStatement", QStringLiteral("; drop table T"), true},
        TextAfterStatement{"SecondStatementAfterAComment",
                           QStringLiteral("; /* more */ insert into T (ID) values (2)"), true},
        TextAfterStatement{"TableMadeAfter", QStringLiteral(";create table U (a)"), true},
        TextAfterStatement{"StatementBehindANul", QString(QChar(0)) + QStringLiteral("; drop table T"), true},
        TextAfterStatement{"TextThatIsNoStatement", QStringLiteral("; not sql at all"), true},
        TextAfterStatement{"Nothing", QString(), false},
        TextAfterStatement{"SemicolonsAndBlanks", QStringLiteral(";; \n\t "), false},
        TextAfterStatement{"Comment", QStringLiteral("; -- the end"), false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- names inside SQL ----------------------------------------------------------

namespace {

struct SqlNameCase {
    const char* name;
    QString given;
    QString sql;
};

class SqlNameTest : public ::testing::TestWithParam<SqlNameCase> {};

} // namespace

TEST_P(SqlNameTest, StaysOneName)
{
    // The whole quoted result is compared, so a name must come out as exactly one identifier.
    EXPECT_EQ(SqlName(GetParam().given), GetParam().sql);
}

// Letters, digits and underscores that do not start with a digit stay bare. Keywords, blanks, a
// leading digit and the empty name are wrapped in double quotes, and every quote inside is
// doubled.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlNameTest,
    ::testing::Values(SqlNameCase{"Plain", QStringLiteral("T104"), QStringLiteral("T104")},
                      SqlNameCase{"Underscore", QStringLiteral("_Field_1"), QStringLiteral("_Field_1")},
                      SqlNameCase{"Keyword", QStringLiteral("order"), QStringLiteral("\"order\"")},
                      SqlNameCase{"Blank", QStringLiteral("two words"), QStringLiteral("\"two words\"")},
                      SqlNameCase{"LeadingDigit", QStringLiteral("1st"), QStringLiteral("\"1st\"")},
                      SqlNameCase{"Empty", QString(), QStringLiteral("\"\"")},
                      SqlNameCase{"Quotes", QStringLiteral("a\"b\"\""), QStringLiteral("\"a\"\"b\"\"\"\"\"")},
                      SqlNameCase{"Statement", QStringLiteral("x\"); DROP TABLE T; --"),
                               QStringLiteral("\"x\"\"); DROP TABLE T; --\"")}),
    [](const auto& info) { return std::string(info.param.name); });

// A table and columns of any names are made, read and appended to by those
// very names; nothing in a name runs.
TEST(Dataset, TableModeTakesAnyNameAsOneName)
{
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("odd.db"));
    const QString table = QStringLiteral("my \"table\"");
    const QStringList names = {QStringLiteral("ID"), QStringLiteral("order"), QStringLiteral("two words"),
                               QStringLiteral("x\"); DROP TABLE T; --"), QStringLiteral("y'); DELETE FROM T; --")};
    {
        // A table literally named T holding one row is made first, so a name that ran its DROP
        // TABLE T or DELETE FROM T would show by that row's loss.
        SqliteConnection(path, true).exec(QStringLiteral("CREATE TABLE T (ID INTEGER);"));
        SqliteConnection(path, true).exec(QStringLiteral("INSERT INTO T VALUES (5);"));
    }
    // ID is the only Integer field; every other name is a String of size 20.
    QList<TSqlite3Dataset::FieldDef> defs;
    for (const QString& n : names)
        defs << TSqlite3Dataset::FieldDef{n, n == QLatin1String("ID") ? TSqlite3Dataset::FieldType::Integer
                                                                       : TSqlite3Dataset::FieldType::String,
                                          20};
    TSqlite3Dataset ds(path);
    ds.SetTableName(table);
    ds.SetFieldDefs(defs);
    // CreateTable builds the table from the field definitions, so it must take the table name and
    // each column name as single identifiers.
    ds.CreateTable();
    ds.Open();
    // Opening reads the field definitions back from the table, so the names must come out exactly
    // as given.
    ASSERT_EQ(ds.FieldDefs().size(), names.size());
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(ds.FieldDefs()[i].name, names[i]);
    ds.Append();
    for (int i = 0; i < names.size(); ++i)
        ds.FieldByName(names[i]).SetAsString(QString::number(i + 1));
    ds.Post();
    ds.ApplyUpdates();

    ds.Open();
    ASSERT_EQ(ds.RecordCount(), 1);
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(ds.FieldByName(names[i]).AsString(), QString::number(i + 1)) << names[i].toStdString();
    TSqlite3Dataset other(path);
    other.Open(QStringLiteral("select count(*) from T"), {});
    // T still holds its single row, so neither name ran as SQL.
    EXPECT_EQ(other.Value(0, 0).toInt(), 1);
}

TEST(Dataset, AReadAgainHoldsOnlyItsOwnRowsAlsoAfterOneThatFailedHalfway)
{
    TempFolder dir;
    TSqlite3Dataset ds(makeFile(dir));
    ds.ExecSQL(QStringLiteral("insert into T values (1, 'one', 1.5, 'x'), (2, 'two', 2.5, 'y'), (3, 'three', 3.5, 'z')"));
    ds.Open(QStringLiteral("select * from T order by ID"), {});
    ASSERT_EQ(ds.RecordCount(), 3);
    // The third row overflows while the first two are already read.
    EXPECT_THROW(ds.Open(QStringLiteral("select ID, abs(case when ID = 3 then -9223372036854775807 - 1 else ID end) "
                                        "from T order by ID"),
                         {}),
                 DatabaseError);
    // A failed read leaves the dataset inactive with no rows, dropping the two rows read before
    // the error.
    EXPECT_FALSE(ds.Active());
    EXPECT_EQ(ds.RecordCount(), 0);
    // ?1 is bound from the parameter list, here the integer 2.
    ds.Open(QStringLiteral("select Name, Note from T where ID = ?1"), {2});
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.Value(0, 0).toString(), QStringLiteral("two"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Note")).AsString(), QStringLiteral("y"));
    ds.Next();
    EXPECT_TRUE(ds.Eof());
}

TEST(Dataset, FieldsAreFoundByExactNameFirstThenInAnyCase)
{
    TempFolder dir;
    TSqlite3Dataset ds(makeFile(dir));
    // The select gives Name, name, Note, note and Note at indexes 0 to 4.
    ds.Open(QStringLiteral("select Name, ID as name, Note, Amount as note, 1 as Note from T"), {});
    EXPECT_EQ(ds.FieldIndex(QStringLiteral("Name")), 0);
    EXPECT_EQ(ds.FieldIndex(QStringLiteral("name")), 1);
    // NAME matches no name exactly, so the case-insensitive pass takes the first match, index 0.
    EXPECT_EQ(ds.FieldIndex(QStringLiteral("NAME")), 0);
    EXPECT_EQ(ds.FieldIndex(QStringLiteral("Note")), 2);   // the first of equal names
    EXPECT_EQ(ds.FieldIndex(QStringLiteral("note")), 3);
    // Amount was renamed to note, so no field bears that name and FieldIndex gives -1.
    EXPECT_EQ(ds.FieldIndex(QStringLiteral("Amount")), -1);
    // FieldByName throws rather than return an empty field, and a prefix does not count as a
    // match.
    EXPECT_THROW(ds.FieldByName(QStringLiteral("Nam")), DatabaseError);
}

// The register's Delete trusts a read only while the file's change counter
// stands where the read found it.
TEST(Dataset, AReadKeepsTheFileVersionItFoundUntilSomethingIsCommitted)
{
    TempFolder dir;
    const QString path = makeFile(dir);
    TSqlite3Dataset ds(path);
    ds.ExecSQL(QStringLiteral("insert into T (ID) values (1)"));
    ds.Open(QStringLiteral("select * from T"), {});
    // ReadFileVersion holds the change counter seen by the last read that returned rows.
    const std::optional<quint32> first = ds.ReadFileVersion();
    ASSERT_TRUE(first.has_value());

    ds.Open(QStringLiteral("select * from T"), {});
    EXPECT_EQ(ds.ReadFileVersion(), first);   // reading counts nothing

    SqliteConnection other(path, false);
    other.exec(QStringLiteral("update T set Name='changed'"));
    // FileVersion reads the counter through any connection's handle, and the committed update has
    // moved it.
    EXPECT_NE(FileVersion(other.handle()), first);
    ds.Open(QStringLiteral("select * from T"), {});
    // The next read takes up the new counter.
    EXPECT_NE(ds.ReadFileVersion(), first);

    ds.Open(QStringLiteral("select * from T where ID = 2"), {});
    EXPECT_EQ(ds.ReadFileVersion(), std::nullopt);   // no row read: nothing to trust
    // Close forgets the version as well.
    ds.Close();
    EXPECT_EQ(ds.ReadFileVersion(), std::nullopt);
}

TEST(Dataset, AFileKeptWithAWriteAheadLogGivesNoVersion)
{
    TempFolder dir;
    const QString path = makeFile(dir);
    // The write-ahead journal mode is kept in the file, so the dataset opened afterwards sees it.
    SqliteConnection(path, false).exec(QStringLiteral("PRAGMA journal_mode=wal"));
    TSqlite3Dataset ds(path);
    ds.ExecSQL(QStringLiteral("insert into T (ID) values (1)"));
    ds.Open(QStringLiteral("select * from T"), {});
    ASSERT_EQ(ds.RecordCount(), 1);
    // With a write-ahead log the read gives no version, even though it returned a row.
    EXPECT_EQ(ds.ReadFileVersion(), std::nullopt);
}
