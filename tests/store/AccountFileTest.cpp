/*
 * Tests the account database file as the store layer makes and changes it: the tables and default
 * rows of a new file, that failed writes leave the file as it was, taking check numbers, copying
 * rows between account files, starting from the settings file, date display text and picture file
 * checks. Most tests build an AccountFixture, call the store function under test, then query the
 * file directly through the fixture's SQL helpers. The assertions therefore check what SQLite
 * actually holds, including each value's storage class through typeof, rather than what the code
 * returns.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "platform/AppError.h"
#include "store/AccountCopy.h"
#include "store/AccountSession.h"
#include "store/DefaultRows.h"
#include "store/PictureFiles.h"
#include "store/StoredDates.h"
#include "support/AccountFixture.h"
#include "support/FileTriggersRun.h"
#include "support/TestNames.h"

using namespace penvora;
using penvora::test::AccountFixture;
using penvora::test::TempFolder;

// SQLite keeps each CREATE TABLE text as it was sent, minus the final semicolon. Comparing those
// texts checks the column names, their declared types and their order all at once.
TEST(AccountFile, NewFileHoldsTheSixTablesWithTheirExactDefinitions)
{
    AccountFixture a;
    // A new table that has had no deletes hands out rowids in insert order, so ordering by rowid
    // gives the order the tables were created in.
    const auto rows = a.rows(QStringLiteral("select name, sql from sqlite_master order by rowid"));
    // ASSERT rather than EXPECT, so that the loop below never indexes past the rows that came
    // back.
    ASSERT_EQ(rows.size(), 6);
    const QStringList expected = {
        "CREATE TABLE T100 (ID INTEGER , BankName VARCHAR(100) , BankInfo1 VARCHAR(100) , BankInfo2 VARCHAR(100) , "
        "BankInfo3 VARCHAR(100) , TransitCode VARCHAR(30) , BankRouteNo VARCHAR(20) , BankAccountNo VARCHAR(20) , "
        "StartCheckNo INTEGER , CurrentCheckNo INTEGER , CheckNoPrefix INTEGER , CheckNoSuffix VARCHAR(2) , "
        "CheckWidth FLOAT , CheckHeight FLOAT , OffsetLeft FLOAT , OffsetRight FLOAT , OffsetUp FLOAT , "
        "OffsetDown FLOAT , Logo VARCHAR(200) , Signature VARCHAR(200) , Company1 VARCHAR(100) , "
        "Company2 VARCHAR(100) , Company3 VARCHAR(100) , Company4 VARCHAR(100) , BlankBankStock VARCHAR(100) , "
        "ExField1 VARCHAR(200) , ChecksPerPage INTEGER , CheckMargin FLOAT , ExField2 VARCHAR(200) , "
        "ExField3 VARCHAR(200) , prefix VARCHAR(10) , suffix VARCHAR(10) , nodisplaymicr VARCHAR(255))",
        "CREATE TABLE T104 (CheckID INTEGER , CheckNo INTEGER , Payee VARCHAR(100) , CheckDate VARCHAR(20) , "
        "Amount FLOAT , Memo VARCHAR(200) , Note1 VARCHAR(100) , Note2 VARCHAR(100) , AddDate VARCHAR(20) , "
        "PayeeAddress1 VARCHAR(200) , PayeeAddress2 VARCHAR(200) , PayeeAddress3 VARCHAR(200) , "
        "PayeeAddress4 VARCHAR(200) , ExField1 VARCHAR(50) , ExField2 VARCHAR(50) , ExField3 VARCHAR(50) , "
        "ExField4 VARCHAR(50) , checked VARCHAR(2) , StubId INTEGER)",
        "CREATE TABLE T111 (ID INTEGER , Field1 VARCHAR(255) , Field2 INTEGER , Field3 VARCHAR(20) , "
        "Field4 INTEGER , Field5 VARCHAR(200))",
        "CREATE TABLE T112 (ID INTEGER , Field1 VARCHAR(255) , Field2 INTEGER , Field3 VARCHAR(20) , "
        "Field4 INTEGER , Field5 VARCHAR(200))",
        "CREATE TABLE T200 (ID INTEGER , FldName VARCHAR(255) , FldText TEXT , FldFontName VARCHAR(20) , "
        "FldFontSize INTEGER , FldFontType INTEGER , FldType VARCHAR(255) , LnThick INTEGER , XPos FLOAT , "
        "YPos FLOAT , XEndPos FLOAT , YEndPos FLOAT , Display INTEGER , NotForPreprint INTEGER)",
        "CREATE TABLE Stub (Id INTEGER , StubContent VARCHAR(255) , ERText1 VARCHAR(255) , ERText2 VARCHAR(255) , "
        "ERText3 VARCHAR(255) , ERNumber1 INTEGER , ERNumber2 INTEGER)"};
    // The streamed table name says which of the six definitions differs when one fails.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(rows[i][1].toString(), expected[i]) << rows[i][0].toString().toStdString();
    // The statement as sent ends with ";", which SQLite does not keep.
    EXPECT_EQ(createTableStatement(QStringLiteral("T111")), expected[2] + QStringLiteral(";"));
}

// typeof shows the storage class of each value as written. "null" means the default row left that
// column unset, which is not the same as an empty string. VARCHAR columns give back text, so
// BlankBankStock reads as the string "1".
TEST(AccountFile, DefaultSettingsRowIsStoredWithItsTypes)
{
    AccountFixture a;
    EXPECT_EQ(a.scalar(QStringLiteral("select count(*) from T100")).toInt(), 1);
    const auto row = a.rows(QStringLiteral(
        "select typeof(ID), ID, BankName, typeof(BankInfo3), typeof(CheckNoSuffix), typeof(ExField2), "
        "typeof(ExField3), typeof(prefix), typeof(suffix), typeof(CurrentCheckNo), CurrentCheckNo, "
        "typeof(CheckNoPrefix), typeof(CheckWidth), CheckWidth, typeof(OffsetUp), OffsetUp, BlankBankStock, "
        "typeof(ChecksPerPage), CheckMargin, nodisplaymicr, BankAccountNo, Logo, Signature from T100"))[0];
    EXPECT_EQ(row[0].toString(), "integer");
    EXPECT_EQ(row[1].toInt(), 1);
    EXPECT_EQ(row[2].toString(), "My bank");
    // Columns 3 to 8 of the select are BankInfo3, CheckNoSuffix, ExField2, ExField3, prefix and
    // suffix, and the default row leaves every one of them NULL.
    for (int i = 3; i <= 8; ++i)
        EXPECT_EQ(row[i].toString(), "null") << i;
    EXPECT_EQ(row[9].toString(), "integer");
    EXPECT_EQ(row[10].toInt(), 101);
    EXPECT_EQ(row[11].toString(), "integer");
    EXPECT_EQ(row[12].toString(), "real");
    EXPECT_DOUBLE_EQ(row[13].toDouble(), 6.0);
    EXPECT_EQ(row[14].toString(), "real");
    EXPECT_DOUBLE_EQ(row[15].toDouble(), 0.12);
    EXPECT_EQ(row[16].toString(), "1");
    EXPECT_EQ(row[17].toString(), "integer");
    EXPECT_DOUBLE_EQ(row[18].toDouble(), 0.36);
    EXPECT_EQ(row[19].toString(), "Y");
    EXPECT_EQ(row[20].toString(), "C0123456789C");
    EXPECT_EQ(row[21].toString(), "dog.gif");
    EXPECT_EQ(row[22].toString(), "signature.gif");
}

// The expected IDs are not sorted: 38 comes after 7 and 11 after 29, and 18 and 30 to 36 are
// missing. This pins the exact insert order of the 30 layout rows, not just which rows exist.
TEST(AccountFile, DefaultLayoutHoldsThirtyRowsInOrderWithTheirTypes)
{
    AccountFixture a;
    // Rowid order on a freshly filled table is insert order.
    const auto ids = a.rows(QStringLiteral("select ID from T200 order by rowid"));
    QList<int> got;
    for (const auto& r : ids)
        got << r[0].toInt();
    const QList<int> expected = {1,  2,  3,  4,  5,  6,  7,  38, 8,  9,  10, 12, 13, 14, 15,
                                 16, 17, 19, 20, 21, 22, 29, 11, 23, 24, 25, 26, 27, 28, 37};
    EXPECT_EQ(got, expected);

    // Amount: REAL offsets, NULL text, integer size.
    auto amount = a.rows(QStringLiteral("select typeof(XPos), XPos, typeof(FldText), typeof(FldFontSize), "
                                        "typeof(XEndPos), typeof(Display) from T200 where ID=1"))[0];
    EXPECT_EQ(amount[0].toString(), "real");
    EXPECT_DOUBLE_EQ(amount[1].toDouble(), 4.9);
    EXPECT_EQ(amount[2].toString(), "null");
    EXPECT_EQ(amount[3].toString(), "integer");
    EXPECT_EQ(amount[4].toString(), "real");
    EXPECT_EQ(amount[5].toString(), "integer");

    // A line: no font name or style; LnThick NULL for items 29, 37 and 38.
    auto line = a.rows(QStringLiteral("select typeof(FldFontName), FldFontSize, typeof(FldFontType), LnThick from "
                                      "T200 where ID=2"))[0];
    EXPECT_EQ(line[0].toString(), "null");
    EXPECT_EQ(line[1].toInt(), 0);
    EXPECT_EQ(line[2].toString(), "null");
    EXPECT_EQ(line[3].toInt(), 1);
    EXPECT_EQ(a.scalar(QStringLiteral("select count(*) from T200 where LnThick is null")).toInt(), 3);
    // Ordering inside the subquery makes group_concat build the IDs as one comma list that can be
    // compared as a single string.
    EXPECT_EQ(a.scalar(QStringLiteral("select group_concat(ID) from (select ID from T200 where NotForPreprint=0 "
                                      "order by ID)")).toString(),
              "1,8,12,19,20,22");
    EXPECT_EQ(a.scalar(QStringLiteral("select group_concat(ID) from (select ID from T200 where Display=0 order by "
                                      "ID)")).toString(),
              "23,24,25,26,27,28");
    // Concatenation turns the integer size 11 into text, so one string comparison checks both the
    // font name and the size.
    EXPECT_EQ(a.scalar(QStringLiteral("select FldFontName||' '||FldFontSize from T200 where ID=37")).toString(),
              "MICRCHECK 11");
}

// The whole file is read as bytes before and after the call. Equal bytes prove that the failed
// create wrote nothing at all, not just that no rows were added.
TEST(AccountFile, CreatingOntoAnAccountFileFailsAndChangesNothing)
{
    AccountFixture a;
    a.addCheck(101, QStringLiteral("Gas"), 12.5);
    // The lambda runs once to fill a const byte array. The fixture's file already exists, so it
    // holds the check that was just added.
    const QByteArray before = [&] { QFile f(a.path()); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    try {
        // The failure comes from the first table, T100, already existing. The error text is
        // SQLite's result code name followed by its message.
        createAccountTables(a.path());
        FAIL() << "created onto an account file";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("SQLITE_ERROR - table T100 already exists"));
    }
    QFile f(a.path());
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
}

// The extra row with ID 1 and a second bank name shows that writing the default row replaces every
// existing settings row rather than adding to them.
TEST(AccountFile, WritingTheDefaultSettingsRowLeavesExactlyThatRow)
{
    AccountFixture a;
    a.exec(QStringLiteral("insert into T100 (ID, BankName) values (1, 'Second')"));
    writeDefaultSettingsRow(a.path());
    EXPECT_EQ(a.scalar(QStringLiteral("select count(*) from T100")).toInt(), 1);
    EXPECT_EQ(a.scalar(QStringLiteral("select BankName from T100")).toString(), "My bank");
}

// Both an edited default row (ID 1) and an added row (ID 31) are put in place, so the test can see
// the defaults restored and the extra row gone.
TEST(AccountFile, WritingTheDefaultLayoutRowsRestoresTheLayoutAndDropsStubRows)
{
    AccountFixture a;
    a.exec(QStringLiteral("update T200 set XPos=3.3, Display=0 where ID=1"));
    a.exec(QStringLiteral("insert into T200 (ID, FldName) values (31, 'Stub item')"));
    writeDefaultLayoutRows(a.path());
    EXPECT_EQ(a.scalar(QStringLiteral("select count(*) from T200")).toInt(), 30);
    // Joining XPos and Display with "/" checks both restored values in one comparison: 3.3/0 must
    // become 4.9/1.
    EXPECT_EQ(a.scalar(QStringLiteral("select XPos||'/'||Display from T200 where ID=1")).toString(), "4.9/1");
    // ID 31 lies in the 30 to 36 range the defaults never use. A count of 0 there, together with
    // the total of 30, shows that the extra row was dropped and not kept next to the defaults.
    EXPECT_EQ(a.scalar(QStringLiteral("select count(*) from T200 where ID between 30 and 36")).toInt(), 0);
}

TEST(AccountFile, ReplacingDefaultRowsIsAllOrNothing)
{
    // Built before the fixture, so it outlives the fixture: locals are destroyed in reverse order
    // of construction.
    const penvora::test::FileTriggersRun triggersRun;
    AccountFixture a;
    a.exec(QStringLiteral("update T100 set BankName='Mine'"));
    // Any insert into T100 now fails: the old row must survive.
    a.exec(QStringLiteral("create trigger no_insert before insert on T100 begin select raise(abort, 'refused'); end"));
    // The write leaves exactly one row when it succeeds. Here 'Mine' survives, so whatever the
    // write removed before its refused insert was undone as well.
    EXPECT_THROW(writeDefaultSettingsRow(a.path()), DatabaseError);
    EXPECT_EQ(a.scalar(QStringLiteral("select BankName from T100")).toString(), "Mine");
}

// The first call returns the stored 101 and writes 102 both to the file and to the session's
// cached text. The second call returns 102, so each number is handed out once.
TEST(TakeNextCheckNumber, ReturnsTheCurrentNumberAndStoresTheNext)
{
    AccountFixture a;
    EXPECT_EQ(a.session.takeNextCheckNumber(), 101);
    EXPECT_EQ(a.scalar(QStringLiteral("select CurrentCheckNo from T100")).toInt(), 102);
    EXPECT_EQ(a.session.currentCheckNo(), QStringLiteral("102"));
    EXPECT_EQ(a.session.takeNextCheckNumber(), 102);
}

// raise(abort) in a trigger makes SQLite report SQLITE_CONSTRAINT with the trigger's text. The
// file still holds 101 and the session's cache still reads "101", so the refused update neither
// skips a number nor hands one out.
TEST(TakeNextCheckNumber, AFailedUpdateHandsOutNoNumber)
{
    const penvora::test::FileTriggersRun triggersRun;
    AccountFixture a;
    a.exec(QStringLiteral("create trigger no_update before update on T100 begin select raise(abort, 'locked'); end"));
    try {
        a.session.takeNextCheckNumber();
        FAIL() << "a number was handed out";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("SQLITE_CONSTRAINT - locked"));
    }
    EXPECT_EQ(a.scalar(QStringLiteral("select CurrentCheckNo from T100")).toInt(), 101);
    EXPECT_EQ(a.session.currentCheckNo(), QStringLiteral("101"));
}

// With no settings row the call throws AppError, not DatabaseError. The count stays 0, so taking a
// number does not recreate the missing row.
TEST(TakeNextCheckNumber, AnAccountWithoutSettingsRowTakesNoNumber)
{
    AccountFixture a;
    a.exec(QStringLiteral("delete from T100"));
    EXPECT_THROW(a.session.takeNextCheckNumber(), AppError);
    EXPECT_EQ(a.scalar(QStringLiteral("select count(*) from T100")).toInt(), 0);
}

// The values chosen test exact copying. A 300-character payee exceeds the declared VARCHAR(100),
// which SQLite does not enforce. 0.1 must not round, and a payee with an apostrophe must survive.
// The text 'AB' sits in an INTEGER column.
TEST(CopyAccountRows, CopiesEveryValueExactlyAsStored)
{
    AccountFixture a;
    const QString longPayee(300, QLatin1Char('P'));
    a.addCheck(101, longPayee, 12.5);
    a.addCheck(102, QStringLiteral("O'Neil"), 0.1);
    // 'AB' cannot be read as a number, so SQLite stores it as text despite the column's integer
    // affinity, and the copy must keep it as text.
    a.exec(QStringLiteral("update T100 set CheckNoPrefix='AB'"));   // not a number: stays text
    a.exec(QStringLiteral("insert into T111 (ID, Field1) values (1, 'Rent'), (2, 'Food')"));

    const QString target = a.folder.file(QStringLiteral("Copy.db"));
    // The target only gets its tables here. The counts below after one copy (30 layout rows, 1
    // settings row) are therefore exactly the rows that were copied.
    createAccountTables(target);
    copyAccountRows(a.path(), target);

    SqliteDataset dataset(target);
    dataset.open(QStringLiteral("select Payee, typeof(Amount), Amount from T104 order by CheckID"), {});
    ASSERT_EQ(dataset.recordCount(), 2);
    EXPECT_EQ(dataset.value(0, 0).toString(), longPayee);
    EXPECT_EQ(dataset.value(0, 1).toString(), "real");
    EXPECT_EQ(dataset.value(1, 0).toString(), "O'Neil");
    EXPECT_DOUBLE_EQ(dataset.value(1, 2).toDouble(), 0.1);
    // Appending '' makes the first column a text result whatever its storage class. typeof then
    // checks the class the copy actually kept.
    dataset.open(QStringLiteral("select CheckNoPrefix || '', typeof(CheckNoPrefix) from T100"), {});
    EXPECT_EQ(dataset.value(0, 0).toString(), "AB");
    EXPECT_EQ(dataset.value(0, 1).toString(), "text");
    dataset.open(QStringLiteral("select (select count(*) from T111), (select count(*) from T200), "
                                "(select count(*) from T100)"), {});
    EXPECT_EQ(dataset.value(0, 0).toInt(), 2);
    EXPECT_EQ(dataset.value(0, 1).toInt(), 30);
    EXPECT_EQ(dataset.value(0, 2).toInt(), 1);

    // Copying again adds the rows once more.
    copyAccountRows(a.path(), target);
    dataset.open(QStringLiteral("select (select count(*) from T104), (select count(*) from T200)"), {});
    EXPECT_EQ(dataset.value(0, 0).toInt(), 4);
    // Each copy appends: 2 checks become 4 and 30 layout rows become 60. Nothing in the target is
    // cleared first.
    EXPECT_EQ(dataset.value(0, 1).toInt(), 60);
}

TEST(CopyAccountRows, AFailureLeavesTheTargetAsItWas)
{
    AccountFixture a;
    a.addCheck(101, QStringLiteral("Gas"), 12.5);
    const QString target = a.folder.file(QStringLiteral("Broken.db"));
    createAccountTables(target);
    {
        SqliteDataset t(target);
        t.execSql(QStringLiteral("drop table T200"));   // the last table copied
    }
    EXPECT_THROW(copyAccountRows(a.path(), target), DatabaseError);
    SqliteDataset dataset(target);
    dataset.open(QStringLiteral("select (select count(*) from T104), (select count(*) from T100)"), {});
    // T104 and T100 are copied before the missing T200. Both counts staying 0 shows that the rows
    // already inserted were undone when the copy failed.
    EXPECT_EQ(dataset.value(0, 0).toInt(), 0);
    EXPECT_EQ(dataset.value(0, 1).toInt(), 0);
}

// The settings line names the last account. Starting creates Household.db in the program folder
// because it is missing, and points the register rows at that file without opening them.
TEST(StartUp, CreatesAMissingAccountAndLeavesAnExistingOneUntouched)
{
    TempFolder dir;
    dir.write(QStringLiteral("settings.xml"), "<add key=\"lastAccounts\" value=\"Household\" />\n");
    {
        AccountSession session(dir.path());
        session.openLastAccount();
        EXPECT_EQ(session.currentAccount(), QStringLiteral("Household"));
        EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("Household.db"))));
        EXPECT_EQ(session.registerRows().fileName(), dir.file(QStringLiteral("Household.db")));
        EXPECT_FALSE(session.registerRows().active());
        SqliteDataset dataset(session.registerRows().fileName());
        dataset.execSql(QStringLiteral("update T100 set BankName='Kept'"));
    }
    AccountSession again(dir.path());
    again.openLastAccount();
    SqliteDataset dataset(again.registerRows().fileName());
    dataset.open(QStringLiteral("select BankName from T100"), {});
    // 'Kept' surviving the second start shows that an existing account file is opened as it is,
    // not recreated or reset to defaults.
    EXPECT_EQ(dataset.value(0, 0).toString(), "Kept");
}

// An empty folder has no settings.xml, so there is no last account to open.
TEST(StartUp, AMissingSettingsFileStopsStartUp)
{
    TempFolder dir;
    AccountSession session(dir.path());
    EXPECT_THROW(session.openLastAccount(), AppError);
}

// One date case: the text as stored in the file, and the text expected on screen, where "" means
// nothing is shown.
struct DateCase {
    const char* stored;
    const char* shown;
};

class CheckDateDisplay : public ::testing::TestWithParam<DateCase> {};

// Both stored forms, yyyymmdd and yyyy-mm-dd, come out as MM/dd/yyyy. Anything else shows nothing:
// an empty or short text, month 13, letters in place of the month, or the impossible 30 February.
TEST_P(CheckDateDisplay, ShowsMonthDayYearOrNothing)
{
    EXPECT_EQ(checkDateDisplayText(QString::fromLatin1(GetParam().stored)).toStdString(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckDateDisplay,
                         ::testing::Values(DateCase{"20140307", "03/07/2014"}, DateCase{"2014-03-07", "03/07/2014"},
                                           DateCase{"", ""}, DateCase{"2014", ""}, DateCase{"20141307", ""},
                                           DateCase{"2014ab07", ""}, DateCase{"20140230", ""}),
                         [](const auto& testCase) { return test::caseName(testCase.param.stored); });

// The extension is matched without regard to case (.GIF and .Png pass). .jpeg is refused, as are a
// folder named like a picture and a file that does not exist.
TEST(TextHelpers, IsPictureFileWantsAnExistingGifJpgOrPngFile)
{
    TempFolder dir;
    dir.write(QStringLiteral("logo.GIF"), "x");
    dir.write(QStringLiteral("sig.Png"), "x");
    dir.write(QStringLiteral("photo.jpeg"), "x");
    QDir(dir.path()).mkdir(QStringLiteral("folder.png"));
    EXPECT_TRUE(isPictureFile(dir.file(QStringLiteral("logo.GIF"))));
    EXPECT_TRUE(isPictureFile(dir.file(QStringLiteral("sig.Png"))));
    EXPECT_FALSE(isPictureFile(dir.file(QStringLiteral("photo.jpeg"))));
    EXPECT_FALSE(isPictureFile(dir.file(QStringLiteral("folder.png"))));
    EXPECT_FALSE(isPictureFile(dir.file(QStringLiteral("missing.gif"))));
}
