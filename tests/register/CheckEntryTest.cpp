/*
 * Drives the check entry window TNewMiscFrm in the three modes these tests use: add (EditMode 0),
 * edit (1) and duplicate (2). It checks what the window shows and the T104 rows and CurrentCheckNo
 * a save writes. A fixed clock pins today's date and the AddDate stamp, and the scripted prompts
 * record each message instead of showing it, so a test reads test::scripted() after clicking Save.
 * The fixture seeds the cached check, routing and account numbers on a.dm, which the window reads
 * for its number label and MICR line. AmountKeyFilter is tested alone and through typed keys.
 */
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/DateEdit.h"
#include "register/CheckEntry.h"
#include "register/NewMiscFrm.h"
#include "store/DigitToEn.h"
#include "support/AccountFixture.h"
#include "support/ScriptedPrompts.h"

using namespace penvora;
using penvora::test::AccountFixture;

namespace {

// With now() pinned, dates shown and stored compare as exact strings: 03/07/2014 on screen,
// 20140307 and 2014-03-07 09:30:15 in the row.
class FixedClock : public Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2014, 3, 7), QTime(9, 30, 15)); }
};

// Every successful save in these tests shows this same message.
const QString kSaved = QStringLiteral("The database is saved!");

class CheckEntryWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::scripted().reset();
        // clock_ is a member destroyed with the fixture, so TearDown must clear the clock again
        // before that happens.
        setClock(&clock_);
        // What the main window caches when it loads the account.
        a.dm.CurCheckNo = QStringLiteral("101");
        // The routing and account numbers here reappear in both MICR line formats checked below.
        a.dm.CurRouteNo = QStringLiteral("123456789");
        a.dm.CurAccountNo = QStringLiteral("C0123456789C");
    }
    void TearDown() override { setClock(nullptr); }

    // The window is shown before it is returned because the tests check isVisible() and move focus
    // between its fields.
    std::unique_ptr<TNewMiscFrm> open(int mode, qint64 checkId = 0)
    {
        auto w = std::make_unique<TNewMiscFrm>(a.dm);
        w->EditMode = mode;
        w->EditRowID = checkId;
        w->show();
        return w;
    }

    // The columns the entry window writes, with their stored types.
    QVariantList check(qint64 id) const
    {
        // The typeof() columns pin the SQLite storage class of each value written, so an amount
        // stored as text or a number stored as real fails the comparison.
        const auto r = a.rows(QStringLiteral(
            "select CheckID, typeof(CheckNo), CheckNo, Payee, typeof(CheckDate), CheckDate, typeof(Amount), Amount, "
            "Memo, Note1, AddDate, typeof(ExField2), ExField2, typeof(checked), checked from T104 where CheckID=%1")
                                  .arg(id));
        // An empty list means no row has that CheckID, which lets a test assert that nothing was
        // written.
        return r.isEmpty() ? QVariantList() : r[0];
    }
    qint64 currentCheckNo() const { return a.scalar(QStringLiteral("select CurrentCheckNo from T100")).toLongLong(); }
    int checkCount() const { return a.scalar(QStringLiteral("select count(*) from T104")).toInt(); }

    FixedClock clock_;
    AccountFixture a;
};

} // namespace

TEST_F(CheckEntryWindow, NewCheckShowsTheAccountAndStoresTheCheckWithItsTypes)
{
    QFile::copy(QStringLiteral(PENVORA_RESOURCES "/signature.gif"), a.folder.file(QStringLiteral("signature.gif")));
    auto w = open(0);
    EXPECT_EQ(w->windowTitle(), "Add New Check");
    EXPECT_EQ(w->size(), QSize(705, 424));
    EXPECT_EQ(w->lblNoText->text(), "101");
    // For a new check the MICR line is routing, then account, then the number padded to four
    // digits: 101 becomes 0101.
    EXPECT_EQ(w->EdtMICR->text(), "A123456789A C0123456789C 0101");
    EXPECT_EQ(w->EdtMICR->font().family(), "MICRCHECK");
    EXPECT_EQ(w->lblTransitCode->text(), "67-76890");
    EXPECT_EQ(w->lblBankInfo->text(), "My bank\n123 Bank Road\nNowhere,KY,40000\n");
    EXPECT_EQ(w->lblCompInfo->text(), "John Smith\n100 Somewhere Rd.\nNowhere, CA 90000\n(111) 111-1111");
    EXPECT_FALSE(w->imgSignare->pixmap().isNull());
    EXPECT_EQ(w->DateEdit1->text(), "03/07/2014");
    EXPECT_EQ(w->EdtAmount->text(), "0.00");
    // A zero amount spells only the cents, with a leading space.
    EXPECT_EQ(w->lblUpperAmount->text(), " 00/100");
    EXPECT_EQ(w->CmbPay->currentText(), "");
    EXPECT_EQ(w->cmbGategory->currentText(), "Unspecified");

    // Saved while the focus is still in the amount: the text as typed.
    w->CmbPay->setEditText(QStringLiteral("O'Neil"));
    w->EdtAmount->setText(QStringLiteral("12.5"));
    w->EdtMemo->setText(QStringLiteral("Rent 'March'"));
    // Quote marks and a statement-like note must come back from the row exactly as typed.
    w->EdtNote1->setText(QStringLiteral("paid; drop table T104"));
    w->BtnSave->click();

    EXPECT_EQ(test::scripted().shown, QStringList{"message: " + kSaved});
    // After a new check is saved, the window closes and reports Rejected, while duplicate and edit
    // stay open with Save disabled.
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_FALSE(w->isVisible());
    // CheckNo is stored as an integer and the date as text yyyymmdd. The amount is stored as a
    // real, and ExField2 and checked as the text '0'.
    EXPECT_EQ(check(1), (QVariantList{1, "integer", 101, "O'Neil", "text", "20140307", "real", 12.5, "Rent 'March'",
                                      "paid; drop table T104", "2014-03-07 09:30:15", "text", "0", "text", "0"}));
    // Both the T100 counter and the cached CurCheckNo move on, from 101 to 102.
    EXPECT_EQ(currentCheckNo(), 102);
    EXPECT_EQ(a.dm.CurCheckNo, "102");

    // Later serials are the highest plus one, numbers keep counting.
    a.exec(QStringLiteral("update T104 set CheckID=41"));
    auto second = open(0);
    second->CmbPay->setEditText(QStringLiteral("Bob"));
    second->BtnSave->click();
    // The new CheckID is the highest, 41, plus one, which makes 42. CheckNo follows the counter
    // instead, so it is 102 whatever the serial is.
    EXPECT_EQ(check(42).mid(0, 4), (QVariantList{42, "integer", 102, "Bob"}));
    EXPECT_EQ(currentCheckNo(), 103);
}

TEST_F(CheckEntryWindow, DuplicateTakesTheNextNumberAndTodayAndLeavesTheOriginal)
{
    a.exec(QStringLiteral("insert into T111 (ID, Field1) values(1, 'Food'), (2, 'Rent')"));
    const qint64 id = a.addCheck(77, QStringLiteral("Acme"), 250.4, QStringLiteral("20131225"), QStringLiteral("Dec"));
    a.exec(QStringLiteral("update T104 set Note1='n', ExField2='2', checked='1'"));
    a.exec(QStringLiteral("update T100 set CurrentCheckNo=150"));
    // The counter and the cache are set together to 150, so the duplicate takes 150 and not the
    // original's number, 77.
    a.dm.CurCheckNo = QStringLiteral("150");
    const QVariantList original = check(id);

    auto w = open(2, id);
    EXPECT_EQ(w->lblNoText->text(), "150");
    // Duplicate and edit use the other MICR format: the number padded to nine digits comes first,
    // then routing and account, with no space between those two.
    EXPECT_EQ(w->EdtMICR->text(), "C000000150C A123456789AC0123456789C");
    EXPECT_EQ(w->DateEdit1->text(), "03/07/2014");
    EXPECT_EQ(w->EdtAmount->text(), "250.40");
    // The words keep double spaces between groups, and the cents come as '40 /100'.
    EXPECT_EQ(w->lblUpperAmount->text(), "Two Hundred  Fifty  and 40 /100");
    EXPECT_EQ(w->cmbGategory->currentText(), "Rent");
    w->BtnSave->click();

    EXPECT_EQ(test::scripted().messages, QStringList{kSaved});
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->BtnSave->isEnabled());
    // The original row must be unchanged. The copy goes to id+1 with today's date and number 150,
    // and it keeps payee, amount, memo, note and ExField2, but checked goes back to '0'.
    EXPECT_EQ(check(id), original);
    EXPECT_EQ(check(id + 1), (QVariantList{id + 1, "integer", 150, "Acme", "text", "20140307", "real", 250.4, "Dec",
                                           "n", "2014-03-07 09:30:15", "text", "2", "text", "0"}));
    // A duplicate takes a number like a new check does, so the counter goes from 150 to 151.
    EXPECT_EQ(currentCheckNo(), 151);
}

TEST_F(CheckEntryWindow, EditRewritesOnlyItsOwnRowAndKeepsItsSerial)
{
    a.exec(QStringLiteral("insert into T111 (ID, Field1) values(1, 'Food')"));
    const qint64 other = a.addCheck(101, QStringLiteral("Twin"), 5, QStringLiteral("20140102"));
    // Two rows share CheckNo 101, so the save must find its row by CheckID. Rewriting every row
    // with that number would change the twin too.
    const qint64 id = a.addCheck(101, QStringLiteral("Acme"), 250.4, QStringLiteral("2014-01-15"), QStringLiteral("m"));
    a.exec(QStringLiteral("update T104 set checked='1'"));
    const QVariantList twin = check(other);

    auto w = open(1, id);
    EXPECT_EQ(w->lblNoText->text(), "101");
    EXPECT_EQ(w->EdtMICR->text(), "C000000101C A123456789AC0123456789C");
    // The date is stored with dashes but shown as mm/dd/yyyy, and the save rewrites it without
    // dashes as 20140115.
    EXPECT_EQ(w->DateEdit1->text(), "01/15/2014");
    EXPECT_EQ(w->CmbPay->currentText(), "Acme");
    w->CmbPay->setEditText(QStringLiteral("Acme 'West'"));
    w->EdtAmount->setText(QStringLiteral("99.1"));
    w->cmbGategory->setCurrentIndex(1);
    w->BtnSave->click();

    EXPECT_EQ(test::scripted().messages, QStringList{kSaved});
    EXPECT_FALSE(w->BtnSave->isEnabled());
    // Even on edit, AddDate takes the clock's time and checked goes back to '0'.
    EXPECT_EQ(check(id), (QVariantList{id, "integer", 101, "Acme 'West'", "text", "20140115", "real", 99.1, "m", "",
                                       "2014-03-07 09:30:15", "text", "1", "text", "0"}));
    EXPECT_EQ(check(other), twin);
    EXPECT_EQ(checkCount(), 2);
    // Editing takes no number, so the counter stays at 101.
    EXPECT_EQ(currentCheckNo(), 101);
}

TEST_F(CheckEntryWindow, EditOfACheckThatNoLongerExistsSaysSoAndWritesNothing)
{
    struct Case {
        const char* name;
        bool goneBeforeOpening;
    };
    // The row is deleted either before the window loads it or after. Both must end in the same
    // message, and a count of 1 shows that no new row was inserted in its place.
    for (const Case& c : {Case{"gone before opening", true}, Case{"gone while open", false}}) {
        SCOPED_TRACE(c.name);
        test::scripted().reset();
        a.exec(QStringLiteral("delete from T104"));
        const qint64 keep = a.addCheck(101, QStringLiteral("Keep"), 1);
        const qint64 id = a.addCheck(102, QStringLiteral("Gone"), 2);
        if (c.goneBeforeOpening)
            a.exec(QStringLiteral("delete from T104 where CheckID=%1").arg(id));
        auto w = open(1, id);
        if (!c.goneBeforeOpening)
            a.exec(QStringLiteral("delete from T104 where CheckID=%1").arg(id));
        const QVariantList kept = check(keep);
        w->CmbPay->setEditText(QStringLiteral("Someone"));
        w->BtnSave->click();

        EXPECT_EQ(test::scripted().messages, QStringList{"This check no longer exists, so nothing was saved."});
        EXPECT_EQ(checkCount(), 1);
        EXPECT_EQ(check(keep), kept);
        EXPECT_EQ(currentCheckNo(), 101);
    }
}

TEST(AmountKeyFilter, AcceptsDigitsOnePointBackspaceAndEnterAndStartsOverPastTheLimit)
{
    struct Case {
        const char* text;
        char16_t key;
        bool accept;
        const char* textBefore;
    };
    // Once the text holds eight integer digits, it is replaced by '0.00' before the key is judged.
    // That is why '9' is accepted but a point is refused: '0.00' already has one. Seven integer
    // digits, even with cents as in 9999999.99, are kept.
    const Case cases[] = {
        {"12", u'5', true, "12"},        {"12", u'a', false, "12"},       {"12", u'-', false, "12"},
        {"12", u',', false, "12"},       {"12", u' ', false, "12"},       {"12", u'.', true, "12"},
        {"1.2", u'.', false, "1.2"},     {"12", 8, true, "12"},           {"12", 13, true, "12"},
        {"", u'.', true, ""},            {".", u'5', true, "."},          {"", u'0', true, ""},
        {"1234567", u'8', true, "1234567"},
        {"9999999.99", u'1', true, "9999999.99"},
        {"12345678", u'9', true, "0.00"},
        {"12345678", u'x', false, "0.00"},
        {"12345678", 8, true, "0.00"},
        // The point is judged on the text it would land in.
        {"12345678", u'.', false, "0.00"},
    };
    for (const Case& c : cases) {
        // r.text is the text the key is judged against, not the text after the key.
        const AmountKey r = AmountKeyFilter(QString::fromLatin1(c.text), QChar(c.key));
        EXPECT_EQ(r.accept, c.accept) << c.text << " + " << int(c.key);
        EXPECT_EQ(r.text, QString::fromLatin1(c.textBefore)) << c.text << " + " << int(c.key);
    }
}

TEST_F(CheckEntryWindow, TypingIntoTheAmountFieldKeepsOnlyWhatAnAmountCanHold)
{
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Typed key by key: in '123456789', the ninth key meets eight digits, so the field starts over
    // at '0.00' and the accepted '9' is appended, giving '0.009'. A refused 'x' leaves just
    // '0.00'.
    const Case cases[] = {
        {"12ab.5", "12.5"},   {"1.2.3", "1.23"},         {"-4,000", "4000"},
        {"1234567", "1234567"}, {"12345678", "12345678"}, {"12345678x", "0.00"},
        {"123456789", "0.009"},
    };
    auto w = open(0);
    for (const Case& c : cases) {
        w->EdtAmount->clear();
        QTest::keyClicks(w->EdtAmount, QString::fromLatin1(c.typed));
        EXPECT_EQ(w->EdtAmount->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
    w->EdtAmount->setText(QStringLiteral("12345678"));
    // Backspace on eight digits first resets the field to '0.00' and then deletes its last
    // character, which leaves '0.0'.
    QTest::keyClick(w->EdtAmount, Qt::Key_Backspace);
    EXPECT_EQ(w->EdtAmount->text(), "0.0");
}

TEST_F(CheckEntryWindow, TheWordsFollowTheAmountWhenTheFieldIsLeft)
{
    struct Case {
        const char* typed;
        const char* amount;
        const char* words;
    };
    // Leaving the field pads the amount to two decimals, so '' and '.' both become 0.00. Nonzero
    // cents read '50 /100' while zero cents read '00/100', and an amount below one dollar has no
    // words before the cents.
    const Case cases[] = {
        {"1234.5", "1234.50", "One Thousand Two Hundred  Thirty-Four  and 50 /100"},
        {"7", "7.00", "Seven  and 00/100"},
        {".25", "0.25", "25 /100"},
        {"", "0.00", " 00/100"},
        {".", "0.00", " 00/100"},
    };
    auto w = open(0);
    w->activateWindow();
    // Focus-out only follows a focus change inside an active window, so the loop waits for
    // activation before moving focus to the memo.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    for (const Case& c : cases) {
        w->EdtAmount->setFocus();
        w->EdtAmount->clear();
        QTest::keyClicks(w->EdtAmount, QString::fromLatin1(c.typed));
        w->EdtMemo->setFocus();
        EXPECT_EQ(w->EdtAmount->text(), QString::fromLatin1(c.amount)) << c.typed;
        EXPECT_EQ(w->lblUpperAmount->text(), QString::fromLatin1(c.words)) << c.typed;
    }
    EXPECT_TRUE(test::scripted().shown.isEmpty());
}

TEST_F(CheckEntryWindow, BlankPayeeWritesNothingAndSaveStaysEnabled)
{
    // A payee of spaces only is refused like an empty one. Save stays enabled, and no number is
    // taken.
    for (const char* payee : {"", "   "}) {
        test::scripted().reset();
        auto w = open(0);
        w->CmbPay->setEditText(QString::fromLatin1(payee));
        w->EdtAmount->setText(QStringLiteral("10"));
        w->BtnSave->click();
        EXPECT_EQ(test::scripted().shown, QStringList{"message: Pay is blank!"});
        EXPECT_TRUE(w->BtnSave->isEnabled());
        EXPECT_TRUE(w->isVisible());
    }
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
    // Save reads the field text as it stands, so it sees text the key filter would stop: nine
    // integer digits, three decimals, a minus or letters. All of these are refused before the
    // counter moves. A trailing point, as in '12.', still stores 12.
    const Case cases[] = {
        {"", true, 0.0},          {".", true, 0.0},           {"12.", true, 12.0},
        {"99999999.99", true, 99999999.99},
        {"100000000", false, 0},  {"99999999.999", false, 0}, {"123456789.00", false, 0},
        {"-5", false, 0},         {"12abc", false, 0},
    };
    qint64 nextNo = 101;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        test::scripted().reset();
        const int before = checkCount();
        auto w = open(0);
        w->CmbPay->setEditText(QStringLiteral("Payee"));
        w->EdtAmount->setText(QString::fromLatin1(c.amount));   // pasted, or typed and not yet left
        w->BtnSave->click();
        if (c.saved) {
            EXPECT_EQ(test::scripted().messages, QStringList{kSaved});
            // Here CheckIDs run 1, 2, 3 in order, so the new row's id is the count before the save
            // plus one.
            const QVariantList row = check(before + 1);
            ASSERT_FALSE(row.isEmpty());
            EXPECT_EQ(row[6].toString(), "real");
            EXPECT_DOUBLE_EQ(row[7].toDouble(), c.stored);
            ++nextNo;
        } else {
            EXPECT_EQ(test::scripted().messages, QStringList{"The amount must be a number from 0.00 to 99999999.99."});
            EXPECT_EQ(checkCount(), before);
            EXPECT_TRUE(w->BtnSave->isEnabled());
        }
        // nextNo goes up only on saved cases, so a refused amount must leave the counter where it
        // was.
        EXPECT_EQ(currentCheckNo(), nextNo);
    }
}

TEST_F(CheckEntryWindow, NoCheckNumberToTakeStopsTheSaveWithItsError)
{
    // With no T100 row there is no check number to take. Both add and duplicate must then report
    // one error, show no saved message and write no row.
    a.exec(QStringLiteral("delete from T100"));
    for (int mode : {0, 2}) {
        test::scripted().reset();
        const qint64 id = mode == 2 ? a.addCheck(5, QStringLiteral("Acme"), 1) : 0;
        const int before = checkCount();
        auto w = open(mode, id);
        w->CmbPay->setEditText(QStringLiteral("Acme"));
        w->BtnSave->click();
        EXPECT_EQ(test::scripted().errors.size(), 1) << mode;
        EXPECT_TRUE(test::scripted().messages.isEmpty()) << mode;
        EXPECT_EQ(checkCount(), before) << mode;
    }
}

TEST_F(CheckEntryWindow, PayeeListHoldsEachEarlierPayeeOnceBehindOneEmptyEntry)
{
    a.addCheck(1, QStringLiteral("Acme"), 1);
    a.addCheck(2, QStringLiteral("O'Neil"), 1);
    a.addCheck(3, QStringLiteral("Acme"), 1);
    auto w = open(0);
    QStringList items;
    for (int i = 0; i < w->CmbPay->count(); ++i)
        items << w->CmbPay->itemText(i);
    // Acme is in two rows but listed once. The leading empty entry is what the new check starts
    // with.
    EXPECT_EQ(items, (QStringList{"", "Acme", "O'Neil"}));
    EXPECT_EQ(w->CmbPay->currentText(), "");
}

TEST_F(CheckEntryWindow, TheDateIsPickedFromTheCalendarOnlyAndSaved)
{
    auto w = open(0);
    DateEdit* d = w->DateEdit1;
    QTest::keyClicks(d, QStringLiteral("12/31/2013"));
    // Typed keys are ignored, so the date stays on the clock's today.
    EXPECT_EQ(d->text(), "03/07/2014");

    d->showCalendar();
    ASSERT_TRUE(d->calendarVisible());
    d->calendar()->setSelectedDate(QDate(2014, 2, 1));
    // Cancel discards the calendar's selection and keeps the earlier date. OK applies it, and the
    // save stores it as 20140201.
    d->cancelButton()->click();
    EXPECT_FALSE(d->calendarVisible());
    EXPECT_EQ(d->date(), QDate(2014, 3, 7));

    d->showCalendar();
    d->calendar()->setSelectedDate(QDate(2014, 2, 1));
    d->okButton()->click();
    EXPECT_EQ(d->text(), "02/01/2014");

    w->CmbPay->setEditText(QStringLiteral("Acme"));
    w->BtnSave->click();
    EXPECT_EQ(check(1)[5].toString(), "20140201");
}

TEST_F(CheckEntryWindow, TheQuestionMarkExplainsWhereTheCheckNumberIsSet)
{
    auto w = open(0);
    // The click goes to Image1, the question mark, and its only effect checked here is this one
    // message.
    QTest::mouseClick(w->Image1, Qt::LeftButton);
    EXPECT_EQ(test::scripted().messages,
              QStringList{"If you want to reset check number, please go to top menu'settings -> check setup -> "
                          "current check No'."});
}
