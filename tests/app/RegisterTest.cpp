/*
 * Tests the register helpers separately from the window: the sort state turned into an ORDER BY
 * clause, the query built from it, the selection of ticked rows, and the deletion of checks by row
 * ID. SortState responds to column-title clicks and only lets column names of T104 reach the SQL.
 * CheckSelection keys ticks by row ID while also keeping each row's check number, in the order the
 * rows were ticked. DeleteChecks is run against real account files, including very large ID lists,
 * ordinary cases and failures raised by triggers, which must leave every row in place.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Register.h"
#include "platform/DatabaseError.h"
#include "support/AccountFixture.h"

using namespace penvora;

// Clicking a title first sorts that column ascending, and clicking it again flips the order.
// Clicking another column starts again at ascending and moves the arrow to that column.
TEST(SortState, TitleClicksSortAscendingThenFlipAndAnotherColumnStartsOver)
{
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
    // Before any click the sort is newest CheckID first and no column shows an arrow.
    EXPECT_EQ(s.OrderBy(), QStringLiteral(" order by CheckID desc"));
    EXPECT_TRUE(s.ArrowField.isEmpty());
    for (const Step& st : steps) {
        s.TitleClick(QString::fromLatin1(st.click));
        EXPECT_EQ(s.OrderBy().toStdString(), st.orderBy);
        EXPECT_EQ(s.ArrowField, QString::fromLatin1(st.click));
        EXPECT_EQ(s.Ascending(), st.up);
    }
}

TEST(SortState, OnlyColumnsOfTheCheckTableReachTheQuery)
{
    SortState s;
    // A sort field that is not a T104 column falls back to the default order instead of reaching
    // the query.
    s.SortField = QStringLiteral("Payee; drop table T104");
    EXPECT_EQ(s.OrderBy(), QStringLiteral(" order by CheckID desc"));
    s.SortField = QStringLiteral("payee");
    s.SortOrder = QStringLiteral("ASC");
    // Lowercase "payee" and "ASC" come out as the column's own spelling and "asc". The query also
    // exposes rowid as RowID and filters on a date bound to ?1.
    EXPECT_EQ(RegisterSql(s), QStringLiteral("select rowid as RowID, +Amount as StoredAmount, * from T104 where CheckDate>=?1 order by Payee asc"));
}

// Toggle is keyed by row, not check number, so two rows both numbered 1001 are ticked separately.
TEST(CheckSelection, KeepsTheOrderOfTickingAndUnticksOneRow)
{
    CheckSelection sel;
    sel.Toggle(5, QStringLiteral("1001"));
    sel.Toggle(6, QStringLiteral("100"));
    sel.Toggle(7, QStringLiteral("1001"));   // another check with the same number
    EXPECT_EQ(sel.CheckIDs(), QStringLiteral("1001,100,1001"));
    // Toggle returns false when it unticks.
    EXPECT_FALSE(sel.Toggle(5, QStringLiteral("1001")));   // unticks only that row
    EXPECT_EQ(sel.CheckIDs(), QStringLiteral("100,1001"));
    EXPECT_EQ(sel.Ids(), (QList<qint64>{6, 7}));
    // Re-ticking appends the row at the end rather than restoring its old place.
    sel.Toggle(5, QStringLiteral("1001"));   // ticked again: now last
    EXPECT_EQ(sel.Ids(), (QList<qint64>{6, 7, 5}));
    sel.Toggle(6, QStringLiteral("100"));
    sel.Toggle(7, QStringLiteral("1001"));
    sel.Toggle(5, QStringLiteral("1001"));
    EXPECT_TRUE(sel.IsEmpty());
    // An empty selection yields an empty string, not a lone separator.
    EXPECT_EQ(sel.CheckIDs(), QString());
}

TEST(CheckSelection, UntickingOneOfManyKeepsTheOthersInOrder)
{
    CheckSelection sel;
    // 100000 rows, so unticking one row in the middle of a large selection is exercised.
    const int n = 100000;
    for (int i = 1; i <= n; ++i)
        sel.Tick(i, QString::number(1000 + i));
    sel.Tick(7, QStringLiteral("x"));   // already ticked: unchanged
    sel.Untick(50000);
    EXPECT_EQ(sel.Count(), n - 1);
    EXPECT_FALSE(sel.IsTicked(50000));
    EXPECT_TRUE(sel.IsTicked(50001));
    const QList<qint64> ids = sel.Ids();
    // Index 49998 is row 49999. With row 50000 gone, row 50001 moves down to index 49999.
    EXPECT_EQ(ids.value(49998), 49999);
    EXPECT_EQ(ids.value(49999), 50001);
    EXPECT_TRUE(sel.CheckIDs().startsWith(QStringLiteral("1001,1002,")));
    // Rows 49999 and 50001 carry check numbers 50999 and 51001, so their adjacency shows that
    // 51000 was removed.
    EXPECT_TRUE(sel.CheckIDs().contains(QStringLiteral(",50999,51001,")));
}

TEST(DeleteChecks, DeletesMoreRowsThanAStatementHasParametersInOneGo)
{
    test::AccountFixture account;
    // 300001 rows are created and only the first 300000 IDs are passed, more than one statement's
    // parameters hold. The lone survivor 300001 shows that every batch ran and nothing beyond the
    // list was deleted.
    account.exec(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i+1 from n where i<300001) "
        "insert into T104 (CheckID,CheckNo,Payee,CheckDate,Amount,checked) select i, i, 'P', '20140310', 1, 0 from n"));
    QList<qint64> all;
    for (qint64 r = 1; r <= 300000; ++r)
        all << r;
    DeleteChecks(account.path(), all);
    EXPECT_EQ(account.scalar(QStringLiteral("select group_concat(CheckID) from T104")).toString(), QStringLiteral("300001"));
}

namespace {

// Inclusive at both ends; the list is empty when from exceeds to.
QList<qint64> Span(qint64 from, qint64 to)
{
    QList<qint64> ids;
    for (qint64 i = from; i <= to; ++i)
        ids << i;
    return ids;
}

// Takes the list by value, so the caller's copy is untouched.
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

// Rows are expected to be kept in ascending CheckID order, which is why the query sorts before
// group_concat.
TEST_P(DeleteRowsTest, DeletesExactlyTheTickedRows)
{
    test::AccountFixture account;
    account.exec(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i+1 from n where i<40) "
        "insert into T104 (CheckID,CheckNo,Payee,CheckDate,Amount,checked) select i, i, 'P', '20140310', 1, 0 from n"));
    DeleteChecks(account.path(), GetParam().ticked);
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
    ::testing::Values(DeleteCase{"allInTickingOrder", Span(1, 40)},
                      DeleteCase{"allBackwards", Reversed(Span(1, 40))},
                      DeleteCase{"twoRunsAndAGap", Span(1, 19) + Span(21, 39)},
                      DeleteCase{"runsWithOneAlone", Span(5, 30) + QList<qint64>{2} + Span(32, 39)},
                      DeleteCase{"scattered", {3, 9, 17, 40, 1}},
                      DeleteCase{"twiceTheSame", {7, 7, 8}},
                      DeleteCase{"partlyAbsent", Span(35, 60)}),
    [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

TEST(DeleteChecks, AFailureInALongRunDeletesNothing)
{
    test::AccountFixture account;
    account.exec(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i+1 from n where i<100) "
        "insert into T104 (CheckID,CheckNo,Payee,CheckDate,Amount,checked) select i, i, 'P', '20140310', 1, 0 from n"));
    account.exec(QStringLiteral("create trigger No70 before delete on T104 when old.CheckID=70 "
                                "begin select raise(abort, 'kept'); end"));
    // The list is two runs around the missing 51. The trigger aborts at 70 in the second run,
    // after rows of the first run would already be deleted, yet all 100 rows must remain.
    EXPECT_THROW(DeleteChecks(account.path(), Span(1, 50) + Span(52, 100)), DatabaseError);
    EXPECT_EQ(account.scalar(QStringLiteral("select count(*) from T104")).toInt(), 100);
}

TEST(DeleteChecks, AFailureDeletesNothing)
{
    test::AccountFixture account;
    account.addCheck(1, QStringLiteral("A"), 1);
    account.addCheck(2, QStringLiteral("B"), 1);
    account.exec(QStringLiteral("create trigger NoB before delete on T104 when old.Payee='B' "
                                "begin select raise(abort, 'kept'); end"));
    // Check B blocks the delete after A may already have gone; the DatabaseError must leave both
    // rows.
    EXPECT_THROW(DeleteChecks(account.path(), {1, 2}), DatabaseError);
    EXPECT_EQ(account.scalar(QStringLiteral("select count(*) from T104")).toInt(), 2);
}
