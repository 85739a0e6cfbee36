/*
 * Tests the check entry dialog against a real account database that AccountFixture builds fresh
 * for each test. Each test opens a CheckEntryDialog on the fixture's session in mode 0, 1 or 2 (a
 * new check, an edit or a duplicate, going by the rows each mode writes), works its widgets,
 * clicks Save, and then reads table T104 back with typeof, quote and hex to check stored types and
 * bytes. T100's CurrentCheckNo shows whether a number was taken. SetUp installs FixedClock, so
 * "today" is 7 March 2014 at 09:30:15. Every message, error and prompt the dialog raises is
 * recorded in test::scripted(), which SetUp clears and the tests inspect.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QCalendarWidget>
#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "widgets/DateEdit.h"
#include "entry/CheckEntry.h"
#include "entry/CheckEntryDialog.h"
#include "check/AmountInWords.h"
#include "platform/SqliteDataset.h"
#include "platform/TextExcerpt.h"
#include "support/AccountFixture.h"
#include "support/FailingVfs.h"
#include "support/ScriptedPrompts.h"
#include "support/TestNames.h"

using namespace penvora;
using penvora::test::AccountFixture;

namespace {

// Pins the time that dialogs read once setClock has installed it. This is why new and duplicated
// checks show 03/07/2014, store the date 20140307 and get the AddDate "2014-03-07 09:30:15" that
// the expectations spell out.
class FixedClock : public Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2014, 3, 7), QTime(9, 30, 15)); }
};

// The message shown after a successful write. Tests compare test::scripted().messages with it, or
// the shown list with it behind a "message: " prefix, so any change to the wording has to be made
// here as well.
const QString kSaved = QStringLiteral("The database is saved!");

// Parts of the window that tests reach by their object names.
QLabel* labelNamed(const QWidget& window, const char* objectName)
{
    // findChild searches every descendant, not only direct children. It returns the first QLabel
    // with that object name, or null if there is none.
    return window.findChild<QLabel*>(QLatin1String(objectName));
}

QWidget* checkFace(const QWidget& window)
{
    // Panel1 is the face that the amount-in-words label must fit inside: the layout test compares
    // the label's right edge with this widget's width.
    return window.findChild<QWidget*>(QStringLiteral("Panel1"));
}
// The exact refusal that both Save and leaving the amount field show for an amount outside the
// accepted form. The tests match it word for word.
const QString kAmountRefused = QStringLiteral(
    "The amount must be a plain number from 0.00 to 99999999.99 with at most two decimals, such as 1234.56 "
    "(no sign, blank, comma or exponent).");

// gtest builds a new fixture object for every test, so each test gets its own clock and account.
// Loops inside a single test must clear T104 themselves between cases.
class CheckEntryWindow : public ::testing::Test {
protected:
    // The scripted recorder is shared by all tests, so it is emptied here. The clock is set before
    // any dialog is opened, so every dialog sees the fixed time.
    void SetUp() override
    {
        test::scripted().reset();
        setClock(&clock_);
    }
    // Clears the clock pointer before clock_ is destroyed with the fixture, so nothing is left
    // pointing at it.
    void TearDown() override { setClock(nullptr); }

    // Mode and row id are set before show(), as every test does. The caller owns the dialog.
    // checkId is used by modes 1 and 2 and left at 0 for a new check.
    std::unique_ptr<CheckEntryDialog> open(int mode, qint64 checkId = 0)
    {
        auto w = std::make_unique<CheckEntryDialog>(a.session);
        w->setMode(CheckEntryDialog::Mode(mode));
        w->setCheckRowId(checkId);
        w->show();
        return w;
    }

    // The columns the entry window writes, with their stored types.
    QVariantList check(qint64 id) const
    {
        // Returns fifteen values per row. Index 3 is Payee and index 5 is CheckDate; indexes 6 and
        // 7 are the type and value of Amount. CheckNo, CheckDate, Amount, ExField2 and checked
        // each come after their typeof, so a column written as the wrong storage class (for
        // example "text" where "real" is expected) fails the comparison.
        const auto r = a.rows(QStringLiteral(
            "select CheckID, typeof(CheckNo), CheckNo, Payee, typeof(CheckDate), CheckDate, typeof(Amount), Amount, "
            "Memo, Note1, AddDate, typeof(ExField2), ExField2, typeof(checked), checked from T104 where CheckID=%1")
                                  .arg(id));
        // A row id with no row gives an empty list rather than an error, so callers that index
        // into the result check for emptiness first.
        return r.isEmpty() ? QVariantList() : r[0];
    }
    // The number that the next new or duplicated check takes. The tests read it to prove whether a
    // save used up a number.
    qint64 currentCheckNo() const { return a.scalar(QStringLiteral("select CurrentCheckNo from T100")).toLongLong(); }
    // Used to show that a refused or failed save added no row.
    int checkCount() const { return a.scalar(QStringLiteral("select count(*) from T104")).toInt(); }

    FixedClock clock_;
    // Owns the database, its folder and the session that each dialog is built on.
    AccountFixture a;
};

} // namespace

TEST_F(CheckEntryWindow, NewCheckShowsTheAccountAndStoresTheCheckWithItsTypes)
{
    // Puts a signature image in the account folder, so that the imgSignare label below has a
    // pixmap to show.
    QFile::copy(QStringLiteral(PENVORA_RESOURCES "/signature.gif"), a.folder.file(QStringLiteral("signature.gif")));
    auto w = open(0);
    EXPECT_EQ(w->windowTitle(), "Add New Check");
    EXPECT_EQ(w->size(), QSize(705, 424));
    // The fixture's account starts its counter at 101, and a new check shows that number before
    // any number is taken.
    EXPECT_EQ(w->checkNumberLabel()->text(), "101");
    EXPECT_EQ(w->micrLineLabel()->text(), "A123456789A C0123456789C 0101");
    EXPECT_EQ(w->micrLineLabel()->font().family(), "MICRCHECK");
    EXPECT_EQ(labelNamed(*w, "lblTransitCode")->text(), "67-76890");
    EXPECT_EQ(labelNamed(*w, "lblBankInfo")->text(), "My bank\n123 Bank Road\nNowhere,KY,40000\n");
    EXPECT_EQ(labelNamed(*w, "lblCompInfo")->text(),
              "John Smith\n100 Somewhere Rd.\nNowhere, CA 90000\n(111) 111-1111");
    EXPECT_FALSE(labelNamed(*w, "imgSignare")->pixmap().isNull());
    EXPECT_EQ(w->dateEdit()->text(), "03/07/2014");
    EXPECT_EQ(w->amountEdit()->text(), "0.00");
    // An amount of zero gives no words for dollars, only the cents part.
    EXPECT_EQ(w->amountInWordsLabel()->text(), " 00/100");
    EXPECT_EQ(w->payeeBox()->currentText(), "");
    EXPECT_EQ(w->categoryBox()->currentText(), "Unspecified");

    // Saved while the focus is still in the amount: the text as typed.
    w->payeeBox()->setEditText(QStringLiteral("O'Neil"));
    w->amountEdit()->setText(QStringLiteral("12.5"));
    w->memoEdit()->setText(QStringLiteral("Rent 'March'"));
    // The quote in the payee, the quotes in the memo and the statement-like note all come back
    // unchanged in the stored row, which shows that the values are not spliced into SQL.
    w->noteEdit()->setText(QStringLiteral("paid; drop table T104"));
    w->saveButton()->click();

    // shown records every prompt in order together with its kind. A one-element list therefore
    // also proves that no error or question came with the message.
    EXPECT_EQ(test::scripted().shown, QStringList{"message: " + kSaved});
    // After a new check is saved the dialog closes without being accepted. The edit and duplicate
    // tests instead see it stay open with Save disabled.
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_FALSE(w->isVisible());
    // Worked row: number 101 is stored as an integer, the date as the text 20140307, 12.5 as a
    // real, and ExField2 and checked as the text "0". AddDate comes from FixedClock.
    EXPECT_EQ(check(1), (QVariantList{1, "integer", 101, "O'Neil", "text", "20140307", "real", 12.5, "Rent 'March'",
                                      "paid; drop table T104", "2014-03-07 09:30:15", "text", "0", "text", "0"}));
    // Saving took 101, so the stored counter moves to 102. The session's in-memory copy, which is
    // a string, follows it.
    EXPECT_EQ(currentCheckNo(), 102);
    EXPECT_EQ(a.session.currentCheckNo(), "102");

    // Later serials are the highest plus one, numbers keep counting.
    a.exec(QStringLiteral("update T104 set CheckID=41"));
    auto second = open(0);
    second->payeeBox()->setEditText(QStringLiteral("Bob"));
    second->saveButton()->click();
    // Row 42 carries check number 102. The id follows the highest existing row (41 + 1), while the
    // check number follows T100's counter.
    EXPECT_EQ(check(42).mid(0, 4), (QVariantList{42, "integer", 102, "Bob"}));
    EXPECT_EQ(currentCheckNo(), 103);
}

TEST_F(CheckEntryWindow, DuplicateTakesTheNextNumberAndTodayAndLeavesTheOriginal)
{
    // T111 is the category list. With Rent at ID 2, the source row's ExField2 value "2" is shown
    // below as Rent.
    a.exec(QStringLiteral("insert into T111 (ID, Field1) values(1, 'Food'), (2, 'Rent')"));
    const qint64 id = a.addCheck(77, QStringLiteral("Acme"), 250.4, QStringLiteral("20131225"), QStringLiteral("Dec"));
    a.exec(QStringLiteral("update T104 set Note1='n', ExField2='2', checked='1'"));
    a.exec(QStringLiteral("update T100 set CurrentCheckNo=150"));
    // The counter was changed straight in T100, and readSettings lets the session pick up the 150
    // that the dialog then shows.
    a.session.readSettings();
    // A snapshot of the source row, used to prove that duplicating leaves it untouched.
    const QVariantList original = check(id);

    auto w = open(2, id);
    EXPECT_EQ(w->checkNumberLabel()->text(), "150");
    // In duplicate and edit modes the MICR line is laid out differently from a new check: the
    // number comes first, padded to nine digits (150 becomes 000000150).
    EXPECT_EQ(w->micrLineLabel()->text(), "C000000150C A123456789AC0123456789C");
    // A duplicate takes today's date from the clock instead of the source's 20131225. Amount, memo
    // and category are carried over.
    EXPECT_EQ(w->dateEdit()->text(), "03/07/2014");
    EXPECT_EQ(w->amountEdit()->text(), "250.40");
    EXPECT_EQ(w->amountInWordsLabel()->text(), "Two Hundred  Fifty  and 40 /100");
    EXPECT_EQ(w->categoryBox()->currentText(), "Rent");
    w->saveButton()->click();

    EXPECT_EQ(test::scripted().messages, QStringList{kSaved});
    // After a duplicate is written, the dialog stays open and Save is turned off.
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->saveButton()->isEnabled());
    EXPECT_EQ(check(id), original);
    // The copy goes to id + 1 with number 150. Note1 and ExField2 are copied, checked goes back to
    // "0", and AddDate is set from the clock.
    EXPECT_EQ(check(id + 1), (QVariantList{id + 1, "integer", 150, "Acme", "text", "20140307", "real", 250.4, "Dec",
                                           "n", "2014-03-07 09:30:15", "text", "2", "text", "0"}));
    EXPECT_EQ(currentCheckNo(), 151);
}

TEST_F(CheckEntryWindow, EditRewritesOnlyItsOwnRowAndKeepsItsSerial)
{
    a.exec(QStringLiteral("insert into T111 (ID, Field1) values(1, 'Food')"));
    // A second row with the same check number 101 shows that the edit picks its row by id and not
    // by number.
    const qint64 other = a.addCheck(101, QStringLiteral("Twin"), 5, QStringLiteral("20140102"));
    const qint64 id = a.addCheck(101, QStringLiteral("Acme"), 250.4, QStringLiteral("2014-01-15"), QStringLiteral("m"));
    a.exec(QStringLiteral("update T104 set checked='1'"));
    const QVariantList twin = check(other);

    auto w = open(1, id);
    EXPECT_EQ(w->checkNumberLabel()->text(), "101");
    EXPECT_EQ(w->micrLineLabel()->text(), "C000000101C A123456789AC0123456789C");
    EXPECT_EQ(w->dateEdit()->text(), "01/15/2014");
    EXPECT_EQ(w->payeeBox()->currentText(), "Acme");
    w->payeeBox()->setEditText(QStringLiteral("Acme 'West'"));
    w->amountEdit()->setText(QStringLiteral("99.1"));
    // The category at index 1 is stored as the text "1" in ExField2, as the row check below shows.
    w->categoryBox()->setCurrentIndex(1);
    w->saveButton()->click();

    EXPECT_EQ(test::scripted().messages, QStringList{kSaved});
    EXPECT_FALSE(w->saveButton()->isEnabled());
    // The date was not changed: it keeps its stored form.
    EXPECT_EQ(check(id), (QVariantList{id, "integer", 101, "Acme 'West'", "text", "2014-01-15", "real", 99.1, "m", "",
                                       "2014-03-07 09:30:15", "text", "1", "text", "0"}));
    // The row sharing number 101 is untouched, and no row is added.
    EXPECT_EQ(check(other), twin);
    EXPECT_EQ(checkCount(), 2);
    // Editing never takes a number, so the counter stays at 101.
    EXPECT_EQ(currentCheckNo(), 101);
}

TEST_F(CheckEntryWindow, EditShowsAStoredAmountNoCheckCanCarryAsItStandsAndSaveRefusesItUntilCorrected)
{
    struct Case {
        const char* stored;   // SQL literal
        const char* shown;
        bool saves;
    };
    // Each value is written raw into Amount. The first two are ordinary numbers; "abc" and "1,000"
    // are text, -5 is negative, and 1000000000 is above 99999999.99. NULL shows as an empty field
    // and still saves, because an untouched field keeps its stored value.
    const Case cases[] = {
        {"250.4", "250.40", true},   {"1234", "1234.00", true},   {"'abc'", "abc", false},
        {"'1,000'", "1,000", false}, {"-5", "-5", false},          {"1000000000", "1000000000.00", false},
        {"NULL", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Clearing T104 each round gives every case a fresh row, so one case's leftovers cannot
        // affect the next.
        a.exec(QStringLiteral("delete from T104"));
        const qint64 id = a.addCheck(101, QStringLiteral("Acme"), 1);
        // arg inserts the literal unquoted, so the text cases carry their own quotes in the table
        // above.
        a.exec(QStringLiteral("update T104 set Amount=%1").arg(QString::fromLatin1(c.stored)));
        const QVariantList before = check(id);

        // Cleared before opening, so that only the messages raised while the row is loaded are
        // counted.
        test::scripted().reset();
        auto w = open(1, id);
        EXPECT_EQ(w->amountEdit()->text(), QString::fromLatin1(c.shown));
        // One message that names the stored amount, and no words for it.
        if (c.saves) {
            EXPECT_TRUE(test::scripted().messages.isEmpty());
        } else {
            // An ASSERT failure returns from the whole test, so the remaining cases are skipped.
            ASSERT_EQ(test::scripted().messages.size(), 1);
            EXPECT_TRUE(test::scripted().messages[0].contains(QString::fromLatin1(c.shown)));
            EXPECT_TRUE(w->amountInWordsLabel()->text().isEmpty());
        }
        test::scripted().reset();
        // Only the payee is changed. This makes Save write while the amount field stays as loaded.
        w->payeeBox()->setEditText(QStringLiteral("Acme West"));
        w->saveButton()->click();
        if (c.saves) {
            // The amount was not changed: its stored value and type stay.
            EXPECT_EQ(test::scripted().messages, QStringList{kSaved});
            // mid(6, 2) is typeof(Amount) and Amount. For example, 1234 was stored as an integer
            // and must still be an integer; NULL must stay null.
            EXPECT_EQ(check(id).mid(6, 2), before.mid(6, 2));
            EXPECT_EQ(check(id)[3], "Acme West");
            continue;
        }
        // A stored amount that the form refuses blocks the whole save, the payee change included,
        // and Save stays enabled.
        EXPECT_EQ(test::scripted().messages, QStringList{kAmountRefused});
        EXPECT_EQ(check(id), before);
        EXPECT_TRUE(w->saveButton()->isEnabled());

        test::scripted().reset();
        // Typing a valid amount makes the field count as changed, so this save writes 12.34 as a
        // real together with the payee entered earlier.
        w->amountEdit()->setText(QStringLiteral("12.34"));
        w->saveButton()->click();
        EXPECT_EQ(test::scripted().messages, QStringList{kSaved});
        EXPECT_EQ(check(id)[7], 12.34);
        EXPECT_EQ(check(id)[3], "Acme West");
    }
}

TEST_F(CheckEntryWindow, EditOfACheckThatNoLongerExistsSaysSoAndWritesNothing)
{
    struct Case {
        const char* name;
        bool goneBeforeOpening;
    };
    for (const Case& c : {Case{"gone before opening", true}, Case{"gone while open", false}}) {
        SCOPED_TRACE(c.name);
        test::scripted().reset();
        a.exec(QStringLiteral("delete from T104"));
        const qint64 keep = a.addCheck(101, QStringLiteral("Keep"), 1);
        const qint64 id = a.addCheck(102, QStringLiteral("Gone"), 2);
        // In one case the row is deleted before the dialog opens; in the other it is deleted
        // after. Either way, Save finds no row with that id.
        if (c.goneBeforeOpening)
            a.exec(QStringLiteral("delete from T104 where CheckID=%1").arg(id));
        auto w = open(1, id);
        if (!c.goneBeforeOpening)
            a.exec(QStringLiteral("delete from T104 where CheckID=%1").arg(id));
        const QVariantList kept = check(keep);
        w->payeeBox()->setEditText(QStringLiteral("Someone"));
        w->saveButton()->click();

        // Only this message is shown. The other row, keep, is compared to prove that nothing else
        // was written, and no number is taken.
        EXPECT_EQ(test::scripted().messages, QStringList{"This check no longer exists, so nothing was saved."});
        EXPECT_EQ(checkCount(), 1);
        EXPECT_EQ(check(keep), kept);
        EXPECT_EQ(currentCheckNo(), 101);
    }
}

// --- stored texts kept whole -------------------------------------------------

struct LongTextCase {
    // name becomes the suffix of the test name, and column is the T104 column that is filled.
    const char* name;
    const char* column;
    // Measured in UTF-16 code units, as QString::size counts them.
    int length;
};

class CheckEntryLongText : public CheckEntryWindow, public ::testing::WithParamInterface<LongTextCase> {};

// Far past any typing limit (Qt's own is 32767), with quotes, accents, line
// breaks and a character pair in it.
QString longText(int length)
{
    // A piece is a run of characters that a field could change by normalising line breaks, quotes
    // or encoding.
    const QString piece =
        QStringLiteral("O'Neil Zoë \"x\"\r\n\t") + QString::fromUtf8("\xF0\x9F\x8F\xA6") + QLatin1Char(' ');
    QString text;
    // Whole pieces are added only while they fit, so no piece is cut partway through.
    while (text.size() + piece.size() <= length)
        text += piece;
    // The rest up to length is padded with z's. The padding is empty when the pieces fill the
    // length exactly.
    return text + QString(length - text.size(), QLatin1Char('z'));
}

TEST_P(CheckEntryLongText, EditAndSaveUnchangedStoresItByteForByte)
{
    const LongTextCase& c = GetParam();
    const qint64 id = a.addCheck(101, QStringLiteral("Acme"), 1);
    const QString text = longText(c.length);
    // Written through a bound parameter, so the text is stored as given, with no quoting in the
    // SQL.
    SqliteDataset(a.path()).execSql(QStringLiteral("update T104 set %1=?1").arg(QLatin1String(c.column)), {text});
    // hex() compares the stored bytes themselves. This catches a change of encoding or line
    // endings that a comparison of decoded text could miss.
    const QString bytes =
        QStringLiteral("select hex(%1) from T104 where CheckID=%2").arg(QLatin1String(c.column)).arg(id);
    const QVariant before = a.scalar(bytes);

    auto w = open(1, id);
    // Picks the widget that shows the case's column.
    const QString shown = c.column == QLatin1String("Payee")  ? w->payeeBox()->currentText()
                          : c.column == QLatin1String("Memo") ? w->memoEdit()->text()
                                                              : w->noteEdit()->text();
    // Equal lengths show that the field did not shorten the text when the row was loaded.
    EXPECT_EQ(shown.size(), text.size());
    w->saveButton()->click();
    ASSERT_EQ(test::scripted().messages, QStringList{kSaved});
    // Saving without a change leaves the stored bytes identical.
    EXPECT_EQ(a.scalar(bytes), before);
}

// The last case is 51 units long, one more than the 50 that the memo accepts from typing (see the
// memo test below). It shows that the limit does not cut a loaded value.
INSTANTIATE_TEST_SUITE_P(Fields, CheckEntryLongText,
                         ::testing::Values(LongTextCase{"Payee", "Payee", 40000},
                                           LongTextCase{"Memo", "Memo", 40000},
                                           LongTextCase{"Note", "Note1", 40000},
                                           LongTextCase{"MemoPastItsTypingLimit", "Memo", 51}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A text of millions of characters is shown by its beginning: a field
// holding it whole took 1.3 GB and seconds to lay out. Left as shown, it is
// saved as stored; changed, it is what the field shows.
TEST_F(CheckEntryWindow, AHugeStoredTextIsShownByItsBeginningAndSavedUnchangedAsStored)
{
    const qint64 id = a.addCheck(101, QStringLiteral("Acme"), 1);
    const QString payee = longText(3'000'000);
    // Payee and Memo both get the same three-million-unit text.
    SqliteDataset(a.path()).execSql(QStringLiteral("update T104 set Payee=?1, Memo=?1"), {payee});
    const QString bytes = QStringLiteral("select hex(Payee), hex(Memo) from T104 where CheckID=%1").arg(id);
    const QList<QVariantList> before = a.rows(bytes);

    auto w = open(1, id);
    // The field holds textExcerpt of the first 64 * 1024 units, and the memo shows the same
    // excerpt.
    EXPECT_EQ(w->payeeBox()->currentText(), textExcerpt(QStringView(payee), 64 * 1024));
    EXPECT_EQ(w->memoEdit()->text(), w->payeeBox()->currentText());
    w->saveButton()->click();
    ASSERT_EQ(test::scripted().messages, QStringList{kSaved});
    // Saving with both fields untouched stores the full text again, byte for byte, and not the
    // excerpt.
    EXPECT_EQ(a.rows(bytes), before);

    // Only the memo changes here. The memo becomes the typed "short", while the untouched payee
    // (column 0 of the hex row) keeps its full stored bytes.
    auto changed = open(1, id);
    changed->memoEdit()->setText(QStringLiteral("short"));
    changed->saveButton()->click();
    EXPECT_EQ(a.scalar(QStringLiteral("select Memo from T104")), QVariant(QStringLiteral("short")));
    EXPECT_EQ(a.rows(bytes).value(0).value(0), before.value(0).value(0));
}

TEST_F(CheckEntryWindow, AHugeEarlierPayeeIsListedByItsBeginningAndPickedWhole)
{
    // Twenty million units after a short non-ASCII prefix.
    const QString payee = QStringLiteral("Zoë ") + QString(20'000'000, QLatin1Char('P'));
    a.addCheck(101, payee, 1);
    a.addCheck(102, QStringLiteral("Bob"), 1);
    auto w = open(0);
    QComboBox* box = w->payeeBox();
    // Three items: the leading empty entry, then the two earlier payees.
    ASSERT_EQ(box->count(), 3);
    // The list entry is only the excerpt, cut at kShownChars.
    EXPECT_EQ(box->itemText(1), textExcerpt(QStringView(payee), kShownChars));
    EXPECT_EQ(box->itemText(2), QStringLiteral("Bob"));
    // The list opens and paints at once.
    box->showPopup();
    EXPECT_FALSE(box->view()->grab().isNull());
    box->hidePopup();

    // Picking the entry puts the excerpt in the edit text, yet the save below stores the whole
    // payee.
    box->setCurrentIndex(1);
    EXPECT_EQ(box->currentText(), box->itemText(1));
    w->amountEdit()->setText(QStringLiteral("5"));
    w->saveButton()->click();
    ASSERT_EQ(test::scripted().messages, QStringList{kSaved});
    // In id order: the huge payee, Bob (3 units), then the new check. The new check's length
    // equals the huge payee's, which proves that the full text was written.
    EXPECT_EQ(a.rows(QStringLiteral("select length(Payee) from T104 order by CheckID")),
              (QList<QVariantList>{{payee.size()}, {3}, {payee.size()}}));
}

// --- values the user did not change ------------------------------------------

namespace {

// Every column of a check but the two a save always writes (AddDate, checked),
// each as SQLite holds it: its type, its literal and its bytes.
std::vector<std::string> texts(const QVariantList& row)
{
    // std::string lets gtest print readable values when a comparison fails.
    std::vector<std::string> out;
    for (const QVariant& v : row)
        out.push_back(v.toString().toStdString());
    return out;
}

std::vector<std::string> storedColumns(const AccountFixture& a, qint64 id)
{
    // Seventeen columns, AddDate and checked being the two left out. Each column becomes one
    // string, such as "Amount real 10.555 " followed by the hex of the value.
    static const char* const columns[] = {"CheckID",       "CheckNo",       "Payee",         "CheckDate",
                                          "Amount",        "Memo",          "Note1",         "Note2",
                                          "PayeeAddress1", "PayeeAddress2", "PayeeAddress3", "PayeeAddress4",
                                          "ExField1",      "ExField2",      "ExField3",      "ExField4",
                                          "StubId"};
    QStringList parts;
    for (const char* c : columns)
        parts << QStringLiteral("'%1 ' || typeof(%1) || ' ' || quote(%1) || ' ' || hex(%1)").arg(QLatin1String(c));
    // value(0) gives an empty list for a row id that has no row, instead of failing.
    return texts(a.rows(QStringLiteral("select %1 from T104 where CheckID=%2").arg(parts.join(QLatin1Char(','))).arg(id))
                     .value(0));
}

} // namespace

struct KeptCase {
    const char* name;
    const char* column;
    const char* stored;   // SQL expression
};

// Lets gtest print a case as "column = expression" in failure messages, instead of as raw bytes.
void PrintTo(const KeptCase& c, std::ostream* os)
{
    *os << c.column << " = " << c.stored;
}

class CheckEntryKeepsStored : public CheckEntryWindow, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(CheckEntryKeepsStored, EditSavedWithoutChangesKeepsEveryStoredValueAndType)
{
    const KeptCase& c = GetParam();
    // A base row with values in the category, note and checked columns; the line after the next
    // one then overwrites the case's column.
    a.exec(QStringLiteral("insert into T111 (ID, Field1) values(1, 'Food'), (2, 'Rent')"));
    const qint64 id = a.addCheck(101, QStringLiteral("Acme"), 250.4, QStringLiteral("20140115"), QStringLiteral("m"));
    a.exec(QStringLiteral("update T104 set Note1='n', ExField2='2', checked='1'"));
    a.exec(QStringLiteral("update T104 set %1=%2").arg(QLatin1String(c.column), QLatin1String(c.stored)));
    const std::vector<std::string> before = storedColumns(a, id);

    auto w = open(1, id);
    // Saved without touching any field.
    w->saveButton()->click();

    EXPECT_EQ(test::scripted().shown, QStringList{"message: " + kSaved});
    EXPECT_EQ(storedColumns(a, id), before);
    // Only these two columns change: AddDate takes the clock's time, and checked goes from "1" to
    // "0".
    EXPECT_EQ(a.rows(QStringLiteral("select AddDate, checked from T104")),
              (QList<QVariantList>{{"2014-03-07 09:30:15", "0"}}));
}

// Each case stores one value of an unusual type or form: a text or fractional check number, payee
// bytes cast to text or kept as a blob, a dashed date, amounts with more than two decimals, NULLs,
// and category texts that are empty, zero-padded, not a number or not in T111.
INSTANTIATE_TEST_SUITE_P(
    Stored, CheckEntryKeepsStored,
    ::testing::Values(KeptCase{"CheckNoText", "CheckNo", "'A12'"},
                      KeptCase{"CheckNoFraction", "CheckNo", "101.5"},
                      KeptCase{"PayeeNotUtf8", "Payee", "cast(x'4f27e96e' as text)"},
                      KeptCase{"PayeeBlob", "Payee", "x'41636d65'"},
                      KeptCase{"DateWithDashes", "CheckDate", "'2014-01-15'"},
                      KeptCase{"AmountThreeDecimals", "Amount", "10.555"},
                      KeptCase{"AmountBelowACent", "Amount", "0.004"},
                      KeptCase{"AmountNull", "Amount", "NULL"},
                      KeptCase{"MemoNull", "Memo", "NULL"},
                      KeptCase{"NoteNull", "Note1", "NULL"},
                      KeptCase{"CategoryNull", "ExField2", "NULL"},
                      KeptCase{"CategoryEmpty", "ExField2", "''"},
                      KeptCase{"CategoryIntegerLookingText", "ExField2", "'02'"},
                      KeptCase{"CategoryNotANumber", "ExField2", "'abc'"},
                      KeptCase{"CategoryOutsideTheList", "ExField2", "'9'"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A field the user changes is judged and written as Save writes it, also
// when it is changed to the stored value itself; the others stay as stored.
TEST_F(CheckEntryWindow, AChangedFieldIsJudgedBySaveAndTheUntouchedOnesKeepTheirStoredValues)
{
    a.exec(QStringLiteral("insert into T111 (ID, Field1) values(1, 'Food')"));
    const qint64 id = a.addCheck(101, QStringLiteral("Acme"), 10.555, QStringLiteral("2014-01-15"));
    // ExField2 "01" still shows as Food, the category with ID 1.
    a.exec(QStringLiteral("update T104 set Memo=NULL, Note1=NULL, ExField2='01'"));
    const std::vector<std::string> before = storedColumns(a, id);

    auto w = open(1, id);
    // The stored 10.555 is shown with two decimals, as 10.55.
    EXPECT_EQ(w->amountEdit()->text(), "10.55");
    EXPECT_EQ(w->categoryBox()->currentText(), "Food");
    // Typing the stored value back still counts as a change, so Save judges 10.555 and refuses its
    // third decimal.
    w->amountEdit()->setText(QStringLiteral("10.555"));
    w->saveButton()->click();
    EXPECT_EQ(test::scripted().messages, QStringList{kAmountRefused});
    EXPECT_TRUE(w->saveButton()->isEnabled());
    // The refused save writes nothing, not even the columns that were unchanged.
    EXPECT_EQ(storedColumns(a, id), before);

    test::scripted().reset();
    w->amountEdit()->setText(QStringLiteral("10.5"));
    // Typed and taken back: the memo shows what was loaded, so it is not changed.
    w->memoEdit()->setText(QStringLiteral("x"));
    w->memoEdit()->clear();
    // Changing the date makes it count as changed, so it is written in the yyyyMMdd form.
    w->dateEdit()->setDate(QDate(2014, 2, 1));
    w->saveButton()->click();
    EXPECT_EQ(test::scripted().messages, QStringList{kSaved});
    // The amount becomes the real 10.5 and the date "20140201". Memo and Note1 stay NULL, and
    // ExField2 keeps "01" instead of being rewritten as "1".
    EXPECT_EQ(texts(a.rows(QStringLiteral("select typeof(Amount), quote(Amount), quote(CheckDate), quote(Memo), "
                                          "quote(Note1), quote(ExField2) from T104"))
                        .value(0)),
              (std::vector<std::string>{"real", "10.5", "'20140201'", "NULL", "NULL", "'01'"}));
}

// The window shows today's date in place of a stored one it cannot read, and
// says so; Save then writes the date shown, as for any date it shows.
TEST_F(CheckEntryWindow, EditOfAnUnreadableStoredDateSavesTheDateTheWindowShowsInstead)
{
    // A text that is not a date, and a null.
    for (const char* stored : {"'abc'", "NULL"}) {
        SCOPED_TRACE(stored);
        test::scripted().reset();
        a.exec(QStringLiteral("delete from T104"));
        const qint64 id = a.addCheck(101, QStringLiteral("Acme"), 1);
        a.exec(QStringLiteral("update T104 set CheckDate=%1").arg(QLatin1String(stored)));
        auto w = open(1, id);
        // One message about the unreadable date is raised on load, and the field falls back to the
        // clock's date.
        EXPECT_EQ(test::scripted().messages.size(), 1);
        EXPECT_EQ(w->dateEdit()->text(), "03/07/2014");
        w->saveButton()->click();
        // The shown date is written even though the date field itself was never touched.
        EXPECT_EQ(a.scalar(QStringLiteral("select CheckDate from T104")), "20140307");
    }
}

TEST_F(CheckEntryWindow, TheMemoStillTakesNoMoreThanFiftyTypedCharactersOnANewCheck)
{
    auto w = open(0);
    w->memoEdit()->setFocus();
    // Sixty key presses; only the first 50 are taken.
    QTest::keyClicks(w->memoEdit(), QString(60, QLatin1Char('m')));
    EXPECT_EQ(w->memoEdit()->text(), QString(50, QLatin1Char('m')));
    w->payeeBox()->setEditText(QStringLiteral("Acme"));
    w->saveButton()->click();
    // The 50 typed characters are what gets stored.
    EXPECT_EQ(a.scalar(QStringLiteral("select Memo from T104")), QVariant(QString(50, QLatin1Char('m'))));
}

TEST_F(CheckEntryWindow, TypingIntoTheAmountFieldKeepsOnlyWhatAnAmountCanHold)
{
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Keys pass the field's filter one at a time. Letters, commas and minus signs are dropped. A
    // second point is dropped, so "1.2.3" gives 1.23. At most seven digits are taken before the
    // point and two after it, so "12345678" gives 1234567.
    const Case cases[] = {
        {"12ab.5", "12.5"},   {"1.2.3", "1.23"},         {"-4,000", "4000"},
        {"1234567", "1234567"}, {"12345678", "1234567"}, {"12345678x", "1234567"},
        {"123456789", "1234567"}, {"9999999.999", "9999999.99"},
    };
    auto w = open(0);
    for (const Case& c : cases) {
        // Cleared each round, so that every case starts from an empty field.
        w->amountEdit()->clear();
        QTest::keyClicks(w->amountEdit(), QString::fromLatin1(c.typed));
        EXPECT_EQ(w->amountEdit()->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
    // A pasted amount past the limit is never started over: it can be typed down.
    w->amountEdit()->setText(QStringLiteral("12345678"));
    QTest::keyClick(w->amountEdit(), Qt::Key_Backspace);
    // Backspace brings the pasted eight digits down to seven, and the field keeps the result.
    EXPECT_EQ(w->amountEdit()->text(), "1234567");
    QTest::keyClick(w->amountEdit(), Qt::Key_9);
    // A 9 that would make eight digits again is refused.
    EXPECT_EQ(w->amountEdit()->text(), "1234567");
}

TEST_F(CheckEntryWindow, EachKeyIsJudgedWithTheSelectionItReplaces)
{
    auto w = open(0);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // Tab into the field selects its "0.00"; ".25" then replaces it.
    w->payeeBox()->setFocus();
    QTest::keyClick(w->payeeBox(), Qt::Key_Tab);
    ASSERT_TRUE(w->amountEdit()->hasFocus());
    ASSERT_EQ(w->amountEdit()->selectedText(), "0.00");
    QTest::keyClicks(w->amountEdit(), QStringLiteral(".25"));
    EXPECT_EQ(w->amountEdit()->text(), ".25");
    w->memoEdit()->setFocus();
    // Leaving the field turns ".25" into 0.25, and the words show cents only.
    EXPECT_EQ(w->amountEdit()->text(), "0.25");
    EXPECT_EQ(w->amountInWordsLabel()->text(), "25 /100");

    // Removing the point would make 12345675: the key is refused, the text kept.
    w->amountEdit()->setFocus();
    w->amountEdit()->setText(QStringLiteral("1234567.5"));
    // Position 8 is right after the point in "1234567.5", so Backspace would remove the point;
    // position 7 is before it, so Delete would.
    w->amountEdit()->setCursorPosition(8);
    QTest::keyClick(w->amountEdit(), Qt::Key_Backspace);
    EXPECT_EQ(w->amountEdit()->text(), "1234567.5");
    w->amountEdit()->setCursorPosition(7);
    QTest::keyClick(w->amountEdit(), Qt::Key_Delete);
    EXPECT_EQ(w->amountEdit()->text(), "1234567.5");
    // The first three digits are selected. Typing 9 replaces them, giving 94567.5 with five digits
    // before the point, so the key is allowed.
    w->amountEdit()->setSelection(0, 3);
    QTest::keyClick(w->amountEdit(), Qt::Key_9);
    EXPECT_EQ(w->amountEdit()->text(), "94567.5");
    // Refused keys are dropped silently, with no prompt.
    EXPECT_TRUE(test::scripted().shown.isEmpty());
}

TEST_F(CheckEntryWindow, TheWordsFollowTheAmountWhenTheFieldIsLeft)
{
    struct Case {
        const char* typed;
        const char* amount;
        const char* words;
    };
    // Leaving the field pads to two decimals: 7 becomes 7.00, while "" and "." become 0.00 with
    // the words for zero.
    const Case cases[] = {
        {"1234.5", "1234.50", "One Thousand Two Hundred  Thirty-Four  and 50 /100"},
        {"7", "7.00", "Seven  and 00/100"},
        {".25", "0.25", "25 /100"},
        {"", "0.00", " 00/100"},
        {".", "0.00", " 00/100"},
    };
    auto w = open(0);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    for (const Case& c : cases) {
        w->amountEdit()->setFocus();
        w->amountEdit()->clear();
        QTest::keyClicks(w->amountEdit(), QString::fromLatin1(c.typed));
        // Moving the focus away is what formats the amount and updates the words.
        w->memoEdit()->setFocus();
        EXPECT_EQ(w->amountEdit()->text(), QString::fromLatin1(c.amount)) << c.typed;
        EXPECT_EQ(w->amountInWordsLabel()->text(), QString::fromLatin1(c.words)) << c.typed;
    }
    // No case here raises a prompt.
    EXPECT_TRUE(test::scripted().shown.isEmpty());
}

// Keys let only plain decimals in, but a paste can bring anything: leaving
// the field then keeps the text, shows no words and says what an amount is.
TEST_F(CheckEntryWindow, LeavingTheFieldWithAPastedNonAmountKeepsItAndSaysWhy)
{
    auto w = open(0);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    for (const char* pasted : {"1,000", "$5", "abc"}) {
        test::scripted().reset();
        w->amountEdit()->setFocus();
        // setText bypasses the key filter, the way a paste would.
        w->amountEdit()->setText(QString::fromLatin1(pasted));
        w->memoEdit()->setFocus();
        EXPECT_EQ(w->amountEdit()->text(), QString::fromLatin1(pasted));
        EXPECT_TRUE(w->amountInWordsLabel()->text().isEmpty()) << pasted;
        EXPECT_EQ(test::scripted().messages, QStringList{kAmountRefused}) << pasted;
    }
}

TEST_F(CheckEntryWindow, BlankPayeeWritesNothingAndSaveStaysEnabled)
{
    // A payee made only of spaces counts as blank, just as an empty one does.
    for (const char* payee : {"", "   "}) {
        test::scripted().reset();
        auto w = open(0);
        w->payeeBox()->setEditText(QString::fromLatin1(payee));
        w->amountEdit()->setText(QStringLiteral("10"));
        w->saveButton()->click();
        EXPECT_EQ(test::scripted().shown, QStringList{"message: Pay is blank!"});
        EXPECT_TRUE(w->saveButton()->isEnabled());
        EXPECT_TRUE(w->isVisible());
    }
    // Neither blank save added a row or took a number.
    EXPECT_EQ(checkCount(), 0);
    EXPECT_EQ(currentCheckNo(), 101);
}

TEST_F(CheckEntryWindow, AmountAtSaveEmptyIsZeroAndWhatNoCheckCanSpellIsRefusedBeforeANumberIsTaken)
{
    struct Case {
        const char* amount;
        bool saved;
        double stored;
    };
    // The first four cases save: "" and "." as 0, "12." as 12, and the top amount 99999999.99. The
    // rest break the form that kAmountRefused describes, by size, sign, letters, comma, leading
    // blank, exponent or too many decimals.
    const Case cases[] = {
        {"", true, 0.0},          {".", true, 0.0},           {"12.", true, 12.0},
        {"99999999.99", true, 99999999.99},
        {"100000000", false, 0},  {"99999999.999", false, 0}, {"123456789.00", false, 0},
        {"-5", false, 0},         {"12abc", false, 0},        {"1,000", false, 0},
        {"+5", false, 0},         {" 5", false, 0},           {"1e2", false, 0},
        {"12.3456", false, 0},
    };
    // The expected counter. It rises only when a case saves.
    qint64 nextNo = 101;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        test::scripted().reset();
        const int before = checkCount();
        auto w = open(0);
        w->payeeBox()->setEditText(QStringLiteral("Payee"));
        w->amountEdit()->setText(QString::fromLatin1(c.amount));   // pasted, or typed and not yet left
        w->saveButton()->click();
        if (c.saved) {
            EXPECT_EQ(test::scripted().messages, QStringList{kSaved});
            // No row is ever deleted here, so the new row's id is one past the count.
            const QVariantList row = check(before + 1);
            ASSERT_FALSE(row.isEmpty());
            EXPECT_EQ(row[6].toString(), "real");
            EXPECT_DOUBLE_EQ(row[7].toDouble(), c.stored);
            ++nextNo;
        } else {
            EXPECT_EQ(test::scripted().messages, QStringList{kAmountRefused});
            EXPECT_EQ(checkCount(), before);
            EXPECT_TRUE(w->saveButton()->isEnabled());
        }
        // A refused amount is judged before a number is taken, so the counter never moves for a
        // refused case.
        EXPECT_EQ(currentCheckNo(), nextNo);
    }
}

TEST_F(CheckEntryWindow, NoCheckNumberToTakeStopsTheSaveWithItsError)
{
    // Removing T100's row leaves no current number for a save to take.
    a.exec(QStringLiteral("delete from T100"));
    // Modes 0 and 2 are the ones that take a number. Mode 2 needs a source row.
    for (int mode : {0, 2}) {
        test::scripted().reset();
        const qint64 id = mode == 2 ? a.addCheck(5, QStringLiteral("Acme"), 1) : 0;
        const int before = checkCount();
        auto w = open(mode, id);
        w->payeeBox()->setEditText(QStringLiteral("Acme"));
        w->saveButton()->click();
        // The save stops with one error, and no success message or row follows.
        EXPECT_EQ(test::scripted().errors.size(), 1) << mode;
        EXPECT_TRUE(test::scripted().messages.isEmpty()) << mode;
        EXPECT_EQ(checkCount(), before) << mode;
    }
}

TEST_F(CheckEntryWindow, PayeeListHoldsEachEarlierPayeeOnceBehindOneEmptyEntry)
{
    a.addCheck(1, QStringLiteral("Acme"), 1);
    a.addCheck(2, QStringLiteral("O'Neil"), 1);
    // Acme appears twice but is listed once.
    a.addCheck(3, QStringLiteral("Acme"), 1);
    auto w = open(0);
    QStringList items;
    for (int i = 0; i < w->payeeBox()->count(); ++i)
        items << w->payeeBox()->itemText(i);
    // The empty entry comes first, then each earlier payee once.
    EXPECT_EQ(items, (QStringList{"", "Acme", "O'Neil"}));
    EXPECT_EQ(w->payeeBox()->currentText(), "");
}

TEST_F(CheckEntryWindow, TheDateIsPickedFromTheCalendarOnlyAndSaved)
{
    auto w = open(0);
    DateEdit* d = w->dateEdit();
    // Typed keys do not change the date.
    QTest::keyClicks(d, QStringLiteral("12/31/2013"));
    EXPECT_EQ(d->text(), "03/07/2014");

    d->showCalendar();
    ASSERT_TRUE(d->calendarVisible());
    d->calendar()->setSelectedDate(QDate(2014, 2, 1));
    // Cancel discards the date picked in the calendar and keeps the date that was shown.
    d->cancelButton()->click();
    EXPECT_FALSE(d->calendarVisible());
    EXPECT_EQ(d->date(), QDate(2014, 3, 7));

    d->showCalendar();
    d->calendar()->setSelectedDate(QDate(2014, 2, 1));
    // OK takes the picked date.
    d->okButton()->click();
    EXPECT_EQ(d->text(), "02/01/2014");

    w->payeeBox()->setEditText(QStringLiteral("Acme"));
    w->saveButton()->click();
    // Index 5 is CheckDate, stored as yyyyMMdd.
    EXPECT_EQ(check(1)[5].toString(), "20140201");
}

TEST_F(CheckEntryWindow, TheQuestionMarkExplainsWhereTheCheckNumberIsSet)
{
    auto w = open(0);
    // A click on the Image1 label shows the hint about where the check number is set.
    QTest::mouseClick(labelNamed(*w, "Image1"), Qt::LeftButton);
    EXPECT_EQ(test::scripted().messages,
              QStringList{"If you want to reset check number, please go to top menu'settings -> check setup -> "
                          "current check No'."});
}

TEST_F(CheckEntryWindow, TheAmountInWordsIsShownWhole)
{
    QFile::copy(QStringLiteral(PENVORA_RESOURCES "/signature.gif"), a.folder.file(QStringLiteral("signature.gif")));
    auto w = open(0);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->payeeBox()->setEditText(QStringLiteral("Acme Supplies"));
    w->memoEdit()->setText(QStringLiteral("Invoice 1042"));
    // The one with the longest words, a short one, and the highest amount.
    for (const char* typed : {"77777777.77", "1.5", "99999999.99"}) {
        SCOPED_TRACE(typed);
        w->amountEdit()->setFocus();
        w->amountEdit()->setText(QString::fromLatin1(typed));
        w->memoEdit()->setFocus();
        const QLabel* words = w->amountInWordsLabel();
        // The label shows exactly what amountInWords returns for the formatted amount.
        ASSERT_EQ(words->text(), amountInWords(w->amountEdit()->text()));
        const QFontMetrics fm(words->font());
        EXPECT_FALSE(words->wordWrap());
        // No wrapping is needed: the label is wide enough to draw its whole text on one line.
        EXPECT_GE(words->width(), fm.horizontalAdvance(words->text()));
        EXPECT_GE(words->width(), 494);
        EXPECT_LE(words->geometry().right(), checkFace(*w)->width());
        // The label keeps its place and its minimum width whatever the amount.
        EXPECT_EQ(words->pos(), QPoint(26, 134));
    }
    // When this environment variable is set, a picture of the window is saved into that folder.
    const QString shots = qEnvironmentVariable("PENVORA_WALK_SHOTS");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        w->grab().save(shots + QStringLiteral("/entry-window.png"));
    }

    // Where the face has no room for one line, the words wrap inside it.
    QFont big = w->amountInWordsLabel()->font();
    // A 24-pixel font makes the longest words too wide for one line on the face.
    big.setPixelSize(24);
    w->amountInWordsLabel()->setFont(big);
    w->amountEdit()->setFocus();
    w->amountEdit()->setText(QStringLiteral("77777777.77"));
    w->memoEdit()->setFocus();
    const QLabel* words = w->amountInWordsLabel();
    EXPECT_TRUE(words->wordWrap());
    EXPECT_LE(words->geometry().right(), checkFace(*w)->width());
    // The label is tall enough for the wrapped text at its width, and taller than one line.
    EXPECT_GE(words->height(), words->heightForWidth(words->width()));
    EXPECT_GT(words->height(), QFontMetrics(big).height());
}

TEST_F(CheckEntryWindow, EveryFieldIsNamedByItsLabel)
{
    auto w = open(0);
    // Each field paired with the accessible name it must carry.
    const QList<std::pair<QWidget*, const char*>> fields = {
        {w->dateEdit(), "Date"}, {w->payeeBox(), "Pay of The Order Of"}, {w->amountEdit(), "Amount"},
        {w->memoEdit(), "For:"}, {w->categoryBox(), "Category"},         {w->noteEdit(), "Note:"}};
    for (const auto& [field, name] : fields) {
        EXPECT_EQ(field->accessibleName(), QString::fromLatin1(name)) << field->objectName().toStdString();
        // The part that takes the focus reads the same name.
        for (const QLineEdit* part : field->findChildren<QLineEdit*>())
            EXPECT_EQ(part->accessibleName(), QString::fromLatin1(name)) << field->objectName().toStdString();
    }
    // Each caption label is the buddy of its field, so the label's shortcut moves the focus to
    // that field.
    EXPECT_EQ(labelNamed(*w, "Label5")->buddy(), w->dateEdit());
    EXPECT_EQ(labelNamed(*w, "Label4")->buddy(), w->payeeBox());
    EXPECT_EQ(labelNamed(*w, "Label6")->buddy(), w->amountEdit());
    EXPECT_EQ(labelNamed(*w, "Label10")->buddy(), w->memoEdit());
    EXPECT_EQ(labelNamed(*w, "Label11")->buddy(), w->categoryBox());
    EXPECT_EQ(labelNamed(*w, "Label12")->buddy(), w->noteEdit());
}

// Labels that show the check's data are read as what they show, markup-like
// text and "&" included, and a description says what they are.
struct DataLabelCase {
    const char* name;
    // 0 shows the new-check layout, and 1 the edit layout of the row added in the test.
    int mode;
    const char* label;
    const char* shown;
    const char* description;
};

class CheckEntryDataLabel : public CheckEntryWindow, public ::testing::WithParamInterface<DataLabelCase> {};

TEST_P(CheckEntryDataLabel, IsReadAsTheTextItShows)
{
    const DataLabelCase& c = GetParam();
    // Markup and an ampersand are written into the account's T100 columns that the owner, bank and
    // transit labels show.
    a.exec(QStringLiteral("update T100 set Company1='<b>Lee</b> & Sons', BankName='<i>Harbor</i> Bank', "
                          "TransitCode='52-7213/2112'"));
    const qint64 id = a.addCheck(101, QStringLiteral("Acme"), 12.5);
    auto w = open(c.mode, id);
    auto* label = w->findChild<QLabel*>(QLatin1String(c.label));
    ASSERT_NE(label, nullptr);
    // The text appears as stored, tags and "&" included, and not as rendered markup.
    EXPECT_EQ(label->text(), QString::fromUtf8(c.shown));
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label);
    ASSERT_NE(read, nullptr);
    // Assistive tools get static text whose name is the label's text and whose description says
    // what the label is.
    EXPECT_EQ(read->role(), QAccessible::StaticText);
    EXPECT_EQ(read->text(QAccessible::Name), label->text());
    EXPECT_EQ(read->text(QAccessible::Description), QLatin1String(c.description));
}

// Each label that shows account or check data, in the layout that shows it.
INSTANTIATE_TEST_SUITE_P(
    Labels, CheckEntryDataLabel,
    ::testing::Values(
        DataLabelCase{"Owner", 0, "lblCompInfo", "<b>Lee</b> & Sons\n100 Somewhere Rd.\nNowhere, CA 90000\n(111) 111-1111",
                      "Owner"},
        DataLabelCase{"Bank", 0, "lblBankInfo", "<i>Harbor</i> Bank\n123 Bank Road\nNowhere,KY,40000\n", "Bank"},
        DataLabelCase{"Number", 0, "lblNoText", "101", "Check number"},
        DataLabelCase{"TransitCode", 0, "lblTransitCode", "52-7213/2112", "Transit code"},
        DataLabelCase{"MicrLine", 0, "EdtMICR", "A123456789A C0123456789C 0101", "MICR line"},
        DataLabelCase{"EditedMicrLine", 1, "EdtMICR", "C000000101C A123456789AC0123456789C", "MICR line"},
        DataLabelCase{"Words", 1, "lblUpperAmount", "Twelve  and 50 /100", "Amount in words"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(CheckEntryWindow, OpensCentredOnTheDesktopWhereverItsOwnerIs)
{
    QWidget owner;
    // A small owner in the screen's corner. The dialog must centre on the available desktop, not
    // on the owner.
    owner.setGeometry(0, 0, 200, 150);
    owner.show();
    CheckEntryDialog w(a.session, &owner);
    w.show();
    const QRect desktop = w.screen()->availableGeometry();
    // One pixel of slack allows for the halving of odd sizes.
    EXPECT_LE((w.frameGeometry().center() - desktop.center()).manhattanLength(), 1)
        << w.frameGeometry().x() << "," << w.frameGeometry().y();
}

TEST_F(CheckEntryWindow, ACurrentNumberNoCheckCanCarryStopsTheSaveWithAClearMessage)
{
    // The largest 64-bit value, which the message below shows is above the range a check number
    // may take.
    a.exec(QStringLiteral("update T100 set CurrentCheckNo=9223372036854775807"));
    auto w = open(0);
    w->payeeBox()->setEditText(QStringLiteral("Acme"));
    w->saveButton()->click();
    ASSERT_EQ(test::scripted().errors.size(), 1);
    // The error quotes the stored number and the accepted range, from 0 to 999999999999999999.
    EXPECT_TRUE(test::scripted().errors[0].startsWith(
        "The current check number \"9223372036854775807\" is not a whole number from 0 to 999999999999999999"))
        << test::scripted().errors[0].toStdString();
    EXPECT_TRUE(test::scripted().messages.isEmpty());
    EXPECT_EQ(checkCount(), 0);
    // The counter is left as it was.
    EXPECT_EQ(currentCheckNo(), 9223372036854775807LL);
}

// A write that fails (here a full disk) saves nothing and leaves Save
// enabled: what was typed is not lost, and Save tries again.
TEST_F(CheckEntryWindow, AFailedWriteLeavesSaveEnabledAndASecondSaveStoresTheCheck)
{
    for (int mode : {0, 1, 2}) {
        test::scripted().reset();
        // Edit and duplicate both need a source row.
        const qint64 id = mode != 0 ? a.addCheck(5, QStringLiteral("Acme"), 1) : 0;
        const int before = checkCount();
        auto w = open(mode, id);
        w->payeeBox()->setEditText(QStringLiteral("Typed payee"));
        {
            // The faulty file layer lives only inside this block, around the first click; the
            // second click runs after it is gone.
            test::FailingVfs full(test::FailingVfs::Fault::DiskFull, 1);
            w->saveButton()->click();
        }
        ASSERT_EQ(test::scripted().errors.size(), 1) << mode;
        // The error names the SQLite result code for a full disk.
        EXPECT_TRUE(test::scripted().errors[0].contains(QStringLiteral("SQLITE_FULL"))) << mode;
        EXPECT_TRUE(test::scripted().messages.isEmpty()) << mode;
        EXPECT_EQ(checkCount(), before) << mode;
        // No row carries the typed payee, so in edit mode the source row still holds Acme.
        EXPECT_EQ(a.scalar(QStringLiteral("select count(*) from T104 where Payee='Typed payee'")).toInt(), 0);
        EXPECT_TRUE(w->saveButton()->isEnabled()) << mode;

        // The same dialog saves on a second click, using what was typed before.
        w->saveButton()->click();
        EXPECT_EQ(test::scripted().messages, QStringList{kSaved}) << mode;
        EXPECT_EQ(a.scalar(QStringLiteral("select count(*) from T104 where Payee='Typed payee'")).toInt(), 1) << mode;
        // Cleared so that the next mode starts from an empty table.
        a.exec(QStringLiteral("delete from T104"));
    }
}
