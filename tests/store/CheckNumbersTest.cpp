/*
 * Tests for handing out check numbers and check serials (CheckID) in an account file. A check
 * number comes from CurrentCheckNo in the settings table T100; a serial is the highest whole
 * CheckID in T104 plus one. The tests cover stored numbers no check can carry and damaged settings
 * rows. They also check that numbers and serials are used only when the caller's transaction
 * commits, and that two sessions on one file never hand out the same number or serial. Each test
 * builds a fresh AccountFixture, whose new account starts at CurrentCheckNo 101.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <atomic>
#include <barrier>
#include <thread>

#include "platform/AppError.h"
#include "platform/WriteTransaction.h"
#include "store/CheckTable.h"
#include "store/CheckNumbers.h"
#include "store/AccountSession.h"
#include "store/AccountSettings.h"
#include "support/AccountFixture.h"
#include "support/FileTriggersRun.h"
#include "support/TestNames.h"

using namespace penvora;
using penvora::test::AccountFixture;

namespace {

// Reads the raw column straight from the file, bypassing the session, so it shows what was
// actually written.
qint64 currentCheckNo(const AccountFixture& a)
{
    return a.scalar(QStringLiteral("select CurrentCheckNo from T100")).toLongLong();
}

// Only the payee varies between calls; the fixed amount and date keep every insert valid, so a
// refusal can come only from the number or serial.
CheckEntry entry(const QString& payee)
{
    CheckEntry c;
    c.payee = payee;
    c.amount = QStringLiteral("10.00");
    c.checkDate = QDate(2014, 3, 7);
    return c;
}

// One fixed clock for every insert, so no result depends on when the test runs.
const QDateTime kNow(QDate(2014, 3, 7), QTime(9, 30, 15));

} // namespace

// --- a stored number no check can carry stops numbering ----------------------

struct StoredNumberCase {
    const char* name;
    const char* sqlValue;   // as written into T100.CurrentCheckNo
    const char* shown;      // what the message quotes
};

// Each case stores one value in CurrentCheckNo and expects both ways of using a number to refuse
// it.
class UnusableCheckNumber : public ::testing::TestWithParam<StoredNumberCase> {};

TEST_P(UnusableCheckNumber, StopsWithAMessageAndWritesNothing)
{
    AccountFixture a;
    // Primes the session's shown number to 777, so the last checks can prove that a refusal leaves
    // it untouched.
    a.cacheCurrentCheckNo(QStringLiteral("777"));
    a.exec(QStringLiteral("update T100 set CurrentCheckNo=%1").arg(QString::fromLatin1(GetParam().sqlValue)));
    // The storage type is captured along with the value, so a write that changes only the type
    // (text to integer, say) still fails the comparison.
    const QVariantList before = a.rows(QStringLiteral("select CurrentCheckNo, typeof(CurrentCheckNo) from T100"))[0];

    // DatabaseError is caught ahead of AppError so that an SQLite failure fails the test instead
    // of being taken for the expected message.
    try {
        a.session.takeNextCheckNumber();
        FAIL() << "a number was handed out";
    } catch (const DatabaseError&) {
        FAIL() << "a database error instead of the message";
    } catch (const AppError& e) {
        // The message quotes the value as it reads back from the file: the real 1e30 reads as
        // 1.0e+30, and NULL appears as (empty).
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("The current check number \"%1\" is not a whole number")
                                               .arg(QString::fromLatin1(GetParam().shown))))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("Check Setup")));
    }
    // A new check is refused the same way, before any row is written.
    EXPECT_THROW(insertCheck(a.session, entry(QStringLiteral("Acme")), kNow), AppError);

    EXPECT_EQ(a.rows(QStringLiteral("select CurrentCheckNo, typeof(CurrentCheckNo) from T100"))[0], before);
    EXPECT_EQ(a.session.currentCheckNo(), QStringLiteral("777"));
    EXPECT_EQ(a.scalar(QStringLiteral("select count(*) from T104")).toInt(), 0);
}

// The first two values are whole numbers but have nineteen digits, past the largest number a check
// may carry; the rest are not whole numbers at all.
INSTANTIATE_TEST_SUITE_P(
    Stored, UnusableCheckNumber,
    ::testing::Values(StoredNumberCase{"Largest64Bit", "9223372036854775807", "9223372036854775807"},
                      StoredNumberCase{"Nineteen_digits", "1000000000000000000", "1000000000000000000"},
                      StoredNumberCase{"Exponent", "1e30", "1.0e+30"},
                      StoredNumberCase{"Negative", "-1", "-1"},
                      StoredNumberCase{"Fraction", "101.5", "101.5"},
                      StoredNumberCase{"Text", "'abc'", "abc"},
                      StoredNumberCase{"Null", "NULL", "(empty)"}),
    [](const auto& testCase) { return test::caseName(testCase.param.name); });

// The number taken is the one the settings row shows, whatever the row's ID
// holds, and the next is stored in that row alone.
TEST(CheckNumbers, AreTakenFromTheSettingsRowTheAccountShows)
{
    // Each entry is one way the settings table can be damaged: an ID other than 1, a NULL or text
    // ID, or a duplicated row whose first copy is changed.
    const QStringList cases[] = {
        {},
        {QStringLiteral("update T100 set ID=2, CurrentCheckNo=500")},
        {QStringLiteral("update T100 set ID=NULL, CurrentCheckNo=500")},
        {QStringLiteral("update T100 set ID='one', CurrentCheckNo=500")},
        {QStringLiteral("insert into T100 select * from T100"),
         QStringLiteral("update T100 set ID=2, CurrentCheckNo=500 where rowid=1")},
    };
    for (const QStringList& damage : cases) {
        SCOPED_TRACE(damage.join(QStringLiteral("; ")).toStdString());
        AccountFixture a;
        for (const QString& sql : damage)
            a.exec(sql);
        // The expected number is whatever the settings reader shows, so the test requires the
        // taker and the reader to pick the same row.
        const QString shown = readAccountSettings(a.path())->currentCheckNo();
        const QString rowsSql = QStringLiteral("select quote(ID), CurrentCheckNo from T100 order by rowid");
        QList<QVariantList> expected = a.rows(rowsSql);
        EXPECT_EQ(a.session.takeNextCheckNumber(), shown.toLongLong());
        // Only the first row in rowid order may change. In the duplicated case that is the row
        // with ID 2 and 500, so 500 is taken and 501 is stored while the copy keeps 101.
        expected[0][1] = shown.toLongLong() + 1;
        EXPECT_EQ(a.rows(rowsSql), expected);
        EXPECT_EQ(readAccountSettings(a.path())->currentCheckNo(), QString::number(shown.toLongLong() + 1));
    }
}

// Taking 999999999999999999 stores 1000000000000000000, which has nineteen digits, so the next
// take is refused and the stored value stays put.
TEST(CheckNumbers, TheLastEighteenDigitNumberIsTakenAndThenNumberingStops)
{
    AccountFixture a;
    a.exec(QStringLiteral("update T100 set CurrentCheckNo=999999999999999999"));
    EXPECT_EQ(a.session.takeNextCheckNumber(), kMaxCheckNo);
    EXPECT_EQ(a.session.currentCheckNo(), QStringLiteral("1000000000000000000"));
    EXPECT_THROW(a.session.takeNextCheckNumber(), AppError);
    EXPECT_EQ(currentCheckNo(a), 1000000000000000000LL);

    // Zero is a usable number: it is handed out and 1 is stored.
    a.exec(QStringLiteral("update T100 set CurrentCheckNo=0"));
    EXPECT_EQ(a.session.takeNextCheckNumber(), 0);
    EXPECT_EQ(currentCheckNo(a), 1);
}

// --- numbers and serials inside the caller's transaction ---------------------

TEST(CheckNumbers, NumbersTakenInsideATransactionThatIsRolledBackAreNotUsed)
{
    AccountFixture a;
    {
        // Calls takeCheckNumber on a raw connection inside the caller's own write transaction, the
        // way a bulk import would.
        SqliteConnection conn(a.path(), false);
        WriteTransaction tx(conn);
        EXPECT_EQ(takeCheckNumber(conn.handle()), 101);
        EXPECT_EQ(takeCheckNumber(conn.handle()), 102);
        // No Commit: an import that fails gives its numbers back.
    }
    // Leaving the scope without commit() rolls back, so both numbers are free again and the second
    // block gets 101 and 102 once more.
    EXPECT_EQ(currentCheckNo(a), 101);
    {
        SqliteConnection conn(a.path(), false);
        WriteTransaction tx(conn);
        EXPECT_EQ(takeCheckNumber(conn.handle()), 101);
        EXPECT_EQ(takeCheckNumber(conn.handle()), 102);
        tx.commit();
    }
    EXPECT_EQ(currentCheckNo(a), 103);
}

TEST(CheckNumbers, AnInsertThatFailsUsesNoNumberAndNoSerial)
{
    const penvora::test::FileTriggersRun triggersRun;
    AccountFixture a;
    // The trigger aborts every insert into T104, which reaches the caller as a DatabaseError.
    a.exec(QStringLiteral("create trigger refuse before insert on T104 begin select raise(abort, 'disk full'); end"));
    EXPECT_THROW(insertCheck(a.session, entry(QStringLiteral("Acme")), kNow), DatabaseError);
    // The failed insert consumed no number, so the first successful insert still gets serial 1 and
    // number 101.
    EXPECT_EQ(currentCheckNo(a), 101);
    a.exec(QStringLiteral("drop trigger refuse"));
    const SavedCheck saved = insertCheck(a.session, entry(QStringLiteral("Acme")), kNow);
    EXPECT_EQ(saved.checkId, 1);
    EXPECT_EQ(saved.checkNo, 101);
}

struct SerialCase {
    const char* name;
    const char* storedIds;   // CheckID values already in the file
    qint64 next;
};

class NextSerial : public ::testing::TestWithParam<SerialCase> {};

// Worked example: stored IDs 5, 'abc' and 2 give 6. Text, fractional and NULL CheckIDs are skipped
// when the highest whole number is found, and none stored gives 1.
TEST_P(NextSerial, IsTheHighestWholeNumberPlusOne)
{
    AccountFixture a;
    const QString ids = QString::fromLatin1(GetParam().storedIds);
    if (!ids.isEmpty()) {
        for (const QString& id : ids.split(QLatin1Char(',')))
            a.exec(QStringLiteral("insert into T104 (CheckID, CheckNo, Payee) values(%1, 1, 'x')").arg(id));
    }
    const SavedCheck saved = insertCheck(a.session, entry(QStringLiteral("New")), kNow);
    EXPECT_EQ(saved.checkId, GetParam().next);
    // The new serial must be stored as an integer, not as text or a real.
    EXPECT_EQ(a.scalar(QStringLiteral("select typeof(CheckID) from T104 where Payee='New'")).toString(), "integer");
    EXPECT_EQ(a.scalar(QStringLiteral("select CheckID from T104 where Payee='New'")).toLongLong(), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, NextSerial,
    ::testing::Values(SerialCase{"Empty", "", 1}, SerialCase{"Numbers", "3,41,7", 42},
                      // One text CheckID must not start the serials over at 1.
                      SerialCase{"TextBesideNumbers", "5,'abc',2", 6}, SerialCase{"OnlyText", "'abc'", 1},
                      SerialCase{"FractionIgnored", "4,7.5", 5}, SerialCase{"NullIgnored", "NULL,9", 10}),
    [](const auto& testCase) { return test::caseName(testCase.param.name); });

// The largest 64-bit CheckID has no successor, so the insert is refused before any row or check
// number is used.
TEST(CheckNumbers, TheLastSerialStopsNewChecksInsteadOfWrapping)
{
    AccountFixture a;
    a.exec(QStringLiteral("insert into T104 (CheckID, CheckNo, Payee) values(9223372036854775807, 1, 'x')"));
    EXPECT_THROW(insertCheck(a.session, entry(QStringLiteral("New")), kNow), AppError);
    EXPECT_EQ(a.scalar(QStringLiteral("select count(*) from T104")).toInt(), 1);
    EXPECT_EQ(currentCheckNo(a), 101);
}

// --- two writers at once -------------------------------------------------

TEST(CheckNumbers, TwoWritersAtOnceNeverShareASerialOrANumber)
{
    AccountFixture a;
    // A second program on the same account file.
    AccountSession other(a.folder.path());
    other.useAccount(a.session.currentAccount());
    // The text 'legacy' and the 10 set the floor: every serial handed out must be above 10.
    a.exec(QStringLiteral("insert into T104 (CheckID, CheckNo, Payee) values('legacy', 1, 'x'), (10, 1, 'x')"));

    // Both writers start every few saves together, so they contend all the
    // way through; and a waiter that keeps losing the lock to the other
    // never waits longer than the other's few saves, far inside the busy
    // timeout even on a loaded machine (rather than the other's whole run).
    constexpr int kPerWriter = 150;
    // With 150 iterations per writer, both writers meet at the barrier every 5 iterations, 30
    // times in all.
    constexpr int kTogether = 5;
    std::atomic<int> failures{0};
    std::barrier meet(2);
    auto writer = [&](AccountSession* session, const char* payee) {
        for (int i = 0; i < kPerWriter; ++i) {
            if (i % kTogether == 0)
                meet.arrive_and_wait();
            try {
                // Every third iteration only takes a number. Each writer therefore takes 50 bare
                // numbers and inserts 100 checks, 300 numbers in all.
                if (i % 3 == 2)
                    session->takeNextCheckNumber();   // a blank check printed meanwhile
                else
                    insertCheck(*session, entry(QString::fromLatin1(payee)), kNow);
            } catch (const AppError&) {
                ++failures;
            }
        }
    };
    std::thread first(writer, &a.session, "first");
    std::thread second(writer, &other, "second");
    first.join();
    second.join();

    // Any AppError, such as a lock not obtained within the busy timeout, counts as a failure.
    ASSERT_EQ(failures, 0);
    const auto rows = a.rows(QStringLiteral("select CheckID, CheckNo from T104 where Payee<>'x'"));
    // 2 × (150 − 50) = 200 checks carry the payees "first" and "second".
    ASSERT_EQ(rows.size(), 2 * (kPerWriter - kPerWriter / 3));
    QSet<qint64> serials;
    QSet<qint64> numbers;
    for (const auto& r : rows) {
        serials.insert(r[0].toLongLong());
        numbers.insert(r[1].toLongLong());
    }
    EXPECT_EQ(serials.size(), rows.size());
    EXPECT_EQ(numbers.size(), rows.size());
    // The text serial never starts the serials over.
    EXPECT_GT(*std::min_element(serials.begin(), serials.end()), 10);
    // All 300 numbers were used exactly once, so CurrentCheckNo ends at 101 + 300 = 401.
    EXPECT_EQ(currentCheckNo(a), 101 + 2 * kPerWriter);
}
