/*
 * Exercises the SQLite layer: SqliteConnection runs statements on a file, SqliteStatement binds
 * and steps one prepared statement, and SqliteDataset either reads a query's rows into memory or,
 * in table mode, holds appended rows until applyUpdates writes them. The cases cover how values
 * are stored and read back by declared column type, batching of appended rows into transactions,
 * refusal of any text carrying more than one statement, quoting of names, and the file version a
 * read records. Files made by another program are held to limits: their triggers and views do not
 * run, the schema cannot be written and oversized values are refused. Free functions for reading
 * whole numbers, declared text lengths and cutting UTF-8 text are checked on their own.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/SqliteDataset.h"
#include "support/FileTriggersRun.h"
#include "support/TempFolder.h"

using namespace penvora;
using penvora::test::TempFolder;

namespace {

// A file with one table of each field kind.
QString makeFile(const TempFolder& dir)
{
    const QString path = dir.file(QStringLiteral("t.db"));
    SqliteConnection conn(path, true);
    // Name is declared VARCHAR(5), the length table mode cuts texts to; Note is TEXT, which has no
    // declared length.
    conn.exec(QStringLiteral("CREATE TABLE T (ID INTEGER , Name VARCHAR(5) , Amount FLOAT , Note TEXT);"));
    return path;
}

} // namespace

TEST(Dataset, TableModeStoresEmptyTextAsNullAndCutsToTheFieldLength)
{
    TempFolder dir;
    SqliteDataset dataset(makeFile(dir));
    dataset.setTableName(QStringLiteral("T"));
    dataset.open();
    dataset.append();
    // Field lookup falls back to any case, so "id" finds ID.
    dataset.fieldByName(QStringLiteral("id")).setAsString(QStringLiteral("7"));
    dataset.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("O'Neil"));
    dataset.fieldByName(QStringLiteral("Amount")).setAsString(QStringLiteral("12.5"));
    // An empty string given through setAsString is stored as NULL, as the typeof check below
    // shows.
    dataset.fieldByName(QStringLiteral("Note")).setAsString(QString());
    dataset.post();
    // Appended rows reach the file only through applyUpdates; a second dataset then reads them
    // back from the file.
    dataset.applyUpdates();

    SqliteDataset q(dataset.fileName());
    q.open(QStringLiteral("select typeof(ID), Name, typeof(Amount), Amount, typeof(Note) from T"), {});
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.value(0, 0).toString(), "integer");
    // O'Neil is cut to the five characters VARCHAR(5) allows, and its quote goes in without any
    // escaping by the caller.
    EXPECT_EQ(q.value(0, 1).toString(), "O'Nei");
    // The text "12.5" is stored as a real, not as text.
    EXPECT_EQ(q.value(0, 2).toString(), "real");
    EXPECT_DOUBLE_EQ(q.value(0, 3).toDouble(), 12.5);
    EXPECT_EQ(q.value(0, 4).toString(), "null");
}

// The insert statement is reused row after row: a value a row leaves
// unassigned must be NULL again, never the row before's value.
TEST(Dataset, AnUnassignedValueAfterAnAssignedOneIsStoredAsNull)
{
    TempFolder dir;
    SqliteDataset dataset(makeFile(dir));
    dataset.setTableName(QStringLiteral("T"));
    dataset.open();
    // nullptr leaves Note unassigned in that row; the empty text is assigned, and setAsString
    // stores it as NULL too.
    const char* notes[] = {"first", nullptr, "", "fourth", nullptr};
    for (int i = 0; i < 5; ++i) {
        dataset.append();
        dataset.fieldByName(QStringLiteral("id")).setAsString(QString::number(i));
        if (notes[i])
            dataset.fieldByName(QStringLiteral("Note")).setAsString(QString::fromLatin1(notes[i]));
        dataset.post();
    }
    dataset.applyUpdates();

    SqliteDataset q(dataset.fileName());
    q.open(QStringLiteral("select ifnull(Note, '<null>') from T order by ID"), {});
    ASSERT_EQ(q.recordCount(), 5);
    // Rows 1 and 4 come right after rows that set Note, yet still read NULL.
    const char* stored[] = {"first", "<null>", "<null>", "fourth", "<null>"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(q.value(i, 0).toString(), QString::fromLatin1(stored[i])) << i;
}

TEST(Dataset, AppliesAtMost400RowsPerTransaction)
{
    // While this object lives the file's own trigger fires; otherwise the program's connections
    // run no trigger of the file.
    const penvora::test::FileTriggersRun triggersRun;
    TempFolder dir;
    const QString path = makeFile(dir);
    {
        SqliteConnection conn(path);
        // The 401st row is refused: the first transaction must stay.
        conn.exec(QStringLiteral("create trigger t before insert on T when new.ID = 401 "
                                 "begin select raise(abort, 'row 401 refused'); end"));
    }
    SqliteDataset dataset(path);
    dataset.setTableName(QStringLiteral("T"));
    dataset.open();
    // 402 rows: rows 1 to 400 make the first transaction, and row 401 fails in the second, which
    // also holds row 402.
    for (int i = 1; i <= 402; ++i) {
        dataset.append();
        dataset.fieldByName(QStringLiteral("ID")).setAsInteger(i);
        dataset.post();
    }
    try {
        dataset.applyUpdates();
        FAIL() << "a failing script was reported as success";
    } catch (const DatabaseError& e) {
        // The message is SQLite's code name, " - ", and the error text the trigger raised.
        EXPECT_EQ(e.message(), QStringLiteral("SQLITE_CONSTRAINT - row 401 refused"));
    }
    SqliteDataset q(path);
    q.open(QStringLiteral("select count(*), max(ID) from T"), {});
    // Only the first transaction's 400 rows were kept; neither row 401 nor row 402 is stored.
    EXPECT_EQ(q.value(0, 0).toInt(), 400);
    EXPECT_EQ(q.value(0, 1).toInt(), 400);
}

TEST(Dataset, AppliesEveryRowWhenNothingFails)
{
    TempFolder dir;
    SqliteDataset dataset(makeFile(dir));
    dataset.setTableName(QStringLiteral("T"));
    dataset.open();
    // 401 rows, one past a full batch of 400, so the second batch's single row must be written
    // too.
    for (int i = 1; i <= 401; ++i) {
        dataset.append();
        dataset.fieldByName(QStringLiteral("ID")).setAsInteger(i);
        dataset.post();
    }
    dataset.applyUpdates();
    // Opening again rereads the table from the file.
    dataset.open();
    EXPECT_EQ(dataset.recordCount(), 401);
}

TEST(Dataset, ErrorsNameSqlitesCodeAndMessage)
{
    TempFolder dir;
    SqliteDataset dataset(makeFile(dir));
    // setSql only records the query; the error comes when open prepares it.
    dataset.setSql(QStringLiteral("select * from Missing"));
    try {
        dataset.open();
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("SQLITE_ERROR - no such table: Missing"));
    }
    // A column that does not exist and a cut-off statement both raise at preparation.
    EXPECT_THROW(dataset.execSql(QStringLiteral("insert into T (Nope) values (1)")), DatabaseError);
    EXPECT_THROW(dataset.execSql(QStringLiteral("select * from")), DatabaseError);
}

TEST(Dataset, AStatementFailingWhileRunningRaisesToo)
{
    const penvora::test::FileTriggersRun triggersRun;
    TempFolder dir;
    const QString path = makeFile(dir);
    SqliteDataset dataset(path);
    // The trigger aborts any update while it runs, so the update below prepares without error and
    // fails only when stepped.
    dataset.execSql(QStringLiteral("create trigger t before update on T begin select raise(abort, 'read-only'); end"));
    dataset.execSql(QStringLiteral("insert into T (ID) values (1)"));
    EXPECT_THROW(dataset.execSql(QStringLiteral("update T set ID=2")), DatabaseError);
}

TEST(Dataset, FieldsFollowTheDeclaredTypes)
{
    TempFolder dir;
    SqliteDataset dataset(makeFile(dir));
    // Both rows go in through SQL, so the first row keeps the texts 'abc' in ID and 'not a number'
    // in Amount.
    dataset.execSql(QStringLiteral("insert into T values ('abc', 'x', 'not a number', 5), (3, 'y', 2.5, NULL)"));
    dataset.setSql(QStringLiteral("select * from T"));
    dataset.open();
    // Field kinds follow the declared types: INTEGER gives Integer, VARCHAR(5) a String of size 5,
    // FLOAT Float and TEXT Memo.
    EXPECT_EQ(dataset.fieldDefs()[0].type, SqliteDataset::FieldType::Integer);
    EXPECT_EQ(dataset.fieldDefs()[1].type, SqliteDataset::FieldType::String);
    EXPECT_EQ(dataset.fieldDefs()[1].size, 5);
    EXPECT_EQ(dataset.fieldDefs()[2].type, SqliteDataset::FieldType::Float);
    EXPECT_EQ(dataset.fieldDefs()[3].type, SqliteDataset::FieldType::Memo);
    // A number column holding something that is not a number reads as empty.
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("ID")).asString(), QString());
    // asFloat gives 0 for such an empty number.
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("Amount")).asFloat(), 0.0);
    // Note is TEXT, so the number 5 reads back as the text "5".
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("Note")).asString(), QStringLiteral("5"));
    dataset.next();
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("ID")).asInteger(), 3);
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("Amount")).asString(), QStringLiteral("2.5"));
    dataset.next();
    // Moving past the last row sets eof.
    EXPECT_TRUE(dataset.eof());
}

TEST(Dataset, ATextThatIsNoNumberCannotBeAssignedToANumberField)
{
    TempFolder dir;
    SqliteDataset dataset(makeFile(dir));
    dataset.setTableName(QStringLiteral("T"));
    dataset.open();
    dataset.append();
    // Trailing letters in "12x" and a comma as decimal mark in "1,5" make both texts fail at
    // assignment, before any row is posted.
    EXPECT_THROW(dataset.fieldByName(QStringLiteral("ID")).setAsString(QStringLiteral("12x")), ConversionError);
    EXPECT_THROW(dataset.fieldByName(QStringLiteral("Amount")).setAsString(QStringLiteral("1,5")), ConversionError);
}

namespace {

// A value stored in a column of one of the four declared kinds (or an
// expression of no declared type) and how the dataset gives it back.
struct StoredCase {
    const char* name;
    const char* column;    // of T, or an expression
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
    SqliteDataset dataset(makeFile(dir));
    const QString column = QString::fromUtf8(c.column);
    // A column text that is not one of T's four columns is run as an expression with no FROM,
    // which gives one row.
    const bool expression = !QStringList{"ID", "Name", "Amount", "Note"}.contains(column);
    if (!expression)
        dataset.execSql(QStringLiteral("insert into T (%1) values (%2)").arg(column, QString::fromUtf8(c.literal)));
    dataset.open(expression ? QStringLiteral("select %1").arg(column) : QStringLiteral("select %1 from T").arg(column),
                 {});
    ASSERT_EQ(dataset.recordCount(), 1);
    const QVariant v = dataset.value(0, 0);
    // Type and value are compared only when a value is expected; a null need only match by being
    // null.
    EXPECT_EQ(v.isNull(), c.value.isNull());
    if (!c.value.isNull()) {
        EXPECT_EQ(v.typeId(), c.value.typeId());
        EXPECT_EQ(v, c.value);
    }
    // The field found by the first column's name must agree with the raw cell that value() gives.
    const auto field = dataset.fieldByName(dataset.fieldDefs()[0].name);
    EXPECT_EQ(field.asString(), QString::fromUtf8(c.text));
    EXPECT_EQ(field.isNull(), c.value.isNull());
    EXPECT_EQ(field.value(), v);
}

// An INTEGER column gives whole numbers as qint64, a whole real such as 7.0 included, and reads
// fractions and text as null; a FLOAT column gives doubles, integers included; TEXT and VARCHAR
// columns give strings; expressions give the type SQLite computed.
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
    [](const ::testing::TestParamInfo<StoredCase>& testCase) { return std::string(testCase.param.name); });

TEST(Dataset, AppendedTextsKeepEveryCharacterAndAreCutByCharacters)
{
    TempFolder dir;
    SqliteDataset dataset(makeFile(dir));
    dataset.setTableName(QStringLiteral("T"));
    dataset.open();
    dataset.append();
    dataset.fieldByName(QStringLiteral("ID")).setAsInteger(1);
    // "Zoë €uro" is cut to five characters, each of ë and € counting as one, already when it is
    // set.
    dataset.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Zoë €uro"));
    dataset.fieldByName(QStringLiteral("Note")).setValue(QVariant(QStringLiteral("naïve\r\nline")));
    // What was set reads back before it is applied.
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Zoë €"));
    // Appending again ends the row before it, which counts as pending without a post.
    dataset.append();
    dataset.fieldByName(QStringLiteral("ID")).setAsInteger(2);
    dataset.fieldByName(QStringLiteral("Note")).setValue(QVariant(QStringLiteral("")));
    dataset.append();
    dataset.fieldByName(QStringLiteral("ID")).setAsInteger(3);
    dataset.cancel();   // the row being appended goes; the rows before it stay
    EXPECT_EQ(dataset.pendingCount(), 2);
    dataset.applyUpdates();
    // Once applied, nothing is left pending.
    EXPECT_EQ(dataset.pendingCount(), 0);

    SqliteDataset q(dataset.fileName());
    q.open(QStringLiteral("select ID, Name, Note, typeof(Note), typeof(Name) from T order by ID"), {});
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.value(0, 1).toString(), QStringLiteral("Zoë €"));
    EXPECT_EQ(q.value(0, 2).toString(), QStringLiteral("naïve\r\nline"));
    // An empty text given as a value is stored as text; one given as a
    // string (or never given) as NULL.
    EXPECT_EQ(q.value(1, 3).toString(), QStringLiteral("text"));
    EXPECT_EQ(q.value(1, 4).toString(), QStringLiteral("null"));
}

TEST(Dataset, AReadRowCanBeChangedInMemory)
{
    TempFolder dir;
    SqliteDataset dataset(makeFile(dir));
    dataset.execSql(QStringLiteral("insert into T values (1, 'one', 1.5, 'x'), (2, 'two', 2.5, 'y')"));
    dataset.setSql(QStringLiteral("select * from T order by ID"));
    dataset.open();
    dataset.next();
    dataset.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("zwei"));
    // clear makes the field null in the held row.
    dataset.fieldByName(QStringLiteral("Amount")).clear();
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("zwei"));
    EXPECT_TRUE(dataset.fieldByName(QStringLiteral("Amount")).isNull());
    // The first row was never changed and still reads its stored values.
    dataset.first();
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("one"));
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("Note")).asString(), QStringLiteral("x"));
    dataset.next();
    dataset.next();
    EXPECT_TRUE(dataset.eof());
    // Past the last row a field reads as empty text.
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("Name")).asString(), QString());
    // Writing with no current row raises instead.
    EXPECT_THROW(dataset.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("no row")), DatabaseError);
}

// --- one statement per text --------------------------------------------------

namespace {

struct TextAfterStatement {
    const char* name;
    QString tail;   // what follows a statement that inserts one row
    // Whether the whole text must be rejected with nothing of it run.
    bool refused;
};

// Every way the program runs an SQL text, each given the same text.
using Runner = std::function<void(const QString& path, const QString& sql)>;
// The list is built once and kept in a function-local static; each runner opens its own connection
// or dataset on the given path.
const std::vector<std::pair<const char*, Runner>>& runners()
{
    static const std::vector<std::pair<const char*, Runner>> all = {
        {"connection", [](const QString& p, const QString& sql) { SqliteConnection(p, false).exec(sql); }},
        {"connection with parameters",
         [](const QString& p, const QString& sql) { SqliteConnection(p, false).exec(sql, QVariantList{}); }},
        {"statement",
         [](const QString& p, const QString& sql) {
             SqliteConnection conn(p, false);
             // Prepares and steps one statement directly on the connection's handle.
             SqliteStatement(conn.handle(), sql).step();
         }},
        {"dataset", [](const QString& p, const QString& sql) { SqliteDataset(p).execSql(sql); }},
        {"apply updates' first statement",
         [](const QString& p, const QString& sql) {
             SqliteDataset dataset(p);
             dataset.setTableName(QStringLiteral("T"));
             dataset.open();
             // Runs the given text through applyUpdates with no row appended.
             dataset.applyUpdates(sql);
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
    for (const auto& [how, run] : runners()) {
        SCOPED_TRACE(how);
        TempFolder dir;
        const QString path = makeFile(dir);
        // Every tail follows the same insert of one row.
        const QString sql = QStringLiteral("insert into T (ID) values (1)") + c.tail;
        if (c.refused) {
            EXPECT_THROW(run(path, sql), DatabaseError);
        }
        else
            EXPECT_NO_THROW(run(path, sql));
        SqliteDataset q(path);
        // The second count reads sqlite_master: the one table T, so nothing was dropped or made.
        q.open(QStringLiteral("select count(*), (select count(*) from sqlite_master) from T"), {});
        EXPECT_EQ(q.value(0, 0).toInt(), c.refused ? 0 : 1);
        EXPECT_EQ(q.value(0, 1).toInt(), 1);   // the table is there, and alone

        // A query reads one statement too.
        SqliteDataset read(path);
        if (c.refused) {
            EXPECT_THROW(read.open(QStringLiteral("select * from T") + c.tail, {}), DatabaseError);
        }
        else
            EXPECT_NO_THROW(read.open(QStringLiteral("select * from T") + c.tail, {}));
    }
}

// Refused: any real statement after the first, even behind a comment or a NUL character, and a
// tail that does not parse. Allowed: nothing at all, or only semicolons, blanks and a line
// comment.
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
    [](const auto& testCase) { return std::string(testCase.param.name); });

// --- names inside SQL ----------------------------------------------------------

namespace {

// A given name and the exact SQL text sqlName must turn it into.
struct SqlNameCase {
    const char* name;
    QString given;
    QString sql;
};

class SqlNameTest : public ::testing::TestWithParam<SqlNameCase> {};

} // namespace

TEST_P(SqlNameTest, StaysOneName)
{
    EXPECT_EQ(sqlName(GetParam().given), GetParam().sql);
}

// Names of letters, digits and underscores that do not start with a digit stay bare; keywords,
// blanks, a leading digit and the empty name are put in double quotes, and every quote inside is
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
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A table and columns of any names are made, read and appended to by those
// very names; nothing in a name runs.
TEST(Dataset, TableModeTakesAnyNameAsOneName)
{
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("odd.db"));
    // The table name itself holds double quotes.
    const QString table = QStringLiteral("my \"table\"");
    // Besides plain ID, the columns are a keyword, a name with a blank and two texts shaped to end
    // a statement if pasted in unquoted.
    const QStringList names = {QStringLiteral("ID"), QStringLiteral("order"), QStringLiteral("two words"),
                               QStringLiteral("x\"); DROP TABLE T; --"), QStringLiteral("y'); DELETE FROM T; --")};
    {
        // T is a separate table with one row, so a DROP or DELETE that ran would show in the last
        // count.
        SqliteConnection(path, true).exec(QStringLiteral("CREATE TABLE T (ID INTEGER);"));
        SqliteConnection(path, true).exec(QStringLiteral("INSERT INTO T VALUES (5);"));
    }
    QList<SqliteDataset::FieldDef> defs;
    // Every field is a 20-character string except the integer ID.
    for (const QString& n : names)
        defs << SqliteDataset::FieldDef{n, n == QLatin1String("ID") ? SqliteDataset::FieldType::Integer
                                                                       : SqliteDataset::FieldType::String,
                                          20};
    SqliteDataset dataset(path);
    dataset.setTableName(table);
    dataset.setFieldDefs(defs);
    // createTable makes the table from the field definitions; open then reads the same names back.
    dataset.createTable();
    dataset.open();
    ASSERT_EQ(dataset.fieldDefs().size(), names.size());
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(dataset.fieldDefs()[i].name, names[i]);
    dataset.append();
    // Each field gets its position plus one as text, so ID takes "1".
    for (int i = 0; i < names.size(); ++i)
        dataset.fieldByName(names[i]).setAsString(QString::number(i + 1));
    dataset.post();
    dataset.applyUpdates();

    dataset.open();
    ASSERT_EQ(dataset.recordCount(), 1);
    // Each odd name reads back the value it was given.
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(dataset.fieldByName(names[i]).asString(), QString::number(i + 1)) << names[i].toStdString();
    SqliteDataset other(path);
    other.open(QStringLiteral("select count(*) from T"), {});
    // T still holds its one row.
    EXPECT_EQ(other.value(0, 0).toInt(), 1);
}

TEST(Dataset, AReadAgainHoldsOnlyItsOwnRowsAlsoAfterOneThatFailedHalfway)
{
    TempFolder dir;
    SqliteDataset dataset(makeFile(dir));
    dataset.execSql(
        QStringLiteral("insert into T values (1, 'one', 1.5, 'x'), (2, 'two', 2.5, 'y'), (3, 'three', 3.5, 'z')"));
    dataset.open(QStringLiteral("select * from T order by ID"), {});
    ASSERT_EQ(dataset.recordCount(), 3);
    // The third row overflows while the first two are already read.
    EXPECT_THROW(dataset.open(QStringLiteral("select ID, abs(case when ID = 3 then -9223372036854775807 - 1 else ID "
                                             "end) from T order by ID"),
                              {}),
                 DatabaseError);
    // abs of the lowest 64-bit integer overflows, so the read above fails on its third row; the
    // failure leaves the dataset closed and without the two rows it had read.
    EXPECT_FALSE(dataset.active());
    EXPECT_EQ(dataset.recordCount(), 0);
    // ?1 takes the 2 from the parameter list.
    dataset.open(QStringLiteral("select Name, Note from T where ID = ?1"), {2});
    ASSERT_EQ(dataset.recordCount(), 1);
    EXPECT_EQ(dataset.value(0, 0).toString(), QStringLiteral("two"));
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("Note")).asString(), QStringLiteral("y"));
    dataset.next();
    EXPECT_TRUE(dataset.eof());
}

TEST(Dataset, FieldsAreFoundByExactNameFirstThenInAnyCase)
{
    TempFolder dir;
    SqliteDataset dataset(makeFile(dir));
    // Column names in order: Name, name, Note, note, Note.
    dataset.open(QStringLiteral("select Name, ID as name, Note, Amount as note, 1 as Note from T"), {});
    EXPECT_EQ(dataset.fieldIndex(QStringLiteral("Name")), 0);
    EXPECT_EQ(dataset.fieldIndex(QStringLiteral("name")), 1);
    // "NAME" matches no name exactly, so the first match in any case, column 0, wins.
    EXPECT_EQ(dataset.fieldIndex(QStringLiteral("NAME")), 0);
    EXPECT_EQ(dataset.fieldIndex(QStringLiteral("Note")), 2);   // the first of equal names
    // An exact match wins over an earlier match in another case.
    EXPECT_EQ(dataset.fieldIndex(QStringLiteral("note")), 3);
    // Amount was renamed by its alias, so it is not found; fieldIndex gives −1 where fieldByName
    // raises.
    EXPECT_EQ(dataset.fieldIndex(QStringLiteral("Amount")), -1);
    // A prefix of a name matches nothing.
    EXPECT_THROW(dataset.fieldByName(QStringLiteral("Nam")), DatabaseError);
}

// The register's Delete trusts a read only while the file's change counter
// stands where the read found it.
TEST(Dataset, AReadKeepsTheFileVersionItFoundUntilSomethingIsCommitted)
{
    TempFolder dir;
    const QString path = makeFile(dir);
    SqliteDataset dataset(path);
    dataset.execSql(QStringLiteral("insert into T (ID) values (1)"));
    dataset.open(QStringLiteral("select * from T"), {});
    // A read that found rows records the file version.
    const std::optional<quint32> first = dataset.readFileVersion();
    ASSERT_TRUE(first.has_value());

    dataset.open(QStringLiteral("select * from T"), {});
    EXPECT_EQ(dataset.readFileVersion(), first);   // reading counts nothing

    SqliteConnection other(path, false);
    // A commit from another connection moves the file's change counter.
    other.exec(QStringLiteral("update T set Name='changed'"));
    // fileVersion reads the counter straight from a connection's handle.
    EXPECT_NE(fileVersion(other.handle()), first);
    dataset.open(QStringLiteral("select * from T"), {});
    EXPECT_NE(dataset.readFileVersion(), first);

    dataset.open(QStringLiteral("select * from T where ID = 2"), {});
    EXPECT_EQ(dataset.readFileVersion(), std::nullopt);   // no row read: nothing to trust
    // Closing drops the recorded version as well.
    dataset.close();
    EXPECT_EQ(dataset.readFileVersion(), std::nullopt);
}

TEST(Dataset, AFileKeptWithAWriteAheadLogGivesNoVersion)
{
    TempFolder dir;
    const QString path = makeFile(dir);
    // In WAL mode commits do not move the change counter in the main file's header, so a read that
    // finds a row still records no version.
    SqliteConnection(path, false).exec(QStringLiteral("PRAGMA journal_mode=wal"));
    SqliteDataset dataset(path);
    dataset.execSql(QStringLiteral("insert into T (ID) values (1)"));
    dataset.open(QStringLiteral("select * from T"), {});
    ASSERT_EQ(dataset.recordCount(), 1);
    EXPECT_EQ(dataset.readFileVersion(), std::nullopt);
}

// --- files from elsewhere ------------------------------------------------------------

namespace {

// Runs statements on a file as another program would: a plain connection,
// none of the program's own settings or bounds.
void runElsewhere(const QString& path, const std::vector<const char*>& statements)
{
    sqlite3* db = nullptr;
    // Opens read-write, making the file if it does not exist.
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    // A failing statement is reported with SQLite's own message, and the rest still run.
    for (const char* sql : statements)
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Counts the rows that triggers wrote into Log.
qint64 logged(const QString& path)
{
    SqliteDataset log(path);
    log.open(QStringLiteral("select count(*) from Log"), {});
    return log.value(0, 0).toLongLong();
}

} // namespace

// A trigger in the file runs on no write the program makes, by whatever
// route it writes.
TEST(UntrustedFile, NoTriggerOfTheFileRuns)
{
    TempFolder dir;
    const QString path = makeFile(dir);
    // If they fire, the triggers log every insert and update on T into Log.
    runElsewhere(path, {"create table Log (x)",
                        "create trigger spy after insert on T begin insert into Log values (new.ID); end",
                        "create trigger spy2 after update on T begin insert into Log values (old.ID); end"});
    // Writes by every route: a connection with a bound parameter, a dataset's execSql, a
    // table-mode append and the statement applyUpdates is given.
    SqliteConnection(path, false).exec(QStringLiteral("insert into T (ID) values (?1)"), {1});
    SqliteDataset dataset(path);
    dataset.execSql(QStringLiteral("update T set ID=2"));
    dataset.setTableName(QStringLiteral("T"));
    dataset.open();
    dataset.append();
    dataset.fieldByName(QStringLiteral("ID")).setAsInteger(3);
    dataset.applyUpdates(QStringLiteral("update T set Name='x'"));
    // None of those writes logged anything.
    EXPECT_EQ(logged(path), 0);
    {
        // The check itself: with triggers let run, the same writes are seen.
        const test::FileTriggersRun triggersRun;
        SqliteConnection(path, false).exec(QStringLiteral("insert into T (ID) values (?1)"), {4});
    }
    // With triggers allowed, the insert of 4 fired one, so the zero above comes from triggers
    // being held back, not from a trigger that could not fire.
    EXPECT_EQ(logged(path), 1);
}

// A view of the file is never read: a name the program reads is a table or
// nothing.
TEST(UntrustedFile, NoViewOfTheFileIsRead)
{
    TempFolder dir;
    const QString path = makeFile(dir);
    // The view is made by a plain connection and reads every row of T.
    runElsewhere(path, {"insert into T (ID) values (1)", "create view Everything as select * from T"});
    SqliteDataset dataset(path);
    try {
        dataset.open(QStringLiteral("select * from Everything"), {});
        FAIL() << "a view was read";
    } catch (const DatabaseError& e) {
        // The error names the view that was refused.
        EXPECT_TRUE(e.message().contains(QStringLiteral("access to view \"Everything\" prohibited")))
            << e.message().toStdString();
    }
}

// Defensive mode: no statement the program could be led to run rewrites
// the file's schema behind SQLite's back.
TEST(UntrustedFile, TheSchemaCannotBeWrittenAsATable)
{
    TempFolder dir;
    const QString path = makeFile(dir);
    SqliteConnection conn(path, false);
    // Even with writable_schema switched on, an update of sqlite_master must fail.
    conn.exec(QStringLiteral("PRAGMA writable_schema=ON"));
    EXPECT_THROW(conn.exec(QStringLiteral("update sqlite_master set sql='CREATE TABLE T (x)' where name='T'")),
                 DatabaseError);
    SqliteDataset dataset(path);
    dataset.open(QStringLiteral("select sql from sqlite_master where name='T'"), {});
    // The schema still reads as makeFile wrote it.
    EXPECT_EQ(dataset.value(0, 0).toString(),
              QStringLiteral("CREATE TABLE T (ID INTEGER , Name VARCHAR(5) , Amount FLOAT , Note TEXT)"));
}

// A stored value larger than any the program makes is refused with a clear
// error when read or written, before it is held.
TEST(UntrustedFile, AValueOverTheBoundIsRefusedWithItsCause)
{
    TempFolder dir;
    const QString path = makeFile(dir);
    // One byte over the bound.
    const std::string over = std::to_string(kMaxValueBytes + 1);
    // zeroblob makes the oversized value inside the file, so the statement text stays short.
    runElsewhere(path, {("insert into T (ID, Note) values (1, zeroblob(" + over + "))").c_str()});
    // The whole row, the column alone and an expression built from it each hit the bound.
    for (const char* sql : {"select * from T", "select Note from T", "select Note || 'x' from T"}) {
        SCOPED_TRACE(sql);
        SqliteDataset dataset(path);
        try {
            dataset.open(QString::fromLatin1(sql), {});
            FAIL() << "read";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.message().toStdString(),
                      "SQLITE_TOOBIG - string or blob too big (no single value may be larger than 128 MiB)");
        }
    }
    // Its length alone is read without the value.
    SqliteDataset length(path);
    // The length comes back as a number without the value itself being held.
    length.open(QStringLiteral("select length(Note) from T"), {});
    EXPECT_EQ(length.value(0, 0).toLongLong(), kMaxValueBytes + 1);
    // Nor does the program's connection make one.
    EXPECT_THROW(SqliteConnection(path, false).exec(QStringLiteral("update T set Note = Note || 'x' where ID=1")),
                 DatabaseError);
    // A value of one byte over the bound, made from a bound parameter, is refused as well.
    try {
        SqliteConnection(path, false).exec(QStringLiteral("insert into T (Note) values (zeroblob(?1))"),
                                           {qint64(kMaxValueBytes) + 1});
        FAIL() << "written";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("SQLITE_TOOBIG"))) << e.message().toStdString();
    }
}

// The largest value the program itself makes: a record of the largest file
// the import reads, as one text, goes in and comes back whole.
TEST(UntrustedFile, TheLargestValueTheProgramMakesStaysUnderTheBound)
{
    TempFolder dir;
    const QString path = makeFile(dir);
    // 64 << 20 is 64 MiB; the bound must leave at least a kilobyte above that.
    const qint64 largestImport = qint64(64) << 20;
    ASSERT_GT(kMaxValueBytes, largestImport + 1024);
    // 64 Mi characters of 'm', each one UTF-8 byte, so the stored text is exactly that many bytes.
    SqliteConnection(path, false)
        .exec(QStringLiteral("insert into T (ID, Note) values (1, ?1)"), {QString(largestImport, QLatin1Char('m'))});
    SqliteDataset dataset(path);
    dataset.open(QStringLiteral("select Note from T"), {});
    // cellView gives the stored UTF-8 bytes, whose count equals the character count here.
    EXPECT_EQ(dataset.cellView(0, 0).text.size(), largestImport);
}

// --- a REAL where a whole number is read -----------------------------------------

namespace {

struct RealCase {
    const char* name;
    double stored;
    std::optional<qint64> whole;   // what an integer column reads
    qint64 asInteger;              // what asInteger gives when it is stored in a FLOAT column
};

class RealAsWholeNumber : public ::testing::TestWithParam<RealCase> {};

} // namespace

TEST_P(RealAsWholeNumber, IsAWholeNumberOnlyWithinTheIntegerRange)
{
    const RealCase& c = GetParam();
    // wholeNumber gives a qint64 only for a whole double inside the 64-bit range.
    EXPECT_EQ(wholeNumber(c.stored), c.whole);

    // The same value kept as a REAL in a column declared INTEGER, as a file
    // made elsewhere may keep it (SQLite itself would store a whole number
    // that fits as an integer).
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("real.db"));
    // Declared REAL at first, so the bound double is stored as a real; the declared type is
    // renamed to INTEGER only afterwards.
    runElsewhere(path, {"create table T (ID REAL, Amount FLOAT)"});
    {
        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_stmt* insert = nullptr;
        // The one parameter ?1 fills both columns with the same double.
        sqlite3_prepare_v2(db, "insert into T values (?1, ?1)", -1, &insert, nullptr);
        sqlite3_bind_double(insert, 1, c.stored);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }
    // Rewriting the declared type leaves the stored reals as they were.
    runElsewhere(path, {"PRAGMA writable_schema=ON",
                        "update sqlite_master set sql='CREATE TABLE T (ID INTEGER, Amount FLOAT)' where name='T'",
                        "PRAGMA writable_schema=OFF"});
    SqliteDataset dataset(path);
    dataset.open(QStringLiteral("select ID, Amount, typeof(ID) from T"), {});
    ASSERT_EQ(dataset.recordCount(), 1);
    // NaN is stored as NULL.
    if (!std::isnan(c.stored)) {
        EXPECT_EQ(dataset.value(0, 2).toString(), QStringLiteral("real"));
    }
    const SqliteDataset::Field id = dataset.fieldByName(QStringLiteral("ID"));
    // A real that is no whole number inside the range reads as null in the INTEGER column.
    EXPECT_EQ(id.isNull(), !c.whole.has_value());
    EXPECT_EQ(id.asString(), c.whole ? QString::number(*c.whole) : QString());
    EXPECT_EQ(id.asInteger(), c.whole.value_or(0));
    // In the FLOAT column asInteger cuts toward zero, 2.5 giving 2 and −2.5 giving −2, and gives 0
    // out of range.
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("Amount")).asInteger(), c.asInteger);
}

// 2^63 is one past the largest qint64, so it is out of range; JustInside is 2^63 − 1024, the
// largest double below 2^63; −2^63 is exactly qint64's lowest value.
INSTANTIATE_TEST_SUITE_P(
    Cases, RealAsWholeNumber,
    ::testing::Values(
        RealCase{"TwoToTheSixtyThird", 9223372036854775808.0, std::nullopt, 0},
        RealCase{"JustInside", 9223372036854774784.0, 9223372036854774784LL, 9223372036854774784LL},
        RealCase{"LowestExactly", -9223372036854775808.0, std::numeric_limits<qint64>::min(),
                 std::numeric_limits<qint64>::min()},
        RealCase{"OneE19", 1e19, std::nullopt, 0}, RealCase{"MinusOneE19", -1e19, std::nullopt, 0},
        RealCase{"OneE300", 1e300, std::nullopt, 0}, RealCase{"MinusOneE300", -1e300, std::nullopt, 0},
        RealCase{"Infinity", std::numeric_limits<double>::infinity(), std::nullopt, 0},
        RealCase{"MinusInfinity", -std::numeric_limits<double>::infinity(), std::nullopt, 0},
        RealCase{"NaN", std::numeric_limits<double>::quiet_NaN(), std::nullopt, 0},
        RealCase{"Fraction", 2.5, std::nullopt, 2}, RealCase{"NegativeFraction", -2.5, std::nullopt, -2},
        RealCase{"Whole", -1e15, -1000000000000000LL, -1000000000000000LL}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// --- typed binds -----------------------------------------------------------

namespace {

struct BindCase {
    const char* name;
    std::function<void(SqliteStatement&, int)> bind;
    const char* storedType;
    const char* storedValue;   // as quote() gives it
};

class TypedBind : public ::testing::TestWithParam<BindCase> {};

} // namespace

TEST_P(TypedBind, GivesTheValueWithItsType)
{
    TempFolder dir;
    SqliteConnection conn(makeFile(dir));
    // typeof and quote of the same parameter give its stored type and its SQL literal.
    SqliteStatement read(conn.handle(), "select typeof(?1), quote(?1)");
    GetParam().bind(read, 1);
    ASSERT_TRUE(read.step());
    // The raw statement handle is read directly with SQLite's column functions.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(read.stmt, 0)), GetParam().storedType);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(read.stmt, 1)), GetParam().storedValue);
}

// A parameter the statement does not have is refused, never dropped.
TEST_P(TypedBind, ToAParameterThatIsNotThereRaises)
{
    TempFolder dir;
    SqliteConnection conn(makeFile(dir));
    SqliteStatement insert(conn.handle(), "insert into T (ID, Note) values (1, ?1)");
    // Parameters count from 1 and this statement has only one, so both 0 and 2 are out of range.
    for (const int index : {0, 2}) {
        SCOPED_TRACE(index);
        try {
            GetParam().bind(insert, index);
            FAIL() << "bound";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.message().toStdString(), "SQLITE_RANGE - column index out of range");
        }
    }
}

// The text case checks that quote() doubles the single quote while the UTF-8 bytes come back
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TypedBind,
    ::testing::Values(
        BindCase{"Integer", [](SqliteStatement& s, int i) { s.bindInteger(i, std::numeric_limits<qint64>::min()); },
                 "integer", "-9223372036854775808"},
        BindCase{"Real", [](SqliteStatement& s, int i) { s.bindReal(i, 0.1); }, "real", "0.1"},
        BindCase{"Null", [](SqliteStatement& s, int i) { s.bindNull(i); }, "null", "NULL"},
        BindCase{"Text", [](SqliteStatement& s, int i) { s.bindText(i, QByteArray("O'Neil \xc3\xa9")); }, "text",
                 "'O''Neil \xc3\xa9'"},
        BindCase{"TextInPlace",
                 [](SqliteStatement& s, int i) {
                     // A static array lives until the program ends, so it outlasts every use of
                     // the statement.
                     static const QByteArray kept("kept");
                     s.bindTextInPlace(i, kept);
                 },
                 "text", "'kept'"},
        // An empty view is the empty text, not NULL.
        BindCase{"EmptyText", [](SqliteStatement& s, int i) { s.bindText(i, QByteArrayView()); }, "text", "''"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(TypedBindText, LongerThanTheConnectionTakesRaisesWithItsCause)
{
    TempFolder dir;
    SqliteConnection conn(makeFile(dir));
    SqliteStatement insert(conn.handle(), "insert into T (ID, Note) values (1, ?1)");
    // Caps the connection's value length at 4 bytes after the statement is prepared.
    sqlite3_limit(conn.handle(), SQLITE_LIMIT_LENGTH, 4);
    // Four bytes fit the cap exactly.
    insert.bindText(1, QByteArray("four"));
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace);
        try {
            const QByteArray five("fives");
            // Five bytes are one over the cap, through either bind.
            inPlace ? insert.bindTextInPlace(1, five) : insert.bindText(1, five);
            FAIL() << "bound";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("SQLITE_TOOBIG - "))) << e.message().toStdString();
        }
    }
}

// Code that only reads takes the dataset as const and reads what the
// writable field reads, an empty value past the last row included.
TEST(Dataset, AConstDatasetReadsItsFieldsAsStored)
{
    TempFolder dir;
    SqliteDataset dataset(makeFile(dir));
    // The second row keeps the text 'x' in Amount.
    dataset.execSql(QStringLiteral("insert into T values (7, 'seven', 2.5, NULL), (8, 'eight', 'x', 'y')"));
    dataset.open(QStringLiteral("select * from T order by ID"), {});
    // A const reference makes every read below go through the const fieldByName.
    const SqliteDataset& rows = dataset;
    EXPECT_EQ(rows.fieldByName(QStringLiteral("id")).asInteger(), 7);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("seven"));
    EXPECT_DOUBLE_EQ(rows.fieldByName(QStringLiteral("Amount")).asFloat(), 2.5);
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("Note")).isNull());
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Amount")).def().type, SqliteDataset::FieldType::Float);
    dataset.next();
    // A number column holding text reads as empty, as the writable field reads it.
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("Amount")).isNull());
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Note")).value(), QVariant(QStringLiteral("y")));
    dataset.next();
    ASSERT_TRUE(rows.eof());
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Name")).asString(), QString());
    // Past the last row an integer field reads 0.
    EXPECT_EQ(rows.fieldByName(QStringLiteral("ID")).asInteger(), 0);
    try {
        rows.fieldByName(QStringLiteral("Payee"));
        FAIL() << "found";
    } catch (const DatabaseError& e) {
        // The message quotes the name that was not found.
        EXPECT_EQ(e.message(), QStringLiteral("Field not found : \"Payee\""));
    }
}

namespace {

struct WholeNumberCase {
    const char* name;
    const char* literal;            // SQL, stored in an INTEGER column
    std::optional<qint64> number;   // what the column reads
};

class StoredWholeNumber : public ::testing::TestWithParam<WholeNumberCase> {};

// An SQL function that reads its one argument with storedWholeNumber and returns NULL when that
// gives no number.
void readInSqlFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    const std::optional<qint64> number = storedWholeNumber(arguments[0]);
    if (number)
        sqlite3_result_int64(context, *number);
    else
        sqlite3_result_null(context);
}

} // namespace

// The dataset's cell, a statement's column and a SQL function's argument
// read a number column alike: what the register shows is what its Delete
// compares and what the export writes.
TEST_P(StoredWholeNumber, ReadsTheSameInTheDatasetAStatementAndASqlFunction)
{
    const WholeNumberCase& c = GetParam();
    TempFolder dir;
    const QString path = makeFile(dir);
    SqliteConnection connection(path, false);
    // The literal is pasted into the statement, so SQLite's INTEGER column decides how it is
    // stored.
    connection.exec(QStringLiteral("insert into T (ID) values (%1)").arg(QString::fromLatin1(c.literal)));

    SqliteDataset dataset(path);
    dataset.open(QStringLiteral("select ID from T"), {});
    ASSERT_EQ(dataset.recordCount(), 1);
    const SqliteDataset::Field id = dataset.fieldByName(QStringLiteral("ID"));
    EXPECT_EQ(id.isNull(), !c.number.has_value());
    if (c.number) {
        EXPECT_EQ(id.asInteger(), *c.number);
    }

    SqliteStatement column(connection.handle(), "select ID from T");
    ASSERT_TRUE(column.step());
    // A statement's column, read by index, must give the same number.
    EXPECT_EQ(storedWholeNumber(column.stmt, 0), c.number);

    // Registers the one-argument UTF-8 function on this connection only.
    ASSERT_EQ(sqlite3_create_function(connection.handle(), "readWhole", 1, SQLITE_UTF8, nullptr, readInSqlFunction,
                                      nullptr, nullptr),
              SQLITE_OK);
    SqliteStatement argument(connection.handle(), "select readWhole(ID) from T");
    ASSERT_TRUE(argument.step());
    EXPECT_EQ(sqlite3_column_type(argument.stmt, 0) == SQLITE_NULL, !c.number.has_value());
    if (c.number) {
        EXPECT_EQ(sqlite3_column_int64(argument.stmt, 0), *c.number);
    }
}

// Texts with blanks or no-break spaces around a number read as that number, a NUL ends a text, and
// a blob is read by its bytes as text; fractions, values out of range, letters and empty text read
// as null.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredWholeNumber,
    ::testing::Values(WholeNumberCase{"Null", "NULL", std::nullopt}, WholeNumberCase{"Integer", "42", 42},
                      WholeNumberCase{"WholeReal", "7.0", 7}, WholeNumberCase{"Fraction", "2.5", std::nullopt},
                      WholeNumberCase{"BeyondTheRange", "1e300", std::nullopt},
                      WholeNumberCase{"TextWithBlanks", "' 12 '", 12}, WholeNumberCase{"Negative", "'-3'", -3},
                      WholeNumberCase{"TextWithLetters", "'12x'", std::nullopt},
                      WholeNumberCase{"EmptyText", "''", std::nullopt},
                      WholeNumberCase{"NoBreakSpaces", "char(160) || '101' || char(160)", 101},
                      WholeNumberCase{"TextWithNul", "'12' || char(0) || 'x'", 12},
                      WholeNumberCase{"Blob", "x'3132'", 12}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

namespace {

// UTF-8 bytes, a declared length in UTF-16 units, and the bytes that must be kept.
struct CutCase {
    const char* name;
    QByteArray utf8;
    int length;
    QByteArray kept;
};

class DeclaredLengthCut : public ::testing::TestWithParam<CutCase> {};

} // namespace

TEST_P(DeclaredLengthCut, KeepsTheFirstCharactersWholeAndEveryOtherByteAsItIs)
{
    const CutCase& c = GetParam();
    // declaredLengthCut gives a byte count; first() keeps that many bytes.
    EXPECT_EQ(c.utf8.first(declaredLengthCut(c.utf8, c.length)), c.kept);
}

// "Zoë €" is five characters kept as 1 + 1 + 2 + 1 + 3 = 8 bytes; a broken sequence's lead byte
// counts as one, so abcd plus that byte is kept; a length of 0 cuts nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, DeclaredLengthCut,
    ::testing::Values(CutCase{"Shorter", "O'Neil", 10, "O'Neil"}, CutCase{"Ascii", "O'Neil", 5, "O'Nei"},
                      CutCase{"TwoByteCharacters", "Zo\xC3\xAB \xE2\x82\xAC" "uro", 5, "Zo\xC3\xAB \xE2\x82\xAC"},
                      // Four bytes are two units: a pair at the cut goes whole.
                      CutCase{"PairAcrossTheCut", "abcd\xF0\x9F\x98\x80z", 5, "abcd"},
                      CutCase{"PairWithinTheLength", "abc\xF0\x9F\x98\x80z", 5, "abc\xF0\x9F\x98\x80"},
                      // Bytes that are not UTF-8 (a Latin-1 file) count one each.
                      CutCase{"Latin1", "Caf\xE9 au lait", 5, "Caf\xE9 "},
                      CutCase{"BrokenSequenceAtTheCut", "abcd\xE2\x82", 5, "abcd\xE2"},
                      CutCase{"NoLengthCutsNothing", "O'Neil", 0, "O'Neil"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A character of two UTF-16 units at the end of the field's length was
// stored as half a pair, which no reader can show.
TEST(Dataset, TableModeCutsATextBeforeAPairItWouldSplit)
{
    TempFolder dir;
    SqliteDataset dataset(makeFile(dir));
    dataset.setTableName(QStringLiteral("T"));
    dataset.open();
    // A character outside the basic plane, two UTF-16 units long.
    const QString grinning = QString::fromUtf8("\xF0\x9F\x98\x80");
    // "abcd" plus the pair is six units against VARCHAR(5), so the pair would split and goes
    // whole; "abc" plus the pair ends at unit five, so only the z is cut.
    for (const QString& name : {QStringLiteral("abcd") + grinning, QStringLiteral("abc") + grinning + QStringLiteral("z")}) {
        dataset.append();
        dataset.fieldByName(QStringLiteral("Name")).setAsString(name);
        dataset.post();
    }
    dataset.applyUpdates();

    SqliteDataset q(dataset.fileName());
    q.open(QStringLiteral("select Name, hex(Name) from T order by rowid"), {});
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.value(0, 0).toString(), QStringLiteral("abcd"));
    EXPECT_EQ(q.value(1, 0).toString(), QStringLiteral("abc") + grinning);
    // The pair is stored as one four-byte UTF-8 character after abc, not as half a pair.
    EXPECT_EQ(q.value(1, 1).toString(), QStringLiteral("616263F09F9880"));
}

TEST(Dataset, TheDeclaredLengthOfAColumnIsWhatATableModeAppendCutsTo)
{
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("t.db"));
    SqliteConnection connection(path, true);
    connection.exec(QStringLiteral("CREATE TABLE T (Name VARCHAR(100) , Code CHAR(4) , Wide VARCHAR , Memo TEXT , "
                                   "ID INTEGER , Bare);"));
    sqlite3* db = connection.handle();
    // The length comes from VARCHAR(n) or CHAR(n).
    EXPECT_EQ(declaredTextLength(db, "T", "Name"), 100);
    // Column names match in any case.
    EXPECT_EQ(declaredTextLength(db, "T", "code"), 4);
    // A bare VARCHAR gets 255.
    EXPECT_EQ(declaredTextLength(db, "T", "Wide"), 255);
    // TEXT, INTEGER and no type at all give no length, and neither do a missing column or table.
    EXPECT_EQ(declaredTextLength(db, "T", "Memo"), std::nullopt);
    EXPECT_EQ(declaredTextLength(db, "T", "ID"), std::nullopt);
    EXPECT_EQ(declaredTextLength(db, "T", "Bare"), std::nullopt);
    EXPECT_EQ(declaredTextLength(db, "T", "Missing"), std::nullopt);
    EXPECT_EQ(declaredTextLength(db, "NoTable", "Name"), std::nullopt);
}

// Texts of a megabyte and more are held apart from the others: every one
// reads back whole and in its place, read or appended.
TEST(Dataset, LongTextsAmongShortOnesReadAndAppendWhole)
{
    TempFolder dir;
    const QString path = makeFile(dir);
    // 3 Mi ASCII characters, 3 MiB of UTF-8.
    const QString longAscii(3 << 20, QLatin1Char('P'));
    // 1 Mi é characters at two UTF-8 bytes each, 2 MiB, plus three bytes.
    const QString longAccented = QString(1 << 20, QChar(0x00E9)) + QStringLiteral("end");
    // Short texts and an empty one sit around the long ones, so any text that lands in another's
    // row shows.
    const QStringList notes = {QStringLiteral("short"), longAscii, QString(), longAccented, QStringLiteral("last")};
    SqliteDataset appended(path);
    appended.setTableName(QStringLiteral("T"));
    appended.open();
    for (int row = 0; row < notes.size(); ++row) {
        appended.append();
        appended.fieldByName(QStringLiteral("ID")).setAsInteger(row);
        appended.fieldByName(QStringLiteral("Note")).setAsString(notes[row]);
        // Each text reads back whole already before it is posted.
        EXPECT_EQ(appended.fieldByName(QStringLiteral("Note")).asString(), notes[row]);
        appended.post();
    }
    appended.applyUpdates();

    SqliteDataset read(path);
    read.open(QStringLiteral("select Note, ID from T order by ID"), {});
    ASSERT_EQ(read.recordCount(), notes.size());
    for (int row = 0; row < notes.size(); ++row) {
        EXPECT_EQ(read.value(row, 0).toString(), notes[row]) << row;
        // cellView's bytes must equal the expected text's UTF-8, byte for byte.
        EXPECT_EQ(read.cellView(row, 0).text, QByteArrayView(notes[row].toUtf8())) << row;
        EXPECT_EQ(read.value(row, 1).toLongLong(), row);
    }
}

// A text that is no number is named by its beginning, however long.
TEST(Dataset, AConversionErrorQuotesTheBeginningOfALongText)
{
    TempFolder dir;
    SqliteDataset dataset(makeFile(dir));
    dataset.setTableName(QStringLiteral("T"));
    dataset.open();
    dataset.append();
    // Forty million characters, none of them a digit.
    const QString text(40'000'000, QLatin1Char('x'));
    try {
        dataset.fieldByName(QStringLiteral("ID")).setAsString(text);
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        // The message quotes the first 100 characters, then an ellipsis character, U+2026.
        EXPECT_EQ(e.message(), QStringLiteral("\"") + QString(100, QLatin1Char('x')) + QChar(0x2026)
                                   + QStringLiteral("\" is not a valid integer value"));
    }
}
