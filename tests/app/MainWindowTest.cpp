/*
 * Drives the main window end to end on a fixture account: caption, check picture layout, register
 * listing and sorting, ticking, the action buttons, the date filter, accessibility, and how bad
 * stored data is reported. Each test seeds data through AccountFixture helpers or raw SQL on
 * tables T100, T104 and T200, then calls open(), which constructs the window on the fixture's
 * session and reloads the account so the load sees the data. Results are read through MainWindow
 * accessors, the register model, and the CheckPicture labels and controls by layout item number.
 * Prompts, confirmations and opened URLs go through the scripted prompts, reset per test, whose
 * recorded lists are compared exactly.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QComboBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdlib>

#include "check/FaceFit.h"
#include "checkview/CheckPicture.h"
#include "platform/Report.h"
#include "platform/Units.h"
#include "print/CheckPrinting.h"
#include "print/PrintTestSupport.h"
#include "store/LayoutRows.h"
#include "app/MainWindow.h"
#include "register/RegisterModel.h"
#include "widgets/DateEdit.h"
#include "entry/CheckEntryDialog.h"
#include "support/ModalDriver.h"
#include "support/AccountFixture.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompts.h"

using namespace penvora;
using namespace penvora::test;

namespace {

// Fixture for most tests below; the derived fixtures add seeded rows in SetUp or a test parameter.
class MainWindowTest : public ::testing::Test {
protected:
    // The clock is declared before the account, so it is fixed before the fixture builds anything;
    // the reset makes each test's recorded messages start empty.
    MainWindowTest() : clock(QDateTime(QDate(2014, 3, 20), QTime(9, 30))) { scripted().reset(); }

    // Opens the window on the account as start-up does.
    MainWindow& open()
    {
        mainWindow = std::make_unique<MainWindow>(account.session);
        mainWindow->reloadAccount();
        return *mainWindow;
    }

    // Linear search for the register row holding a check id; -1 when no listed row holds it, for
    // example when the filter date hides the check.
    int rowOf(qint64 checkId) const
    {
        for (int r = 0; r < mainWindow->model()->rowCount(); ++r)
            if (mainWindow->model()->checkId(r) == checkId)
                return r;
        return -1;
    }

    // Clicks the Select cell, the same path a user's click takes; a second tick on the same check
    // unticks it.
    void tick(qint64 checkId) { mainWindow->clickRegisterCell(mainWindow->model()->index(rowOf(checkId), RegisterModel::Select)); }

    // Shown text of the picture label for one layout item number.
    QString text(int item) const { return mainWindow->checkPicture()->label(item)->text(); }

    // A click on one of the check action buttons, found by its object name.
    void press(const char* button) { mainWindow->findChild<QPushButton*>(QString::fromLatin1(button))->click(); }

    FixedClock clock;
    AccountFixture account;
    std::unique_ptr<MainWindow> mainWindow;
};

} // namespace

TEST_F(MainWindowTest, CaptionNamesTheAccountAndTheFolder)
{
    open();
    // The caption joins the account name and the fixture's folder path.
    EXPECT_EQ(mainWindow->windowTitle(),
              QStringLiteral("Penvora, Current account:Default, Database Directory:") + account.folder.path());
}

TEST_F(MainWindowTest, DefaultLayoutPlacesTheItemsAt110PixelsPerInch)
{
    open();
    CheckPicture* pic = mainWindow->checkPicture();
    // Positions below are screen pixels at this density, each pinning one item of the default
    // layout.
    EXPECT_EQ(mainWindow->pixelsPerInch(), 110);
    EXPECT_EQ(pic->control(1)->pos(), QPoint(539, 107));
    EXPECT_EQ(pic->control(3)->y(), 153);
    EXPECT_EQ(pic->control(2)->geometry(), QRect(26, 143, 487, 1));
    EXPECT_EQ(pic->control(37)->pos(), QPoint(50, 252));
    // The MICR line has its own font family and size.
    EXPECT_EQ(pic->label(37)->font().family(), QStringLiteral("MICRCHECK"));
    EXPECT_EQ(pic->label(37)->font().pointSize(), 11);
    EXPECT_EQ(pic->control(11)->geometry(), QRect(220, 16, 66, 66));
    // Custom texts are hidden but carry their text.
    EXPECT_TRUE(pic->control(23)->isHidden());
    EXPECT_EQ(text(23), QStringLiteral("CHANGE TO YOUR TEXT"));
    EXPECT_FALSE(pic->control(6)->isHidden());
}

// With no checks, the picture shows sample data: the next check number from the settings and the
// fixed clock's date.
TEST_F(MainWindowTest, AnEmptyRegisterShowsTheSampleCheckWithTheNextNumber)
{
    open();
    EXPECT_EQ(mainWindow->model()->rowCount(), 0);
    // The MICR line ends with "0" followed by the check number: 101 gives "0101".
    EXPECT_EQ(text(37), QStringLiteral("A123456789A C0123456789C 0101"));
    EXPECT_EQ(text(1), QStringLiteral("**100.00"));
    EXPECT_EQ(text(5), QStringLiteral("101"));
    EXPECT_EQ(text(19), QStringLiteral("testUser"));
    EXPECT_EQ(text(8), QStringLiteral("03/20/2014"));
    // The bank text keeps its CRLF line breaks, the trailing one included.
    EXPECT_EQ(text(3), QStringLiteral("My bank\r\n123 Bank Road\r\nNowhere,KY,40000\r\n"));
}

TEST_F(MainWindowTest, ListsChecksFromTheFilterDateNewestSerialFirst)
{
    // Dated before the filter date, so it is left out until the filter moves back.
    account.addCheck(1001, QStringLiteral("Old"), 1, QStringLiteral("20140101"));
    const qint64 a = account.addCheck(1002, QStringLiteral("Gas"), 1234.5, QStringLiteral("20140307"));
    const qint64 b = account.addCheck(1003, QStringLiteral("Rent"), 700, QStringLiteral("20140221"));
    open();
    ASSERT_EQ(mainWindow->model()->rowCount(), 2);   // filter: 02/20/2014
    // b, added last, is listed first although its date is older: the order goes by serial, newest
    // first, not by date.
    EXPECT_EQ(mainWindow->model()->checkId(0), b);
    EXPECT_EQ(mainWindow->model()->checkId(1), a);
    // The picture shows the first row.
    EXPECT_EQ(text(19), QStringLiteral("Rent"));
    // Clicking any cell of a row, not only Select, makes that row the one the picture shows.
    mainWindow->clickRegisterCell(mainWindow->model()->index(1, RegisterModel::Payee));
    EXPECT_EQ(text(1), QStringLiteral("**1234.50"));
    // The words keep the doubled spaces they come out with; the test pins them exactly.
    EXPECT_EQ(text(22), QStringLiteral("One Thousand Two Hundred  Thirty-Four  and 50 /100"));
    EXPECT_EQ(text(8), QStringLiteral("03/07/2014"));
    // Check number 1002 gives the MICR ending "01002".
    EXPECT_EQ(text(37), QStringLiteral("A123456789A C0123456789C 01002"));
    // The register shows the stored yyyymmdd date as MM/dd/yyyy.
    EXPECT_EQ(mainWindow->model()->data(mainWindow->model()->index(1, RegisterModel::CheckDate), Qt::DisplayRole).toString(),
              QStringLiteral("03/07/2014"));

    // Setting the filter date requeries at once, so the older check now appears.
    mainWindow->checkAfterDate()->setDate(QDate(2013, 12, 31));
    EXPECT_EQ(mainWindow->model()->rowCount(), 3);
}

TEST_F(MainWindowTest, TitleClicksSortTheRegisterWithArrows)
{
    account.addCheck(1, QStringLiteral("Bob"), 1, QStringLiteral("20140307"));
    account.addCheck(2, QStringLiteral("Al"), 1, QStringLiteral("20140307"));
    account.addCheck(3, QStringLiteral("Cy"), 1, QStringLiteral("20140307"));
    open();
    // Reads the payee column from top to bottom as one comma-joined string.
    auto payees = [&] {
        QStringList p;
        for (int r = 0; r < mainWindow->model()->rowCount(); ++r)
            p << mainWindow->model()->data(mainWindow->model()->index(r, RegisterModel::Payee), Qt::DisplayRole).toString();
        return p.join(QLatin1Char(','));
    };
    // A column shows its sort arrow when its header has a non-null decoration.
    auto arrow = [&](int col) {
        return !mainWindow->model()->headerData(col, Qt::Horizontal, Qt::DecorationRole).isNull();
    };
    EXPECT_FALSE(arrow(RegisterModel::Payee));
    // The first sort on a column is ascending and shows its arrow; sorting the same column again
    // reverses it.
    mainWindow->sortByColumn(RegisterModel::Payee);
    EXPECT_EQ(payees(), QStringLiteral("Al,Bob,Cy"));
    EXPECT_TRUE(arrow(RegisterModel::Payee));
    mainWindow->sortByColumn(RegisterModel::Payee);
    EXPECT_EQ(payees(), QStringLiteral("Cy,Bob,Al"));
    // All three checks share one date, so check number decides: 1, 2, 3 give Bob, Al, Cy, and the
    // arrow moves from Payee to Check Num.
    mainWindow->sortByColumn(RegisterModel::CheckNum);
    EXPECT_EQ(payees(), QStringLiteral("Bob,Al,Cy"));
    EXPECT_FALSE(arrow(RegisterModel::Payee));
    EXPECT_TRUE(arrow(RegisterModel::CheckNum));
}

TEST_F(MainWindowTest, TickingSelectAllAndClearFollowTheRegister)
{
    const qint64 a = account.addCheck(1001, QStringLiteral("A"), 1);
    const qint64 b = account.addCheck(1002, QStringLiteral("B"), 1);
    const qint64 c = account.addCheck(1003, QStringLiteral("C"), 1);
    open();
    tick(a);
    tick(c);
    // The line lists check numbers in the order ticked: a before c gives 1001,1003.
    EXPECT_EQ(mainWindow->selectionLineText(), QStringLiteral("Current Selected Check:1001,1003"));
    // Column 0 reports the tick as a check state.
    EXPECT_EQ(mainWindow->model()->data(mainWindow->model()->index(rowOf(a), 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    tick(a);
    EXPECT_EQ(mainWindow->selectionLineText(), QStringLiteral("Current Selected Check:1003"));
    press("btnSelectAll");
    // After Select All the line reads 1003,1002,1001, the register's order.
    EXPECT_EQ(mainWindow->selectionLineText(), QStringLiteral("Current Selected Check:1003,1002,1001"));
    press("btnClear");
    // Clear empties the list but keeps the prefix.
    EXPECT_EQ(mainWindow->selectionLineText(), QStringLiteral("Current Selected Check:"));
    tick(b);
    mainWindow->requeryRegister();   // every requery unticks
    EXPECT_TRUE(mainWindow->selection().isEmpty());
}

TEST_F(MainWindowTest, DeleteRemovesOnlyTheTickedChecksEvenWhenNumbersAreShared)
{
    // All three checks share check number 500; only their serials differ.
    const qint64 a = account.addCheck(500, QStringLiteral("First"), 1);
    const qint64 b = account.addCheck(500, QStringLiteral("Second"), 1);
    const qint64 c = account.addCheck(500, QStringLiteral("Older"), 1, QStringLiteral("20130101"));
    open();
    press("btnDelete");
    // With nothing ticked, the first message asks for a selection.
    EXPECT_EQ(scripted().messages.value(0), QStringLiteral("Please Selected the Checks to DELETE."));

    tick(a);
    // confirmAnswers supplies the replies to the next confirmation prompts; false answers No.
    scripted().confirmAnswers = {false};
    press("btnDelete");
    // A No answer leaves all three rows in place.
    EXPECT_EQ(account.scalar(QStringLiteral("select count(*) from T104")).toInt(), 3);
    EXPECT_EQ(mainWindow->selection().count(), 1);   // No keeps the ticks

    scripted().confirmAnswers = {true};
    press("btnDelete");
    // shown records each prompt as kind, title and text.
    EXPECT_TRUE(scripted().shown.contains(
        QStringLiteral("confirm: Delete check | Are you sure to delete the selected check?")));
    // Only a is gone, although b and c carry the same number 500: deletion goes by the ticked row,
    // not by the number.
    EXPECT_EQ(account.scalar(QStringLiteral("select group_concat(CheckID) from T104")).toString(),
              QStringLiteral("%1,%2").arg(b).arg(c));
    // A completed delete empties the selection.
    EXPECT_TRUE(mainWindow->selection().isEmpty());
}

TEST_F(MainWindowTest, EditAndDuplicateWantExactlyOneTickedCheck)
{
    const qint64 a = account.addCheck(1, QStringLiteral("A"), 1);
    const qint64 b = account.addCheck(2, QStringLiteral("B"), 1);
    open();
    // Edit with nothing ticked and Duplicate with two ticked give the same message; both need
    // exactly one check.
    press("btnEdit");
    tick(a);
    tick(b);
    press("btnDuplicate");
    EXPECT_EQ(scripted().messages, (QStringList{QStringLiteral("Please Selected just ONE Check to edit."),
                                                QStringLiteral("Please Selected just ONE Check to edit.")}));
}

TEST_F(MainWindowTest, ACheckThatCannotBePicturedLeavesTheRestWorking)
{
    const qint64 good = account.addCheck(7, QStringLiteral("Good"), 12, QStringLiteral("20140310"));
    // The bad check gets a very large amount and an unparsable date string.
    const qint64 bad = account.addCheck(8, QStringLiteral("Bad"), 123456789.0, QStringLiteral("2014ab10"));
    // Then its date is overwritten with one whose day is out of range.
    account.exec(QStringLiteral("update T104 set CheckDate='20140399' where CheckID=%1").arg(bad));
    open();
    // The bad check is listed first; its picture leaves date and words empty.
    EXPECT_EQ(text(19), QStringLiteral("Bad"));
    EXPECT_EQ(text(8), QString());
    EXPECT_EQ(text(22), QString());
    // The MICR line is still built from check number 8.
    EXPECT_EQ(text(37), QStringLiteral("A123456789A C0123456789C 08"));
    // The load reports the check in exactly one message that quotes the stored date.
    ASSERT_EQ(scripted().messages.size(), 1);
    EXPECT_TRUE(scripted().messages[0].contains(QStringLiteral("20140399")));
    EXPECT_TRUE(scripted().messages[0].contains(QStringLiteral("Out of range")));
    // The window goes on: caption written, layout placed, ticks agree.
    EXPECT_TRUE(mainWindow->windowTitle().startsWith(QStringLiteral("Penvora, Current account:")));
    tick(bad);
    tick(good);
    // ids() keeps tick order: bad, then good.
    EXPECT_EQ(mainWindow->selection().ids(), (QList<qint64>{bad, good}));
    EXPECT_EQ(mainWindow->selectionLineText(), QStringLiteral("Current Selected Check:8,7"));
    // Ticking also makes the row current, so the picture moves to Good.
    EXPECT_EQ(text(19), QStringLiteral("Good"));
}

TEST_F(MainWindowTest, AMissingSettingsRowIsRefilledOnReload)
{
    // Removes the single settings row before the load.
    account.exec(QStringLiteral("delete from T100"));
    open();
    // Reload writes it back, so there is one row again.
    EXPECT_EQ(account.scalar(QStringLiteral("select count(*) from T100")).toInt(), 1);
    // The refilled row gives the next check number 101.
    EXPECT_EQ(account.session.currentCheckNo(), QStringLiteral("101"));
}

TEST_F(MainWindowTest, MicrFlagNWithADisplayedLayoutRowStillShowsTheLine)
{
    // The MICR flag says N, but item 37 still has its displayed layout row.
    account.exec(QStringLiteral("update T100 set nodisplaymicr='N'"));
    open();
    EXPECT_FALSE(mainWindow->checkPicture()->control(37)->isHidden());
}

TEST_F(MainWindowTest, APictureThatDoesNotDecodeIsLeftEmptyAndNamed)
{
    // The logo file holds plain text, so it cannot decode; the signature is a real image copied
    // from the test resources.
    account.folder.write(QStringLiteral("dog.gif"), "not a picture");
    QFile::copy(QStringLiteral(PENVORA_RESOURCES "/signature.gif"), account.folder.file(QStringLiteral("signature.gif")));
    open();
    // Item 11, the logo, stays without a pixmap while item 20, the signature, is drawn.
    EXPECT_TRUE(mainWindow->checkPicture()->label(11)->pixmap().isNull());
    EXPECT_FALSE(mainWindow->checkPicture()->label(20)->pixmap().isNull());
    ASSERT_EQ(scripted().messages.size(), 1);
    // The one message names the file that did not decode.
    EXPECT_TRUE(scripted().messages[0].contains(QStringLiteral("dog.gif")));
    // The rest of the picture still fills in, the MICR line included.
    EXPECT_EQ(text(37), QStringLiteral("A123456789A C0123456789C 0101"));
}

namespace {

// Checks that share a serial, have none, or a text one: only row identity
// tells them apart.
class MainWindowOddSerials : public MainWindowTest {
protected:
    // Inserts rows straight into T104 so that CheckID can repeat, be NULL or be text; all share
    // one date inside the filter.
    void SetUp() override
    {
        auto add = [&](const QVariant& serial, qint64 checkNo, const char* payee) {
            // Values are spliced into the SQL as text: NULL and a quoted literal go in as written,
            // the number through QVariant::toString.
            account.exec(QStringLiteral("insert into T104 (CheckID,CheckNo,Payee,CheckDate,Amount,checked) values(%1,%2,'%3','20140310',1,0)")
                             .arg(serial.toString(), QString::number(checkNo), QString::fromLatin1(payee)));
        };
        // First and Twin share serial 7 and differ only in check number and payee.
        add(7, 701, "First");
        add(7, 702, "Twin");
        add(QStringLiteral("NULL"), 703, "None");
        add(QStringLiteral("'x9'"), 704, "Text");
        // open runs after the inserts, so the first load lists all four rows.
        open();
    }

    // Rows are found by payee, since the serials cannot tell them apart.
    int rowOfPayee(const QString& payee) const
    {
        for (int r = 0; r < mainWindow->model()->rowCount(); ++r)
            if (mainWindow->model()->data(mainWindow->model()->index(r, RegisterModel::Payee), Qt::DisplayRole).toString() == payee)
                return r;
        return -1;
    }
    void tickPayee(const char* payee)
    {
        const int row = rowOfPayee(QString::fromLatin1(payee));
        ASSERT_GE(row, 0) << payee;
        mainWindow->clickRegisterCell(mainWindow->model()->index(row, RegisterModel::Select));
    }
    QString payees() const
    {
        // Reads payees in insertion order by rowid, so the result does not depend on the
        // register's sort.
        return account.scalar(QStringLiteral("select group_concat(Payee) from (select Payee from T104 order by rowid)")).toString();
    }
};

} // namespace

TEST_F(MainWindowOddSerials, TickingActsOnTheOneRowClicked)
{
    tickPayee("Twin");
    tickPayee("None");
    tickPayee("Text");
    EXPECT_EQ(mainWindow->selection().count(), 3);
    // The line shows check numbers in tick order, not serials.
    EXPECT_EQ(mainWindow->selectionLineText(), QStringLiteral("Current Selected Check:702,703,704"));
    tickPayee("None");   // unticks that row alone
    EXPECT_EQ(mainWindow->selectionLineText(), QStringLiteral("Current Selected Check:702,704"));
    // First shares Twin's serial yet stays unticked: a tick does not spread to other rows with the
    // same serial.
    EXPECT_EQ(mainWindow->model()->data(mainWindow->model()->index(rowOfPayee(QStringLiteral("First")), RegisterModel::Select),
                                 Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

TEST_F(MainWindowOddSerials, DeleteRemovesExactlyTheTickedRows)
{
    tickPayee("Twin");
    tickPayee("None");
    tickPayee("Text");
    scripted().confirmAnswers = {true};
    press("btnDelete");
    // Only First remains: the delete reached Twin but not its serial twin, and it reached the NULL
    // and text serials too.
    EXPECT_EQ(payees(), QStringLiteral("First"));
}

TEST_F(MainWindowOddSerials, EditOpensTheTickedRowWhateverItsSerial)
{
    for (const char* payee : {"Twin", "None", "Text"}) {
        // The requery clears the previous round's tick, so only one row is ticked each time round.
        mainWindow->requeryRegister();
        tickPayee(payee);
        QString shown;
        // Reads the payee the dialog shows and rejects it, so nothing is saved and the loop goes
        // on.
        OnModal<CheckEntryDialog> answer([&](CheckEntryDialog* w) {
            shown = w->payeeBox()->currentText();
            w->reject();
        });
        press("btnEdit");
        EXPECT_EQ(answer.seen, 1);
        // The dialog opened on the ticked row, whatever serial that row has.
        EXPECT_EQ(shown, QString::fromLatin1(payee));
    }
}

TEST_F(MainWindowTest, TickingManyChecksKeepsTheWindowsWidth)
{
    // Forty checks, so twenty ticks and then Select All make a long selection line.
    for (int n = 0; n < 40; ++n)
        account.addCheck(1000 + n, QStringLiteral("P"), 1, QStringLiteral("20140310"));
    open();
    mainWindow->show();
    // Lets the shown window settle before its width is taken.
    QApplication::processEvents();
    const int width = mainWindow->width();
    for (int r = 0; r < 20; ++r)
        mainWindow->clickRegisterCell(mainWindow->model()->index(r, RegisterModel::Select));
    QApplication::processEvents();
    EXPECT_EQ(mainWindow->width(), width);
    press("btnSelectAll");
    QApplication::processEvents();
    EXPECT_EQ(mainWindow->width(), width);
    // The minimum size hint stays within the width, so the long line cannot push the window wider.
    EXPECT_LE(mainWindow->minimumSizeHint().width(), width);
    // The line ends with the two oldest checks, which come last in register order.
    EXPECT_TRUE(mainWindow->selectionLineText().endsWith(QStringLiteral(",1001,1000")));
}

TEST_F(MainWindowTest, UntickingOneOfAHundredThousandTickedChecksRepaints)
{
    // One recursive SQL statement inserts 100000 rows: serial i, check number 1000+i.
    account.exec(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i+1 from n where i<100000) "
        "insert into T104 (CheckID,CheckNo,Payee,CheckDate,Amount,checked) select i, 1000+i, 'P', '20140310', i, 0 from n"));
    open();
    mainWindow->show();
    QApplication::processEvents();
    press("btnSelectAll");
    QApplication::processEvents();
    // Select All ticks every row.
    EXPECT_EQ(mainWindow->selection().count(), 100000);
    // Unticks one row near the top.
    mainWindow->clickRegisterCell(mainWindow->model()->index(5, RegisterModel::Select));
    QApplication::processEvents();
    EXPECT_EQ(mainWindow->selection().count(), 99999);
    // The grab paints the whole window after the untick.
    const QImage shot = mainWindow->grab().toImage();
    EXPECT_EQ(shot.width(), mainWindow->width());
    // 718 is the designed client width checked in the centring test below.
    EXPECT_LE(mainWindow->width(), 718);
}

TEST_F(MainWindowTest, AnAmountThatIsNotANumberOrIsNegativeLeavesTheAmountEmptyAndNamesTheCheck)
{
    // A negative amount, then two strings stored over amounts through SQL.
    const qint64 negative = account.addCheck(1002, QStringLiteral("Al"), -5, QStringLiteral("20140310"));
    const qint64 word = account.addCheck(1001, QStringLiteral("Bob"), 1, QStringLiteral("20140311"));
    const qint64 point = account.addCheck(1003, QStringLiteral("Cy"), 1, QStringLiteral("20140312"));
    account.exec(QStringLiteral("update T104 set Amount='abc' where CheckID=%1").arg(word));
    account.exec(QStringLiteral("update T104 set Amount='.' where CheckID=%1").arg(point));
    open();
    // The load names every such check in one message, in the register's order.
    EXPECT_EQ(scripted().messages,
              QStringList{QStringLiteral("Check 1003 to Cy: the amount \".\" is not a number, so the amount is left empty.\n"
                                         "Check 1001 to Bob: the amount \"abc\" is not a number, so the amount is left "
                                         "empty.\n"
                                         "Check 1002 to Al: the amount -5.00 is negative, so the amount is left empty.")});
    EXPECT_EQ(text(19), QStringLiteral("Cy"));
    // Cy is the first row; its picture has neither amount nor words, but its date still shows.
    EXPECT_EQ(text(1), QString());
    EXPECT_EQ(text(22), QString());
    EXPECT_EQ(text(8), QStringLiteral("03/12/2014"));
    // A stored amount that is no number reads as empty; a negative one is a number.
    auto amountCell = [&](qint64 check) {
        return mainWindow->model()->data(mainWindow->model()->index(rowOf(check), RegisterModel::Amount), Qt::DisplayRole);
    };
    EXPECT_EQ(amountCell(word).toString(), QString());
    EXPECT_EQ(amountCell(point).toString(), QString());
    // The register shows the negative amount even though the picture leaves it empty.
    EXPECT_EQ(amountCell(negative).toString(), QStringLiteral("-5.00"));

    // Moving through the rows shows each picture without the amount, silently.
    for (qint64 check : {negative, word, point, negative}) {
        mainWindow->clickRegisterCell(mainWindow->model()->index(rowOf(check), RegisterModel::Payee));
        EXPECT_EQ(text(1), QString());
        EXPECT_EQ(text(22), QString());
    }
    EXPECT_EQ(text(19), QStringLiteral("Al"));
    // Moving between rows adds no message; only a load reports.
    EXPECT_EQ(scripted().messages.size(), 1);

    // The next load names them again, once.
    mainWindow->sortByColumn(RegisterModel::Payee);
    EXPECT_EQ(scripted().messages.size(), 2);
    EXPECT_TRUE(scripted().messages.value(1).startsWith(QStringLiteral("Check 1002 to Al: the amount -5.00 is negative")));
}

TEST_F(MainWindowTest, ADateThatIsNotADateIsLeftEmptyAndNamedInThePrintoutsWords)
{
    // The stored day does not exist in its month, so the date cannot be read.
    account.addCheck(1001, QStringLiteral("Bob"), 1, QStringLiteral("20140231"));
    open();
    EXPECT_EQ(text(8), QString());
    EXPECT_EQ(text(19), QStringLiteral("Bob"));
    EXPECT_EQ(scripted().messages,
              QStringList{QStringLiteral(
                  "Check 1001 to Bob: the date \"20140231\" is not a date, so the date is left empty.")});
}

TEST_F(MainWindowTest, ALayoutNumberThatIsNotANumberLeavesItsItemAtItsDesignPlace)
{
    // Three layout fields, for items 1, 2 and 17, hold text where numbers belong.
    account.exec(QStringLiteral("update T200 set XPos='x' where ID=1"));
    account.exec(QStringLiteral("update T200 set LnThick='thick' where ID=2"));
    account.exec(QStringLiteral("update T200 set FldFontSize='big' where ID=17"));
    open();
    CheckPicture* pic = mainWindow->checkPicture();
    // Item 1 stands at its design place, not where the default layout puts it.
    EXPECT_EQ(pic->control(1)->pos(), QPoint(464, 93));
    EXPECT_EQ(text(1), QStringLiteral("**100.00"));
    // Item 2 keeps its design geometry, thickness included.
    EXPECT_EQ(pic->control(2)->geometry(), QRect(21, 131, 435, 2));
    // Item 17 also falls back to its design place, with its text unchanged.
    EXPECT_EQ(pic->control(17)->pos(), QPoint(21, 80));
    EXPECT_EQ(text(17), QStringLiteral("Pay To The"));
    // The rest stands where the layout puts it.
    EXPECT_EQ(pic->control(3)->y(), 153);
    EXPECT_EQ(pic->control(16)->geometry().left(), 86);
    // All three problems come in one message, each naming item, column and value; decimal columns
    // say "number", integer ones "whole number".
    ASSERT_EQ(scripted().messages.size(), 1);
    const QString msg = scripted().messages[0];
    EXPECT_TRUE(msg.contains(QLatin1String("Layout item 1 \"Amount\": XPos \"x\" is not a number"))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QLatin1String("Layout item 2 \"Amount Line\": LnThick \"thick\" is not a whole number")));
    EXPECT_TRUE(msg.contains(QLatin1String("Layout item 17 \"Pay To The Text\": FldFontSize \"big\" is not a whole number")));
}

namespace {

// One bad layout value: the item, the T200 column, the literal written there, the control's place
// before layout, and the text the message must contain.
struct ScreenRangeCase {
    const char* name;
    int item;
    const char* column;
    const char* stored;   // an SQL literal
    QRect design;         // where the control stands before any layout
    const char* named;    // how the message names the item and the value
};

// Parameterised over ScreenRangeCase on the shared window fixture.
class CheckPictureLayoutRange : public MainWindowTest, public ::testing::WithParamInterface<ScreenRangeCase> {};

// The logo and signature as a new account has them, so the pictures are drawn.
void supplyPictures(const AccountFixture& account)
{
    // Copies both pictures from the test resources into the account folder; QFile::copy leaves an
    // existing file in place.
    for (const char* name : {"dog.gif", "signature.gif"})
        QFile::copy(QStringLiteral(PENVORA_RESOURCES "/") + QLatin1String(name), account.folder.file(QLatin1String(name)));
}

} // namespace

// A layout number outside what the designer sets leaves its item where the
// design has it, at the design's size, and is named in the one message; the
// picture is then painted at its own size.
TEST_P(CheckPictureLayoutRange, LeavesTheItemAtItsDesignPlaceAndNamesIt)
{
    const ScreenRangeCase& c = GetParam();
    supplyPictures(account);
    // Writes the bad literal straight into one T200 column for one item.
    account.exec(QStringLiteral("update T200 set %1 = %2 where ID = %3")
                     .arg(QLatin1String(c.column), QLatin1String(c.stored), QString::number(c.item)));
    open();
    CheckPicture* pic = mainWindow->checkPicture();
    QWidget* control = pic->control(c.item);
    // A text label keeps its design position but is sized by its font, so only its top-left is
    // compared and its font and height are bounded; pictures and lines must match their whole
    // design geometry.
    if (qobject_cast<QLabel*>(control) && kindOfItem(c.item) != ItemKind::Picture) {
        EXPECT_EQ(control->pos(), c.design.topLeft());
        EXPECT_LT(control->font().pointSize(), 100);
        EXPECT_LT(control->height(), 100);
    } else {
        EXPECT_EQ(control->geometry(), c.design);
    }
    // Exactly one message; on failure all of them are printed.
    ASSERT_EQ(scripted().messages.size(), 1) << scripted().messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(scripted().messages[0].contains(QLatin1String(c.named))) << scripted().messages[0].toStdString();
    // The rest follows the layout.
    EXPECT_EQ(pic->control(3)->y(), 153);
    // Painted only once placed within bounds: a picture stretched over an
    // unbounded place would take memory without end.
    if (!HasFailure()) {
        EXPECT_EQ(pic->grab().size(), pic->size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, CheckPictureLayoutRange,
    ::testing::Values(
        ScreenRangeCase{"LogoEndFarDown", 11, "YEndPos", "1e308", QRect(192, 13, 170, 56),
                        "Layout item 11 \"Logo\": YEndPos \"1e+308\" is outside the designer's range of 0 to 3.5"},
        ScreenRangeCase{"LogoEndFarLeft", 11, "XEndPos", "-1e308", QRect(192, 13, 170, 56),
                        "Layout item 11 \"Logo\": XEndPos \"-1e+308\" is outside the designer's range of 0 to 8.5"},
        ScreenRangeCase{"SignatureStartInfinite", 20, "YPos", "'1e999'", QRect(363, 139, 198, 59),
                        "Layout item 20 \"Signature\": YPos \"inf\" is not a number"},
        ScreenRangeCase{"LineThickerThanTheCheck", 2, "LnThick", "100000", QRect(21, 131, 435, 2),
                        "Layout item 2 \"Amount Line\": LnThick \"100000\" is outside the designer's range of 0 to 100"},
        ScreenRangeCase{"LineNegativeThickness", 16, "LnThick", "-3", QRect(88, 105, 368, 2),
                        "Layout item 16 \"Pay To Line\": LnThick \"-3\" is outside the designer's range of 0 to 100"},
        ScreenRangeCase{"HugeFont", 17, "FldFontSize", "100000", QRect(21, 80, 66, 13),
                        "Layout item 17 \"Pay To The Text\": FldFontSize \"100000\" is outside the designer's range of 1 "
                        "to 200"},
        ScreenRangeCase{"NegativeFont", 19, "FldFontSize", "-10", QRect(94, 90, 53, 13),
                        "Layout item 19 \"Payee Name\": FldFontSize \"-10\" is outside the designer's range of 1 to 200"},
        ScreenRangeCase{"TextFarRight", 15, "XPos", "1e308", QRect(23, 93, 58, 13),
                        "Layout item 15 \"Order Of\": XPos \"1e+308\" is outside the designer's range of 0 to 8.5"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The edges of what the designer sets are followed as they are.
TEST_F(MainWindowTest, LayoutNumbersAtTheDesignersEdgesAreFollowed)
{
    supplyPictures(account);
    // The logo's end sits exactly at both maxima, 8.5 across and 3.5 down.
    account.exec(QStringLiteral("update T200 set XEndPos = 8.5, YEndPos = 3.5 where ID = 11"));
    // Item 17 goes at the origin with the largest font.
    account.exec(QStringLiteral("update T200 set XPos = 0, YPos = 0, FldFontSize = 200 where ID = 17"));
    account.exec(QStringLiteral("update T200 set LnThick = 100 where ID = 2"));
    // Zero thickness and, next, font size 1 are the lower edges.
    account.exec(QStringLiteral("update T200 set LnThick = 0 where ID = 16"));
    account.exec(QStringLiteral("update T200 set FldFontSize = 1 where ID = 15"));
    open();
    // No message: edge values are inside the range.
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(QLatin1Char('\n')).toStdString();
    CheckPicture* pic = mainWindow->checkPicture();
    const int ppi = mainWindow->pixelsPerInch();
    const QRect logo = pic->control(11)->geometry();
    // right()+1 is the exclusive edge, since QRect::right is left plus width minus one.
    EXPECT_EQ(logo.right() + 1, inchesToPixels(8.5, ppi));
    EXPECT_EQ(logo.bottom() + 1, inchesToPixels(3.5, ppi));
    EXPECT_EQ(pic->control(17)->pos(), QPoint(0, 0));
    EXPECT_EQ(pic->control(17)->font().pointSize(), 200);
    EXPECT_EQ(pic->control(15)->font().pointSize(), 1);
    EXPECT_EQ(pic->control(2)->height(), 100);
    // Zero thickness gives a zero-height control.
    EXPECT_EQ(pic->control(16)->height(), 0);
    // The picture still paints at its own size.
    EXPECT_EQ(pic->grab().size(), pic->size());
}

TEST_F(MainWindowTest, NoDesignTimeTextIsEverShown)
{
    // No layout rows at all, so no label gets text from the layout.
    account.exec(QStringLiteral("delete from T200"));
    open();
    // Texts a label could carry from design time; none of them may appear.
    const QStringList designTexts{"No.", "1005", "LblCustom1aaaa", "LblCustom2", "lblBankInfo", "lblTransitCode",
                                  "lblCompInfo", "2013-06-07", "Test User", "One Hundrand ", "LblMICR", "lblCompAddr"};
    for (QLabel* l : mainWindow->checkPicture()->findChildren<QLabel*>())
        EXPECT_FALSE(designTexts.contains(l->text())) << l->objectName().toStdString() << ": " << l->text().toStdString();
    // Items without a layout row keep their design place and show only data.
    EXPECT_EQ(text(6), QString());
    EXPECT_EQ(text(23), QString());
    // The next check number still shows with the layout empty.
    EXPECT_EQ(text(5), QStringLiteral("101"));
}

TEST_F(MainWindowTest, AcceptingTheSameDateAgainRequeriesAndEmptiesTheSelection)
{
    const qint64 a = account.addCheck(1001, QStringLiteral("A"), 1, QStringLiteral("20140310"));
    open();
    tick(a);
    ASSERT_EQ(mainWindow->selection().count(), 1);
    // Added after open, so only a requery lists it.
    account.addCheck(1002, QStringLiteral("B"), 1, QStringLiteral("20140311"));
    DateEdit* filter = mainWindow->checkAfterDate();
    const QDate before = filter->date();
    // Opens the calendar and, on the next line, accepts the date it already shows.
    filter->showCalendar();
    filter->okButton()->click();   // the date already shown
    EXPECT_EQ(filter->date(), before);
    // Accepting the same date still requeries: the tick is gone and the new check is listed.
    EXPECT_TRUE(mainWindow->selection().isEmpty());
    EXPECT_EQ(mainWindow->selectionLineText(), QStringLiteral("Current Selected Check:"));
    EXPECT_EQ(mainWindow->model()->rowCount(), 2);

    // Another date accepted queries the register once.
    int queries = 0;
    // Counts model resets as register queries.
    QObject::connect(mainWindow->model(), &QAbstractItemModel::modelReset, [&] { ++queries; });
    filter->showCalendar();
    filter->calendar()->setSelectedDate(QDate(2014, 3, 11));
    filter->okButton()->click();
    EXPECT_EQ(filter->date(), QDate(2014, 3, 11));
    // A changed date accepted through OK queries exactly once.
    EXPECT_EQ(queries, 1);
    EXPECT_EQ(mainWindow->model()->rowCount(), 1);
    // A date set by code still requeries.
    filter->setDate(QDate(2014, 3, 1));
    EXPECT_EQ(queries, 2);
}

TEST_F(MainWindowTest, ClientAreaIsTheDesignedSizeBelowTheMenuBarAndTheWindowIsCentred)
{
    open();
    mainWindow->show();
    QApplication::processEvents();
    // The central widget is the designed 718 by 623 client area.
    EXPECT_EQ(mainWindow->centralWidget()->size(), QSize(718, 623));
    // It starts on the row just below the menu bar, since QRect::bottom is inclusive.
    EXPECT_EQ(mainWindow->centralWidget()->geometry().top(), mainWindow->menuBar()->geometry().bottom() + 1);
    const QRect area = mainWindow->screen()->availableGeometry();
    const QRect frame = mainWindow->frameGeometry();
    // Centred across the available area, within 2 pixels.
    EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 2);
    // A window taller than the available area is pinned to its top instead of centred vertically.
    if (frame.height() <= area.height()) {
        EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 2);
    } else {
        EXPECT_EQ(frame.top(), area.top());
    }
}

TEST_F(MainWindowTest, EveryColumnTitleFitsItsColumnAndNeverTurnsBold)
{
    account.addCheck(1001, QStringLiteral("A"), 1, QStringLiteral("20140310"));
    open();
    mainWindow->show();
    QHeaderView* header = mainWindow->registerView()->horizontalHeader();
    const QList<int> widths{50, 60, 90, 90, 80, 90, 90};   // the designed widths, Check Num aside
    // These three columns keep their designed widths.
    EXPECT_EQ(header->sectionSize(RegisterModel::Payee), 60);
    EXPECT_EQ(header->sectionSize(RegisterModel::Serial), 90);
    EXPECT_EQ(header->sectionSize(RegisterModel::Amount), 80);
    // Each title's size hint fits its section, so no title is cut short.
    for (int c = 0; c < RegisterModel::ColumnCount; ++c) {
        const QString title = mainWindow->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_LE(header->sectionSizeHint(c), header->sectionSize(c)) << title.toStdString();
    }
    // The header font is at least 8 pixels high.
    EXPECT_GE(QFontInfo(header->font()).pixelSize(), 8);
    // A current row leaves the titles as they are.
    mainWindow->clickRegisterCell(mainWindow->model()->index(0, RegisterModel::Serial));
    // With section highlighting off, Qt does not draw the current column's title in bold.
    EXPECT_FALSE(header->highlightSections());
    const QImage before = header->grab().toImage();
    mainWindow->registerView()->setCurrentIndex(mainWindow->model()->index(0, RegisterModel::Amount));
    QApplication::processEvents();
    // The header paints the same after the current cell moves.
    EXPECT_EQ(header->grab().toImage(), before);
}

TEST_F(MainWindowTest, SelectAllAndClearMoveTheHighlightToTheLastRow)
{
    for (int n = 1; n <= 3; ++n)
        account.addCheck(1000 + n, QStringLiteral("P"), n, QStringLiteral("20140310"));
    open();
    EXPECT_EQ(mainWindow->registerView()->currentIndex().row(), 0);
    // Select All makes the last row current.
    press("btnSelectAll");
    EXPECT_EQ(mainWindow->registerView()->currentIndex().row(), 2);
    // Clicking a cell moves the highlight back to that row.
    mainWindow->clickRegisterCell(mainWindow->model()->index(0, RegisterModel::Payee));
    EXPECT_EQ(mainWindow->registerView()->currentIndex().row(), 0);
    press("btnClear");
    EXPECT_EQ(mainWindow->registerView()->currentIndex().row(), 2);
    // Neither changes the picture.
    EXPECT_EQ(text(5), QStringLiteral("1003"));
}

TEST_F(MainWindowTest, HelpWithoutABrowserSaysSoAndShowsTheAddress)
{
    open();
    QAction* help = mainWindow->findChild<QAction*>(QStringLiteral("MenuItem3"));
    ASSERT_NE(help, nullptr);
    // The next browser open fails.
    scripted().browserAnswers = {false};
    help->trigger();
    QApplication::processEvents();
    // The attempt is still recorded as an opened URL.
    ASSERT_EQ(scripted().openedUrls.size(), 1);
    const QString address = scripted().openedUrls[0].toString();
    ASSERT_EQ(scripted().messages.size(), 1);
    EXPECT_TRUE(scripted().messages[0].contains(QStringLiteral("No web browser could be opened")));
    // The message ends with the address that was tried.
    EXPECT_TRUE(scripted().messages[0].endsWith(address)) << scripted().messages[0].toStdString();

    // A browser that opens is all there is to it.
    scripted().reset();
    help->trigger();
    QApplication::processEvents();
    // shown holds only the URL entry, with no message.
    EXPECT_EQ(scripted().shown, QStringList{QStringLiteral("url: ") + address});
}

// The selection line shows data: assistive technology reads it as its text.
TEST_F(MainWindowTest, TheSelectionLineIsReadAsTheTextItShows)
{
    account.addCheck(1002, QStringLiteral("Gas"), 12.5, QStringLiteral("20140310"));
    account.addCheck(1003, QStringLiteral("Rent"), 700, QStringLiteral("20140311"));
    open();
    mainWindow->show();
    // Waits for the window to be exposed, so the line has its real size before its text is read.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindow.get()));
    QWidget* line = mainWindow->findChild<QWidget*>(QStringLiteral("STEdtIds"));
    ASSERT_NE(line, nullptr);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(line);
    ASSERT_NE(a, nullptr);
    // Read as static text whose name is the shown text, with a non-empty description.
    EXPECT_EQ(a->role(), QAccessible::StaticText);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Current Selected Check:"));
    EXPECT_FALSE(a->text(QAccessible::Description).isEmpty());

    press("btnSelectAll");
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Current Selected Check:1003,1002"));
    EXPECT_EQ(a->text(QAccessible::Name), mainWindow->selectionLineText());
    // Only what the line has room for is shown, and read.
    line->resize(60, line->height());
    const QString shown = a->text(QAccessible::Name);
    EXPECT_FALSE(shown.isEmpty());
    // The name read is a shorter prefix of the full text.
    EXPECT_LT(shown.size(), mainWindow->selectionLineText().size());
    EXPECT_TRUE(mainWindow->selectionLineText().startsWith(shown));
}

TEST_F(MainWindowTest, EveryFieldHasAnAccessibleName)
{
    open();
    EXPECT_EQ(mainWindow->checkAfterDate()->accessibleName(), QStringLiteral("Check After"));
    int fields = 0;
    // Counts line edits, combo boxes, item views and date edits in this window.
    for (QWidget* w : mainWindow->findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w) && !qobject_cast<QAbstractItemView*>(w)
            && !qobject_cast<DateEdit*>(w))
            continue;
        if (qobject_cast<QHeaderView*>(w))
            continue;   // part of the register
        if (w->window() != mainWindow.get())
            continue;   // the calendar drop-down has its own
        ++fields;
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
    // At least three fields are found, so the loop cannot pass by finding none.
    EXPECT_GE(fields, 3);
    // The register view has its own fixed name.
    EXPECT_EQ(mainWindow->registerView()->accessibleName(), QStringLiteral("Register"));
}

namespace {

// One payee case: which letter, how many of it, and whether it fits.
struct PicturedPayee {
    char letter;
    int length;
    bool fits;   // false: too long at 6 points, so the check is held back
};

class MainWindowLongPayee : public MainWindowTest, public ::testing::WithParamInterface<PicturedPayee> {};

} // namespace

// The picture sets a long payee in the size the printout gives it, so it
// ends before "$" and the amount there too, inside the check.
TEST_P(MainWindowLongPayee, ThePictureShowsTheSizeThePaperGets)
{
    const PicturedPayee& c = GetParam();
    // The payee repeats one letter: wide W stops fitting at a shorter length than narrow i.
    const QString payee(c.length, QLatin1Char(c.letter));
    const qint64 id = account.addCheck(101, payee, 150, QStringLiteral("20140310"));
    open();

    Report report;
    // Builds the print pages for this one check, found by rowid, with serials in descending order;
    // it returns the problems it found as messages.
    const QStringList printProblems = buildCheckPages(
        account.session,
        {account.scalar(QStringLiteral("select rowid from T104 where CheckID = %1").arg(id)).toLongLong()},
        QStringLiteral("CheckID desc"), report);
    // Item 19 is the payee.
    QLabel* shown = mainWindow->checkPicture()->label(19);
    if (!c.fits) {
        // Held back from printing: the picture does not show the payee
        // either, and its one message is the printout's, naming the check
        // and the item to move.
        EXPECT_EQ(report.pages.count(), 0);
        EXPECT_TRUE(shown->text().isEmpty());
        EXPECT_EQ(mainWindow->checkPicture()->label(1)->text(), QStringLiteral("**150.00"));
        ASSERT_EQ(printProblems.size(), 1);
        EXPECT_TRUE(printProblems[0].endsWith(QStringLiteral("until \"Payee\" is moved in the layout designer.")));
        EXPECT_EQ(scripted().messages, printProblems);
        return;
    }
    // Exactly one text object on the first page holds the payee.
    const auto printed = MemosWithText(report.pages[0], payee);
    ASSERT_EQ(printed.size(), 1);

    EXPECT_EQ(shown->text(), payee);
    // Picture and paper use the same point size.
    EXPECT_EQ(shown->font().pointSize(), printed[0]->font.size);
    // Smaller, it still stands on the line of the layout's size (0.95 in).
    QFont layoutFont = shown->font();
    layoutFont.setPointSize(10);
    // Baselines match: the label's top plus its ascent equals the layout's top of 104 pixels plus
    // the ascent at 10 points.
    EXPECT_EQ(shown->y() + shown->fontMetrics().ascent(), 104 + QFontMetrics(layoutFont).ascent());
    EXPECT_EQ(mainWindow->checkPicture()->label(1)->text(), QStringLiteral("**150.00"));
    // The amount keeps its 10-point size; only the payee shrinks.
    EXPECT_EQ(mainWindow->checkPicture()->label(1)->font().pointSize(), 10);
    // Right end of the payee as drawn.
    const int drawnRight = shown->x() + shown->fontMetrics().horizontalAdvance(payee);
    EXPECT_LE(drawnRight, mainWindow->checkPicture()->label(10)->x());   // "$"
    EXPECT_LE(drawnRight, mainWindow->checkPicture()->label(1)->x());
    // Nor past the check's right edge in screen pixels.
    EXPECT_LE(drawnRight, kCheckWidthInches * kScreenPixelsPerInch);
    // A payee that fits raises no message.
    EXPECT_TRUE(scripted().messages.isEmpty());
}

// W fits at 8 and 40 but not at 70 or 100; narrow i fits even at 100.
INSTANTIATE_TEST_SUITE_P(Lengths, MainWindowLongPayee,
                         ::testing::Values(PicturedPayee{'W', 8, true}, PicturedPayee{'W', 40, true},
                                           PicturedPayee{'W', 70, false}, PicturedPayee{'W', 100, false},
                                           PicturedPayee{'i', 70, true}, PicturedPayee{'i', 100, true}),
                         [](const auto& testCase) {
                             // Appended, not "string + string": GCC 12 at -O3 wrongly warns (-Wrestrict)
                             // in operator+ of two temporaries, which inserts the left into the right.
                             std::string name(1, testCase.param.letter);
                             name += std::to_string(testCase.param.length);
                             return name;
                         });
