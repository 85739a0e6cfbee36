/*
 * Tests the register's sorting, its ticked-row selection and its Delete. `SortState` turns title
 * clicks into an order-by clause that admits only columns of T104. `CheckSelection` keeps ticked
 * rows in the order they were ticked. `deleteTickedChecks` deletes the ticked rows all or nothing,
 * after judging each against the values the register read, and reports in a `DeleteOutcome` how
 * many went and which check numbers were skipped. Each test builds an account file through
 * `AccountFixture` and reads the register with `registerSql` as the main window does. It may
 * change the file behind that read before Delete, then inspects the rows left, the count and the
 * message. The last fixture drives a real `MainWindow` with a fixed clock and scripted prompts.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "app/MainWindow.h"
#include "register/Register.h"
#include "register/RegisterModel.h"
#include "platform/AppError.h"
#include "platform/SqliteDataset.h"
#include "support/AccountFixture.h"
#include "support/FileTriggersRun.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompts.h"

using namespace penvora;

// Before any click the order is newest serial first, with no arrow shown. A first click on a title
// sorts it ascending, a second flips it, and clicking another title starts over at ascending.
TEST(SortState, TitleClicksSortAscendingThenFlipAndAnotherColumnStartsOver)
{
    // One title click, with the clause and direction expected right after it.
    struct Step {
        const char* click;
        const char* orderBy;
        bool up;
    };
    const Step steps[] = {
        {"Payee", " order by Payee asc", true},
        {"Payee", " order by Payee desc", false},
        {"CheckNo", " order by CheckNo asc", true},
        {"CheckNo", " order by CheckNo desc", false},
        {"CheckNo", " order by CheckNo asc", true},
    };
    SortState s;
    EXPECT_EQ(s.orderBy(), QStringLiteral(" order by CheckID desc"));
    EXPECT_TRUE(s.arrowField.isEmpty());
    for (const Step& st : steps) {
        s.sortBy(QString::fromLatin1(st.click));
        EXPECT_EQ(s.orderBy().toStdString(), st.orderBy);
        EXPECT_EQ(s.arrowField, QString::fromLatin1(st.click));
        EXPECT_EQ(s.ascending(), st.up);
    }
}

TEST(SortState, OnlyColumnsOfTheCheckTableReachTheQuery)
{
    SortState s;
    // A field that is not a column of T104 falls back to the default order rather than reaching
    // the SQL.
    s.field = QStringLiteral("Payee; drop table T104");
    EXPECT_EQ(s.orderBy(), QStringLiteral(" order by CheckID desc"));
    // Matching ignores case: the clause uses the column's own spelling "Payee", and "ASC" comes
    // out as "asc".
    s.field = QStringLiteral("payee");
    s.order = QStringLiteral("ASC");
    EXPECT_EQ(registerSql(s), QStringLiteral("select rowid as RowID, +Amount as StoredAmount, * from T104 where CheckDate>=?1 order by Payee asc"));
}

// Selection is keyed by row identity, so two rows with the same check number are ticked
// separately. `toggle` returns false when it unticks.
TEST(CheckSelection, KeepsTheOrderOfTickingAndUnticksOneRow)
{
    CheckSelection sel;
    sel.toggle(5, QStringLiteral("1001"));
    sel.toggle(6, QStringLiteral("100"));
    sel.toggle(7, QStringLiteral("1001"));   // another check with the same number
    EXPECT_EQ(sel.tickedCheckNumbers(), QStringLiteral("1001,100,1001"));
    EXPECT_FALSE(sel.toggle(5, QStringLiteral("1001")));   // unticks only that row
    EXPECT_EQ(sel.tickedCheckNumbers(), QStringLiteral("100,1001"));
    EXPECT_EQ(sel.ids(), (QList<qint64>{6, 7}));
    // A row ticked again goes to the end of the order, not back to its old place.
    sel.toggle(5, QStringLiteral("1001"));   // ticked again: now last
    EXPECT_EQ(sel.ids(), (QList<qint64>{6, 7, 5}));
    sel.toggle(6, QStringLiteral("100"));
    sel.toggle(7, QStringLiteral("1001"));
    sel.toggle(5, QStringLiteral("1001"));
    EXPECT_TRUE(sel.isEmpty());
    EXPECT_EQ(sel.tickedCheckNumbers(), QString());
}

// With 100000 ticks, unticking one row must remove only that row and close the gap, keeping the
// others' order.
TEST(CheckSelection, UntickingOneOfManyKeepsTheOthersInOrder)
{
    CheckSelection sel;
    const int n = 100000;
    for (int i = 1; i <= n; ++i)
        sel.tick(i, QString::number(1000 + i));
    // Ticking a row already ticked neither adds it again nor replaces its number; the count of n -
    // 1 after one untick shows no extra entry.
    sel.tick(7, QStringLiteral("x"));   // already ticked: unchanged
    sel.untick(50000);
    EXPECT_EQ(sel.count(), n - 1);
    EXPECT_FALSE(sel.isTicked(50000));
    EXPECT_TRUE(sel.isTicked(50001));
    const QList<qint64> ids = sel.ids();
    // Indexes 49998 and 49999 now hold the rows on either side of the removed one, 49999 and
    // 50001.
    EXPECT_EQ(ids.value(49998), 49999);
    EXPECT_EQ(ids.value(49999), 50001);
    EXPECT_TRUE(sel.tickedCheckNumbers().startsWith(QStringLiteral("1001,1002,")));
    // 50999 and 51001 are the numbers of rows 49999 and 50001; the removed row's 51000 is gone
    // from between them.
    EXPECT_TRUE(sel.tickedCheckNumbers().contains(QStringLiteral(",50999,51001,")));
}

namespace {

// The register's Delete as the main window runs it: the register's rows as
// its query reads them, then the ticked ones deleted.
DeleteOutcome deleteTicked(const test::AccountFixture& account, const QList<qint64>& ticked)
{
    // Default sort and a from-date of 2014-01-01, so every check dated 2014-03-10 in these tests
    // is on the register.
    SqliteDataset shown(account.path());
    shown.open(registerSql(SortState()), {filterDateText(QDate(2014, 1, 1))});
    return deleteTickedChecks(account.path(), shown, ticked);
}

} // namespace

// Ticks 300000 rows at once, more row identities than one statement can bind, so they cannot all
// go into a single parameter list.
TEST(DeleteChecks, DeletesMoreRowsThanAStatementHasParametersInOneGo)
{
    test::AccountFixture account;
    // The recursive query makes 300001 checks. The last one stays unticked, to show the delete
    // stopped at the ticked rows.
    account.exec(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i+1 from n where i<300001) "
        "insert into T104 (CheckID,CheckNo,Payee,CheckDate,Amount,checked) select i, i, 'P', '20140310', 1, 0 from n"));
    QList<qint64> all;
    for (qint64 r = 1; r <= 300000; ++r)
        all << r;
    EXPECT_EQ(deleteTicked(account, all).deleted, 300000);
    EXPECT_EQ(account.scalar(QStringLiteral("select group_concat(CheckID) from T104")).toString(), QStringLiteral("300001"));
}

namespace {

// Both ends included; from greater than to gives an empty list.
QList<qint64> span(qint64 from, qint64 to)
{
    QList<qint64> ids;
    for (qint64 i = from; i <= to; ++i)
        ids << i;
    return ids;
}

// Takes its list by value, so the caller's list is left in its order.
QList<qint64> Reversed(QList<qint64> ids)
{
    std::reverse(ids.begin(), ids.end());
    return ids;
}

// Ticked rows of a register of checks 1..40 (row identity = serial): long
// runs go as ranges, scattered rows as one list.
struct DeleteCase {
    const char* name;
    QList<qint64> ticked;
};

class DeleteRowsTest : public ::testing::TestWithParam<DeleteCase> {};

} // namespace

// Only the rows left are checked, in serial order. A row ticked twice is deleted once, and ticked
// serials that have no row, as 41 to 60 in "partlyAbsent", are passed over.
TEST_P(DeleteRowsTest, DeletesExactlyTheTickedRows)
{
    test::AccountFixture account;
    account.exec(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i+1 from n where i<40) "
        "insert into T104 (CheckID,CheckNo,Payee,CheckDate,Amount,checked) select i, i, 'P', '20140310', 1, 0 from n"));
    // The outcome is not inspected here; the table's contents are the result.
    deleteTicked(account, GetParam().ticked);
    QStringList kept;
    for (qint64 i = 1; i <= 40; ++i)
        if (!GetParam().ticked.contains(i))
            kept << QString::number(i);
    EXPECT_EQ(account.scalar(QStringLiteral("select group_concat(CheckID) from (select CheckID from T104 order by 1)"))
                  .toString(),
              kept.join(QLatin1Char(',')));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteRowsTest,
    ::testing::Values(DeleteCase{"allInTickingOrder", span(1, 40)},
                      DeleteCase{"allBackwards", Reversed(span(1, 40))},
                      DeleteCase{"twoRunsAndAGap", span(1, 19) + span(21, 39)},
                      DeleteCase{"runsWithOneAlone", span(5, 30) + QList<qint64>{2} + span(32, 39)},
                      DeleteCase{"scattered", {3, 9, 17, 40, 1}},
                      DeleteCase{"twiceTheSame", {7, 7, 8}},
                      DeleteCase{"partlyAbsent", span(35, 60)}),
    [](const ::testing::TestParamInfo<DeleteCase>& testCase) { return std::string(testCase.param.name); });

TEST(DeleteChecks, AFailureInALongRunDeletesNothing)
{
    // Held for the whole test, ahead of the fixture and the trigger below.
    const penvora::test::FileTriggersRun triggersRun;
    test::AccountFixture account;
    account.exec(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i+1 from n where i<100) "
        "insert into T104 (CheckID,CheckNo,Payee,CheckDate,Amount,checked) select i, i, 'P', '20140310', 1, 0 from n"));
    // The trigger aborts only the delete of serial 70, which lies inside the second run, 52 to
    // 100.
    account.exec(QStringLiteral("create trigger No70 before delete on T104 when old.CheckID=70 "
                                "begin select raise(abort, 'kept'); end"));
    // The abort surfaces as `DatabaseError`. All 100 rows remaining shows that the first run, 1 to
    // 50, was undone as well.
    EXPECT_THROW(deleteTicked(account, span(1, 50) + span(52, 100)), DatabaseError);
    EXPECT_EQ(account.scalar(QStringLiteral("select count(*) from T104")).toInt(), 100);
}

TEST(DeleteChecks, AFailureDeletesNothing)
{
    const penvora::test::FileTriggersRun triggersRun;
    test::AccountFixture account;
    account.addCheck(1, QStringLiteral("A"), 1);
    account.addCheck(2, QStringLiteral("B"), 1);
    // The delete of check A succeeds before B aborts; the count of 2 shows that A's delete was
    // rolled back too.
    account.exec(QStringLiteral("create trigger NoB before delete on T104 when old.Payee='B' "
                                "begin select raise(abort, 'kept'); end"));
    EXPECT_THROW(deleteTicked(account, {1, 2}), DatabaseError);
    EXPECT_EQ(account.scalar(QStringLiteral("select count(*) from T104")).toInt(), 2);
}

namespace {

// A register of three checks, read the way the main window reads it; the
// user ticks some of them, then another program changes the file before
// Delete.
struct ChangedBehindCase {
    const char* name;
    QList<qint64> ticked;             // serials (= row identities)
    const char* behindTheBack;        // SQL run on the file after the register read it
    const char* left;                 // serials left, in order
    // Rows the outcome reports as deleted.
    int deleted;
    const char* notDeleted;           // numbers named as changed, or "" for none
    const char* gone;                 // numbers named as no longer there, or "" for none
};

class DeleteTickedChecksTest : public ::testing::TestWithParam<ChangedBehindCase> {};

} // namespace

// In a file kept with a rollback journal an untouched file is seen by its
// change counter; one kept with a write-ahead log does not count its
// commits, so every row is judged. Both must come to the same.
TEST_P(DeleteTickedChecksTest, DeletesOnlyRowsThatAreStillTheTickedChecks)
{
    // Each case runs on a fresh file per journal mode. Three checks get serials 1 to 3 and numbers
    // 101 to 103.
    const ChangedBehindCase& c = GetParam();
    for (const char* journal : {"delete", "wal"}) {
        SCOPED_TRACE(journal);
        test::AccountFixture account;
        // Set before any rows are written, so the whole case runs in that journal mode.
        account.exec(QStringLiteral("PRAGMA journal_mode=%1").arg(QLatin1String(journal)));
        account.addCheck(101, QStringLiteral("Gas"), 12.5);
        account.addCheck(102, QStringLiteral("Rent"), 700);
        account.addCheck(103, QStringLiteral("Water"), 30);
        SqliteDataset shown(account.path());
        shown.open(registerSql(SortState()), {filterDateText(QDate(2014, 1, 1))});
        ASSERT_EQ(shown.recordCount(), 3);

        // Runs after `shown` was read, so `deleteTickedChecks` must judge the rows against that
        // earlier read.
        account.exec(QString::fromLatin1(c.behindTheBack));
        const DeleteOutcome out = deleteTickedChecks(account.path(), shown, c.ticked);

        EXPECT_EQ(
            account.scalar(QStringLiteral("select group_concat(CheckID) from (select CheckID from T104 order by rowid)"))
                .toString(),
            QString::fromLatin1(c.left));
        EXPECT_EQ(out.deleted, c.deleted);
        // With nothing skipped the message is empty, and the message checks are not needed.
        if (*c.notDeleted == 0 && *c.gone == 0) {
            EXPECT_EQ(out.message, QString());
            continue;
        }
        // Any message names the account file, in quotes.
        EXPECT_TRUE(out.message.contains(QStringLiteral("\"%1\"").arg(account.path()))) << out.message.toStdString();
        if (*c.notDeleted) {
            EXPECT_TRUE(out.message.contains(
                QStringLiteral("numbered %1 were changed or replaced").arg(QLatin1String(c.notDeleted))))
                << out.message.toStdString();
        }
        if (*c.gone) {
            EXPECT_TRUE(out.message.contains(QStringLiteral("numbered %1 were no longer").arg(QLatin1String(c.gone))))
                << out.message.toStdString();
        }
    }
}

// A changed payee still counts as the same check. A changed amount, number, time added, text
// amount or reused identity keeps the row and names its number as changed. A row already gone is
// named as no longer there, while the other ticked rows are still deleted.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteTickedChecksTest,
    ::testing::Values(
        ChangedBehindCase{"unchanged", {1, 3}, "select 1", "2", 2, "", ""},
        // A write elsewhere in the file: the rows are judged, and are the same.
        ChangedBehindCase{"settingsChanged", {1, 3}, "update T100 set BankName='Other Bank'", "2", 2, "", ""},
        // The last check deleted and a new one saved: SQLite gives the new
        // row the freed identity, and here even the same serial and AddDate.
        ChangedBehindCase{"replacedUnderTheSameRowIdentity", {3},
                          "delete from T104 where CheckID=3;"
                          "insert into T104 (CheckID,CheckNo,Payee,CheckDate,Amount,Memo,Note1,AddDate,ExField2,checked)"
                          " values(3,103,'Landlord','20140307',950,'','','2014-03-07 10:00:00','0',0)",
                          "1,2,3", 0, "103", ""},
        // Its serial, number, time added and amount stay: the same check.
        ChangedBehindCase{"payeeEdited", {2}, "update T104 set Payee='Rent March' where CheckID=2", "1,3", 1, "", ""},
        ChangedBehindCase{"amountEdited", {2}, "update T104 set Amount=700.5 where CheckID=2", "1,2,3", 0, "102", ""},
        ChangedBehindCase{"amountTurnedToText", {1}, "update T104 set Amount='12.5x' where CheckID=1", "1,2,3", 0,
                          "101", ""},
        ChangedBehindCase{"numberTakenAway", {1}, "update T104 set CheckNo=NULL where CheckID=1", "1,2,3", 0, "101",
                          ""},
        ChangedBehindCase{"oneOfTwoChanged", {1, 2}, "update T104 set Amount=700.01 where CheckID=2", "2,3", 1, "102",
                          ""},
        ChangedBehindCase{"savedAgainASecondLater", {2}, "update T104 set AddDate='2014-03-07 10:00:01' where CheckID=2",
                          "1,2,3", 0, "102", ""},
        ChangedBehindCase{"renumbered", {3}, "update T104 set CheckNo=104 where CheckID=3", "1,2,3", 0, "103", ""},
        ChangedBehindCase{"alreadyDeleted", {2, 3}, "delete from T104 where CheckID=2", "1", 1, "", "102"}),
    [](const ::testing::TestParamInfo<ChangedBehindCase>& testCase) { return std::string(testCase.param.name); });

// 40 checks, numbered 1001 to 1040, all ticked. One amount edit, one time-added edit and one
// delete leave 40 - 3 = 37 deleted.
TEST(DeleteTickedChecks, ARegisterTickedInFullKeepsOnlyTheRowsChangedBehindItsBack)
{
    test::AccountFixture account;
    account.exec(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i+1 from n where i<40) "
        "insert into T104 (CheckID,CheckNo,Payee,CheckDate,Amount,AddDate,checked) "
        "select i, 1000+i, 'P', '20140310', 10, '2014-03-10 09:00:00', 0 from n"));
    SqliteDataset shown(account.path());
    shown.open(registerSql(SortState()), {filterDateText(QDate(2014, 1, 1))});
    ASSERT_EQ(shown.recordCount(), 40);

    account.exec(QStringLiteral("update T104 set Amount=11 where CheckID=7;"
                                "update T104 set AddDate='2014-03-11 08:00:00' where CheckID=20;"
                                "delete from T104 where CheckID=33"));
    const DeleteOutcome out = deleteTickedChecks(account.path(), shown, span(1, 40));

    EXPECT_EQ(account.scalar(QStringLiteral("select group_concat(CheckNo) from (select CheckNo from T104 order by rowid)"))
                  .toString(),
              QStringLiteral("1007,1020"));
    EXPECT_EQ(out.deleted, 37);
    // The full message lists changed numbers comma-separated, then the missing ones, then tells
    // the user to tick again.
    EXPECT_EQ(out.message.toStdString(),
              QStringLiteral("The ticked checks numbered 1007, 1020 were changed or replaced in the account file \"%1\" "
                             "after the register listed them, so they were not deleted. The ticked checks numbered "
                             "1033 were no longer in the account file \"%1\". The register now shows the account as "
                             "it is; tick again what is to be deleted.")
                  .arg(account.path())
                  .toStdString());
}

TEST(DeleteTickedChecks, AnUnchangedCheckWithValuesTheRegisterCannotShowIsDeleted)
{
    test::AccountFixture account;
    // A serial with blanks (shown as 7), a number that is no number (shown
    // empty), an integral float, an amount that is text, no time added.
    account.exec(QStringLiteral("insert into T104 (CheckID,CheckNo,Payee,CheckDate,Amount,AddDate) "
                                "values(' 7 ','abc','P','20140310','12x',NULL);"
                                "insert into T104 (CheckID,CheckNo,Payee,CheckDate,Amount,AddDate) "
                                "values(8,CAST(1008.0 AS REAL),'Q','20140310',3,'')"));
    SqliteDataset shown(account.path());
    shown.open(registerSql(SortState()), {filterDateText(QDate(2014, 1, 1))});
    ASSERT_EQ(shown.recordCount(), 2);
    // Both rows are judged unchanged despite the blank-padded serial, non-numeric number,
    // real-typed number, text amount and absent time added. So no message appears and both are
    // deleted.
    const DeleteOutcome out = deleteTickedChecks(account.path(), shown, {1, 2});
    EXPECT_EQ(out.message.toStdString(), "");
    EXPECT_EQ(out.deleted, 2);
    EXPECT_EQ(account.scalar(QStringLiteral("select count(*) from T104")).toInt(), 0);
}

TEST(DeleteTickedChecks, WaitsForAnotherWriterAndJudgesTheRowsAsThatWriterLeftThem)
{
    test::AccountFixture account;
    account.addCheck(101, QStringLiteral("Gas"), 12.5);
    SqliteDataset shown(account.path());
    shown.open(registerSql(SortState()), {filterDateText(QDate(2014, 1, 1))});

    // Another connection is in the middle of replacing the check when Delete
    // starts; it commits a moment later.
    SqliteConnection other(account.path(), false);
    // BEGIN IMMEDIATE takes the write lock at once. Delete starts while this replacement, of the
    // same serial and number but amount 5, is still uncommitted.
    other.exec(QStringLiteral("BEGIN IMMEDIATE;"));
    other.exec(QStringLiteral("delete from T104;"));
    other.exec(QStringLiteral("insert into T104 (CheckID,CheckNo,Payee,Amount,CheckDate,AddDate) "
                              "values(1,101,'Someone else',5,'20140307','2014-03-07 10:00:00')"));
    // Commits after 300 ms, while `deleteTickedChecks` is already waiting on the lock.
    std::thread committer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.exec(QStringLiteral("COMMIT;"));
    });
    // Waiting rather than failing, it then sees the committed row, whose amount differs from the
    // 12.5 it read. So nothing is deleted.
    const DeleteOutcome out = deleteTickedChecks(account.path(), shown, {1});
    // Joined before the assertions, so the commit has finished and `other` is no longer in use.
    committer.join();
    EXPECT_EQ(out.deleted, 0);
    EXPECT_EQ(account.scalar(QStringLiteral("select Payee from T104")).toString(), QStringLiteral("Someone else"));
}

namespace {

class RegisterDelete : public ::testing::Test {
protected:
    // The clock is pinned for every test. The scripted prompts are shared, so each test clears
    // them first.
    RegisterDelete() : clock(QDateTime(QDate(2014, 3, 20), QTime(9, 30))) { test::scripted().reset(); }

    // Finds the model row with this serial and clicks the centre of its Select cell in the
    // viewport, as a user would. `FAIL` ends the test if no row has the serial.
    void clickSelect(qint64 checkId)
    {
        RegisterModel* model = mainWindow->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->checkId(r) != checkId)
                continue;
            QTableView* grid = mainWindow->registerView();
            const QRect cell = grid->visualRect(model->index(r, RegisterModel::Select));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            return;
        }
        FAIL() << "no row for serial " << checkId;
    }

    test::FixedClock clock;
    test::AccountFixture account;
    // Declared last, so the window is destroyed before the account and clock it uses.
    std::unique_ptr<MainWindow> mainWindow;
};

} // namespace

// The deleted check's freed row identity goes to a new check. Delete must not take the new check
// for the ticked one.
TEST_F(RegisterDelete, ACheckSavedUnderATickedRowsIdentityIsNotDeletedAndTheUserIsTold)
{
    account.addCheck(101, QStringLiteral("Gas"), 12.5);
    account.addCheck(102, QStringLiteral("Rent"), 700);
    mainWindow = std::make_unique<MainWindow>(account.session);
    mainWindow->show();
    // Loads the register after the window is shown, so rows have cells to click.
    mainWindow->reloadAccount();
    clickSelect(2);
    ASSERT_EQ(mainWindow->selectionLineText(), QStringLiteral("Current Selected Check:102"));

    // Behind the window's back: check 102 is deleted and a new check saved;
    // it takes the freed row identity.
    account.exec(QStringLiteral("delete from T104 where CheckID=2"));
    account.addCheck(103, QStringLiteral("Doctor"), 80);
    ASSERT_EQ(account.scalar(QStringLiteral("select rowid from T104 where CheckNo=103")).toLongLong(), 2);

    // Answers yes to the Delete confirmation.
    test::scripted().confirmAnswers = {true};
    QTest::mouseClick(mainWindow->findChild<QPushButton*>(QStringLiteral("btnDelete")), Qt::LeftButton);
    EXPECT_EQ(account.scalar(QStringLiteral("select group_concat(Payee) from (select Payee from T104 order by rowid)"))
                  .toString(),
              QStringLiteral("Gas,Doctor"));
    ASSERT_EQ(test::scripted().messages.size(), 1);
    EXPECT_TRUE(test::scripted().messages[0].startsWith(
        QStringLiteral("The ticked checks numbered 102 were changed or replaced in the account file \"%1\"").arg(account.path())))
        << test::scripted().messages[0].toStdString();
    // The register shows the file as it is now, nothing ticked.
    EXPECT_EQ(mainWindow->model()->rowCount(), 2);
    EXPECT_TRUE(mainWindow->selection().isEmpty());
}
