// Everything a mouse does in the windows has a key path: the keys are sent
// to whatever has the focus, as a keyboard user's keys are.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QAction>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <ostream>
#include <memory>
#include <utility>
#include <vector>

#include "accounts/BackupReminderDialog.h"
#include "accounts/NewAccountDialog.h"
#include "accounts/SelectAccountDialog.h"
#include "app/AboutDialog.h"
#include "app/MainWindow.h"
#include "design/LayoutDesignerDialog.h"
#include "design/StubDesignerDialog.h"
#include "setup/CheckSetupDialog.h"
#include "support/ModalDriver.h"
#include "widgets/FloatSpinEdit.h"
#include "csv/ExportDialog.h"
#include "entry/Categories.h"
#include "entry/CategoriesDialog.h"
#include "entry/CategoryNameDialog.h"
#include "entry/CheckEntryDialog.h"
#include "platform/Units.h"
#include "register/RegisterModel.h"
#include "checkview/CheckPicture.h"
#include "report/CheckReportDialog.h"
#include "support/AccountFixture.h"
#include "support/FixedClock.h"
#include "support/KeyboardUser.h"
#include "support/ScriptedPrompts.h"
#include "support/TestNames.h"
#include "widgets/DateEdit.h"
#include "widgets/AccessibleInterfaces.h"
#include "widgets/FocusableHeaderView.h"

using namespace penvora;
using namespace penvora::test;

namespace {

// --- date fields ---------------------------------------------------------------

// A window with a date field, shown, and that field.
struct DateFieldCase {
    // Also the start of each test's name, joined to an OpenKey name by the naming lambda below, so
    // it must keep to letters, digits and underscores, as gtest wants of parameter names.
    const char* name;
    // Builds the window on the fixture's account session. The window comes back as a unique_ptr,
    // so the fixture owns it and drops it at the end of the test, before the account it was built
    // on.
    std::function<std::unique_ptr<QWidget>(AccountSession&)> open;
    // Looked up with findChild, so a name that no child has gives null, and the ASSERT_NE that
    // follows the lookup stops the test.
    const char* field;   // the date edit's object name
};

// One of the keys that open a date field's calendar. Modifiers are kept apart from the key so that
// Down with Alt is a case of its own, not plain Down, which moves the day.
struct OpenKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// gtest finds these PrintTo overloads by argument lookup and prints a failing case by its name
// instead of as raw bytes.
void PrintTo(const DateFieldCase& field, std::ostream* out)
{
    *out << field.name;
}

void PrintTo(const OpenKey& key, std::ostream* out)
{
    *out << key.name;
}

// Six fields in four windows. The report and export dialogs each come twice, once for the From
// field and once for the To field, told apart only by the object name.
const DateFieldCase kDateFields[] = {
    {"MainWindowCheckAfter",
     [](AccountSession& s) -> std::unique_ptr<QWidget> {
         // The main window is reloaded before it is handed back, as it is everywhere else in this
         // file before it is shown.
         auto w = std::make_unique<MainWindow>(s);
         w->reloadAccount();
         return w;
     },
     "DateEdit1"},
    {"CheckEntryDate", [](AccountSession& s) -> std::unique_ptr<QWidget> { return std::make_unique<CheckEntryDialog>(s); },
     "DateEdit1"},
    {"ReportFrom",
     [](AccountSession& s) -> std::unique_ptr<QWidget> {
         // The report dialog also needs the pixels per inch the designers are given below.
         return std::make_unique<CheckReportDialog>(s, kScreenPixelsPerInch);
     },
     "DateEdit1"},
    {"ReportTo",
     [](AccountSession& s) -> std::unique_ptr<QWidget> {
         return std::make_unique<CheckReportDialog>(s, kScreenPixelsPerInch);
     },
     "DateEdit2"},
    {"ExportFrom", [](AccountSession& s) -> std::unique_ptr<QWidget> { return std::make_unique<ExportDialog>(s); },
     "DateEdit1"},
    {"ExportTo", [](AccountSession& s) -> std::unique_ptr<QWidget> { return std::make_unique<ExportDialog>(s); },
     "DateEdit2"},
};

// Each key is tried on every date field: 6 fields times 3 keys gives 18 instances of each
// DateFieldKeys test.
const OpenKey kOpenKeys[] = {
    {"F4", Qt::Key_F4, Qt::NoModifier},
    {"AltDown", Qt::Key_Down, Qt::AltModifier},
    {"Space", Qt::Key_Space, Qt::NoModifier},
};

// The parameter is one field paired with one way of opening its calendar. A new fixture is made
// for each instance, so each gets a fresh account.
class DateFieldKeys : public ::testing::TestWithParam<std::tuple<DateFieldCase, OpenKey>> {
protected:
    // scripted() is shared by all tests, so it is cleared here, before the test, and a message
    // left by an earlier test cannot be counted. The clock is fixed at 20 March 2014, 9:30.
    DateFieldKeys() : clock(QDateTime(QDate(2014, 3, 20), QTime(9, 30))) { scripted().reset(); }

    // The window shown, its date field reached by Tab and its calendar
    // opened by the key of the case.
    void openCalendarByKeys()
    {
        // GetParam() returns a reference to the stored tuple, so the bindings refer into the tuple
        // and make no copies.
        const auto& [field, openKey] = GetParam();
        window = field.open(account.session);
        showActive(window.get());
        date = window->findChild<DateEdit*>(QString::fromLatin1(field.field));
        ASSERT_NE(date, nullptr);
        // Taken before any key is pressed, so the checks that follow work from whatever date the
        // window opened with.
        shownBefore = date->date();
        // tabTo moves the focus with Tab keys and reports whether the field was reached. The text
        // after << shows only when it fails.
        ASSERT_TRUE(tabTo(window.get(), date)) << "the date field is not reached by Tab";
        pressKey(openKey.key, openKey.modifiers);
        // The ASSERTs in this helper end only the helper, as gtest's fatal assertions do in a
        // subroutine.
        ASSERT_TRUE(date->calendarVisible());
        // The arrows work on the calendar at once.
        ASSERT_TRUE(focused() && date->calendar()->isAncestorOf(focused()));
    }

    // Declared before account and window, so it is made first and goes last. The windows are built
    // while the clock is fixed.
    FixedClock clock;
    AccountFixture account;
    // Declared after account, so it is destroyed before the account whose session it holds.
    std::unique_ptr<QWidget> window;
    DateEdit* date = nullptr;
    // The date the field showed before the calendar opened. The tests measure the keys' effect
    // from it.
    QDate shownBefore;
};

} // namespace

// Right moves one day and Down one week, so Return should accept 8 days on. For example,
// 03/20/2014 becomes 03/28/2014.
TEST_P(DateFieldKeys, TheArrowsMoveTheDayAndReturnAcceptsIt)
{
    openCalendarByKeys();
    pressKey(Qt::Key_Right);   // the next day
    pressKey(Qt::Key_Down);    // a week on
    pressKey(Qt::Key_Return);
    EXPECT_FALSE(date->calendarVisible());
    // Both the date and the text the field shows must move. The text is compared in month/day/year
    // form with four-digit years.
    EXPECT_EQ(date->date(), shownBefore.addDays(8));
    EXPECT_EQ(date->text(), shownBefore.addDays(8).toString(QStringLiteral("MM/dd/yyyy")));
    // The focus goes back to the field, not to the calendar that was hidden, so a further Tab goes
    // on from the field.
    EXPECT_TRUE(hasFocus(date));
}

TEST_P(DateFieldKeys, EscapeCancelsAndTheFieldKeepsItsDate)
{
    openCalendarByKeys();
    // Left would make the day before current, and Escape must throw it away.
    pressKey(Qt::Key_Left);
    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(date->calendarVisible());
    EXPECT_EQ(date->date(), shownBefore);
    EXPECT_TRUE(hasFocus(date));
    // A QDialog closes on Escape by rejecting. Here the calendar must take the key first, so the
    // dialog stays open.
    EXPECT_TRUE(window->isVisible());   // Escape closed the calendar, not the window
}

// The field can be changed only through its calendar. Typing digits, Backspace and Delete must
// leave its text as it was.
TEST_P(DateFieldKeys, TypingStaysOff)
{
    // The open key is not used here, so this test runs the same way three times for each field.
    const auto& [field, openKey] = GetParam();
    (void)openKey;
    window = field.open(account.session);
    showActive(window.get());
    date = window->findChild<DateEdit*>(QString::fromLatin1(field.field));
    ASSERT_TRUE(tabTo(window.get(), date));
    const QString shown = date->text();
    // The keys go to the focused widget, which may be a part of the date field standing in for it
    // (its focus proxy) rather than the DateEdit itself. The typed text holds no space, so it
    // cannot open the calendar.
    QTest::keyClicks(focused(), QStringLiteral("12/31/2013"));
    pressKey(Qt::Key_Backspace);
    pressKey(Qt::Key_Delete);
    EXPECT_EQ(date->text(), shown);
    // The typed keys did not open the calendar either.
    EXPECT_FALSE(date->calendarVisible());
}

// Every field is crossed with every open key. The names, such as ReportTo_AltDown, must be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(EveryDateField, DateFieldKeys,
                         ::testing::Combine(::testing::ValuesIn(kDateFields), ::testing::ValuesIn(kOpenKeys)),
                         [](const ::testing::TestParamInfo<std::tuple<DateFieldCase, OpenKey>>& testCase) {
                             // The field's name and the key's name, joined by an underscore.
                             return std::string(std::get<0>(testCase.param).name) + "_" + std::get<1>(testCase.param).name;
                         });

// The calendar's own buttons answer Return as they answer a click.
TEST(DateFieldButtons, ReturnOnCancelCancelsAndOnOkAccepts)
{
    // The bare DateEdit starts on the fixed clock's day, which is the 2014-03-20 the first check
    // expects.
    FixedClock clock(QDateTime(QDate(2014, 3, 20), QTime(9, 30)));
    QWidget window;
    // The DateEdit has a parent, so the window on the stack deletes it.
    auto* date = new DateEdit(&window);
    showActive(&window);
    // The window holds only this field, so the focus is set directly and not reached by Tab.
    date->setFocus();
    pressKey(Qt::Key_F4);
    pressKey(Qt::Key_Right);
    // From the calendar, Tab goes to OK and then to Cancel. The ASSERTs check each stop before
    // Return is sent.
    pressKey(Qt::Key_Tab);   // OK
    ASSERT_EQ(focused(), static_cast<QWidget*>(date->okButton()));
    pressKey(Qt::Key_Tab);   // Cancel
    ASSERT_EQ(focused(), static_cast<QWidget*>(date->cancelButton()));
    // Return on Cancel closes the calendar and drops the day that Right picked, so the date stays
    // on the 20th.
    pressKey(Qt::Key_Return);
    EXPECT_FALSE(date->calendarVisible());
    EXPECT_EQ(date->date(), QDate(2014, 3, 20));

    // The focus is back on the field, so Space opens the calendar again. This time Return on OK
    // keeps Right's day, the 21st.
    pressKey(Qt::Key_Space);
    pressKey(Qt::Key_Right);
    pressKey(Qt::Key_Tab);
    ASSERT_EQ(focused(), static_cast<QWidget*>(date->okButton()));
    pressKey(Qt::Key_Return);
    EXPECT_FALSE(date->calendarVisible());
    EXPECT_EQ(date->date(), QDate(2014, 3, 21));
}

// --- the register ----------------------------------------------------------------

namespace {

// Three checks, numbered 1001 to 1003 and dated the 10th to the 12th. The register lists them
// newest first, so row 0 is 1003 and row 2 is 1001.
class RegisterKeys : public ::testing::Test {
protected:
    RegisterKeys() : clock(QDateTime(QDate(2014, 3, 20), QTime(9, 30)))
    {
        scripted().reset();
        // The arguments are the check number, payee, amount and a yyyyMMdd date.
        account.addCheck(1001, QStringLiteral("Ann"), 10, QStringLiteral("20140310"));
        account.addCheck(1002, QStringLiteral("Bob"), 20, QStringLiteral("20140311"));
        account.addCheck(1003, QStringLiteral("Cid"), 30, QStringLiteral("20140312"));
    }

    // Each call opens a fresh, reloaded main window on the same account and makes it active, so a
    // window opened second starts as the first one did.
    std::unique_ptr<MainWindow> openWindow()
    {
        auto window = std::make_unique<MainWindow>(account.session);
        window->reloadAccount();
        showActive(window.get());
        return window;
    }

    // Fixed before the account's checks are added and before any window opens.
    FixedClock clock;
    AccountFixture account;
};

// A step on the register, by keys (Space ticks the current row) and the same
// step by mouse (a click on that row's Select cell).
struct RegisterStep {
    // Qt::Key_unknown stands for no move. The mouse run reads the same value as no change of row.
    Qt::Key move;   // Down, Up or nothing, before the tick
    // With the keys this is a Space. With the mouse it is a click on the row's Select cell. When
    // false, the mouse run only makes the row current, as an arrow key does.
    bool tick;
};

} // namespace

TEST_F(RegisterKeys, SpaceTicksTheCurrentRowAsAClickOnItsSelectCellDoes)
{
    // Rows stand newest first: 1003, 1002, 1001.
    const RegisterStep steps[] = {
        {Qt::Key_unknown, true},   // 1003
        {Qt::Key_Down, false},
        {Qt::Key_Down, true},      // 1001
        {Qt::Key_Up, true},        // 1002
        {Qt::Key_unknown, true},   // 1002 again: unticked
        {Qt::Key_Up, true},        // 1003 again: unticked
        {Qt::Key_Down, true},      // 1002
    };
    // The key run: the focus reaches the register by Tab and each step is sent as key presses.
    auto byKeys = openWindow();
    // Tab lands on row 0, which the first step ticks without moving.
    ASSERT_TRUE(tabTo(byKeys.get(), byKeys->registerView()));
    QStringList keyLines;
    QStringList keyPayees;
    for (const RegisterStep& step : steps) {
        if (step.move != Qt::Key_unknown)
            pressKey(step.move);
        if (step.tick)
            pressKey(Qt::Key_Space);
        // After each step the selection line and the picture's label 19 (the payee) are both
        // recorded, so the two runs can be compared step by step and not only at the end.
        keyLines << byKeys->selectionLineText();
        keyPayees << byKeys->checkPicture()->label(19)->text();
    }
    // Tracing the steps: 1003 is ticked; 1001 is ticked; 1002 is ticked; 1002 is unticked; 1003 is
    // unticked; 1002 is ticked. This leaves 1001 and 1002.
    EXPECT_EQ(keyLines.last().toStdString(), "Current Selected Check:1001,1002");
    // Space and the arrows never take the focus away from the register.
    EXPECT_TRUE(hasFocus(byKeys->registerView()));
    // The key window is closed before the mouse window opens, so only one window is active and
    // gets the clicks.
    byKeys.reset();

    auto byMouse = openWindow();
    QStringList clickLines;
    QStringList clickPayees;
    // The current row is tracked by hand from the same moves. It starts at 0, where the key run's
    // first Space ticked 1003.
    int row = 0;
    for (const RegisterStep& step : steps) {
        row += step.move == Qt::Key_Down ? 1 : step.move == Qt::Key_Up ? -1 : 0;
        if (step.tick) {
            QTableView* view = byMouse->registerView();
            // visualRect gives the cell in viewport coordinates, which is why the click goes to
            // the viewport and not to the view.
            const QRect cell = view->visualRect(byMouse->model()->index(row, RegisterModel::Select));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            // With no tick, the row is only made current, on the CheckNum column, so nothing is
            // ticked, as with a bare arrow key.
            byMouse->registerView()->setCurrentIndex(byMouse->model()->index(row, RegisterModel::CheckNum));
        }
        clickLines << byMouse->selectionLineText();
        clickPayees << byMouse->checkPicture()->label(19)->text();
    }
    // The whole sequences are joined with '|' and compared as std::string, so a mismatch prints
    // every step of both runs.
    EXPECT_EQ(keyLines.join(QLatin1Char('|')).toStdString(), clickLines.join(QLatin1Char('|')).toStdString());
    // The picture shows the check ticked last, as after a click.
    EXPECT_EQ(keyPayees.last().toStdString(), "Bob");
    EXPECT_EQ(keyPayees.first().toStdString(), clickPayees.first().toStdString());
    EXPECT_EQ(keyPayees.last().toStdString(), clickPayees.last().toStdString());
}

TEST_F(RegisterKeys, SpaceOnAnEmptyRegisterTicksNothing)
{
    // With every row of T104 deleted the register opens with no rows. Space then has no current
    // row to tick.
    account.exec(QStringLiteral("delete from T104"));
    auto window = openWindow();
    ASSERT_TRUE(tabTo(window.get(), window->registerView()));
    pressKey(Qt::Key_Space);
    // The line keeps its caption with no number after it.
    EXPECT_EQ(window->selectionLineText(), QStringLiteral("Current Selected Check:"));
    EXPECT_TRUE(window->selection().isEmpty());
}

TEST_F(RegisterKeys, TabAndShiftTabLeaveTheRegisterAndTheArrowsMoveBetweenRows)
{
    auto window = openWindow();
    QTableView* view = window->registerView();
    ASSERT_TRUE(tabTo(window.get(), view));
    // Down moves to row 1. Right then moves across columns, not rows, so the next Down reaches row
    // 2.
    pressKey(Qt::Key_Down);
    EXPECT_EQ(view->currentIndex().row(), 1);
    pressKey(Qt::Key_Right);
    pressKey(Qt::Key_Down);
    EXPECT_EQ(view->currentIndex().row(), 2);

    // Tab leaves the register rather than stepping through its cells. It wraps round to the
    // window's first control, and the current row stays where the arrows left it.
    pressKey(Qt::Key_Tab);
    EXPECT_TRUE(hasFocus(window->checkAfterDate()));   // round to the first control
    EXPECT_EQ(view->currentIndex().row(), 2);

    ASSERT_TRUE(tabTo(window.get(), view));
    // Qt sends Shift+Tab as Key_Backtab with the Shift modifier. The first press stops on the
    // header, the second on Print.
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(hasFocus(view->horizontalHeader()));   // the titles above the rows
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), window->findChild<QPushButton*>(QStringLiteral("btnPrint")));
}

// The header's focus starts on column 0, "Select". Space sorts by the focused title and Return
// does the same, so a second press on one title reverses the order.
TEST_F(RegisterKeys, TheTitlesSortByKeysAsAClickOnThemDoes)
{
    auto window = openWindow();
    QHeaderView* titles = window->registerView()->horizontalHeader();
    ASSERT_TRUE(tabTo(window.get(), titles));
    // From "Select" two titles on: "Payee".
    pressKey(Qt::Key_Right);
    pressKey(Qt::Key_Right);
    pressKey(Qt::Key_Space);
    // Sorted by payee ascending, Ann, that is 1001, leads. Return on the same title then puts Cid,
    // 1003, first.
    EXPECT_EQ(window->model()->checkNo(0), QStringLiteral("1001"));   // Ann first
    pressKey(Qt::Key_Return);
    EXPECT_EQ(window->model()->checkNo(0), QStringLiteral("1003"));   // Cid first
    pressKey(Qt::Key_Left);
    pressKey(Qt::Key_Space);   // "Check Num", ascending
    EXPECT_EQ(window->model()->checkNo(0), QStringLiteral("1001"));
    // A non-null decoration on the Check Num title is the sort mark, so the header shows which
    // column sorts.
    EXPECT_EQ(window->model()->headerData(RegisterModel::CheckNum, Qt::Horizontal, Qt::DecorationRole).isNull(), false);
}

// --- the other windows ---------------------------------------------------------------

namespace {

// A window shown on a fresh account, found again by the control the keys reach.
struct WindowCase {
    // Used in test names and by PrintTo, so it must stay a plain identifier.
    const char* name;
    std::function<std::unique_ptr<QWidget>(AccountSession&)> open;
};

// The base for the tests on the other windows. The account starts with no checks unless a test
// adds them.
class WindowKeys : public ::testing::Test {
protected:
    // As in the other fixtures, the shared prompt record is cleared and the clock fixed before the
    // test's windows are built.
    WindowKeys() : clock(QDateTime(QDate(2014, 3, 20), QTime(9, 30))) { scripted().reset(); }

    FixedClock clock;
    AccountFixture account;
};

// A hint mark is a QLabel that answers a key as a click would, with one message. Each mark is
// tried with Space and with Return.
struct HintMarkCase {
    WindowCase window;
    // Found with findChild<QLabel*>, so it must name a QLabel.
    const char* mark;   // the mark's object name
    const char* message;
    Qt::Key key;
};

void PrintTo(const HintMarkCase& c, std::ostream* out)
{
    *out << c.window.name << " " << c.mark;
}

const WindowCase kEntryWindow{"CheckEntry", [](AccountSession& s) -> std::unique_ptr<QWidget> {
                                  return std::make_unique<CheckEntryDialog>(s);
                              }};
const WindowCase kSetupWindow{"CheckSetup", [](AccountSession& s) -> std::unique_ptr<QWidget> {
                                  return std::make_unique<CheckSetupDialog>(s);
                              }};
// Compared whole with what scripted() records, so the text must match what the window shows
// character for character.
const char* const kCheckNumberHint =
    "If you want to reset check number, please go to top menu'settings -> check setup -> current check No'.";
const char* const kPictureHint = "If you do not need these images, you can clear this text box with DELETE key. you can "
                                 "only use image file(.bmp,.jpg,.gif) for the logo and signature";

// gtest's WithParamInterface adds GetParam() to the plain fixture, so each instance still gets
// WindowKeys' fresh account and fixed clock.
class HintMarkKeys : public WindowKeys, public ::testing::WithParamInterface<HintMarkCase> {};

} // namespace

TEST_P(HintMarkKeys, TabReachesTheMarkAndTheKeyExplainsAsAClickDoes)
{
    const HintMarkCase& c = GetParam();
    std::unique_ptr<QWidget> window = c.window.open(account.session);
    showActive(window.get());
    auto* mark = window->findChild<QLabel*>(QString::fromLatin1(c.mark));
    ASSERT_NE(mark, nullptr);
    // A mark that Tab stops on needs a name a screen reader can read.
    EXPECT_FALSE(mark->accessibleName().isEmpty());
    ASSERT_TRUE(tabTo(window.get(), mark));
    pressKey(c.key);
    // Exactly one message, and no other, is shown by the key.
    EXPECT_EQ(scripted().messages, QStringList{QString::fromLatin1(c.message)});
}

INSTANTIATE_TEST_SUITE_P(
    EveryMark, HintMarkKeys,
    ::testing::Values(HintMarkCase{kEntryWindow, "Image1", kCheckNumberHint, Qt::Key_Space},
                      HintMarkCase{kEntryWindow, "Image1", kCheckNumberHint, Qt::Key_Return},
                      HintMarkCase{kSetupWindow, "Image2", kPictureHint, Qt::Key_Space},
                      HintMarkCase{kSetupWindow, "Image3", kPictureHint, Qt::Key_Return}),
    [](const ::testing::TestParamInfo<HintMarkCase>& testCase) {
        // The key is named by hand because only Space and Return are used. The two keys on one
        // mark then give distinct names.
        return std::string(testCase.param.window.name) + "_" + testCase.param.mark + "_"
               + (testCase.param.key == Qt::Key_Space ? "Space" : "Return");
    });

namespace {

// The designer, one of its items, and what selecting it must show. The item number goes to
// itemControl and to the T200 ID column.
struct DesignerItemCase {
    WindowCase window;
    int item;
    const char* itemName;   // what the name editor shows once it is selected
    // An empty string means nothing is run. The test checks the first character, not the pointer.
    const char* rowSql;     // the item's row, where a new account has none
};

void PrintTo(const DesignerItemCase& c, std::ostream* out)
{
    *out << c.window.name << " " << c.item;
}

// One fixture serves both designers. Each item control is found through the concrete designer
// type.
class DesignerKeys : public WindowKeys, public ::testing::WithParamInterface<DesignerItemCase> {};

} // namespace

TEST_P(DesignerKeys, TabReachesAnItemSpaceSelectsItAndItsPositionIsTyped)
{
    const DesignerItemCase& c = GetParam();
    // The layout case passes "", so only the stub case inserts a row, for item 32, before the
    // window reads the table.
    if (*c.rowSql)
        account.exec(QString::fromLatin1(c.rowSql));
    std::unique_ptr<QWidget> window = c.window.open(account.session);
    // The open functions build only LayoutDesignerDialog or StubDesignerDialog, so the cast to
    // their DesignerDialog base is assumed to hold.
    auto* designer = static_cast<DesignerDialog*>(window.get());
    showActive(window.get());
    // A starting value only. qobject_cast replaces it with the item's control whenever the dialog
    // is one of the two designers.
    QWidget* item = designer->findChildren<QWidget*>().value(0);
    if (auto* layout = qobject_cast<LayoutDesignerDialog*>(designer))
        item = layout->itemControl(c.item);
    else if (auto* stub = qobject_cast<StubDesignerDialog*>(designer))
        item = stub->itemControl(c.item);
    ASSERT_NE(item, nullptr);
    // The X spin stays disabled until an item is selected, so its enabled state shows whether the
    // item was selected.
    ASSERT_FALSE(designer->xPositionSpin()->isEnabled());
    ASSERT_TRUE(tabTo(window.get(), item));
    // Passing over an item selects nothing: Space selects it, as a press does.
    EXPECT_FALSE(designer->xPositionSpin()->isEnabled());
    // Space selects the item as a mouse press does: the name editor shows the item's name, the
    // drag index points at it, the position spins are enabled and the item is drawn in red.
    pressKey(Qt::Key_Space);
    EXPECT_EQ(designer->itemNameEdit()->text().toStdString(), c.itemName);
    EXPECT_EQ(designer->drag().index, designer->indexOfItem(c.item));
    ASSERT_TRUE(designer->xPositionSpin()->isEnabled());
    EXPECT_EQ(item->palette().color(QPalette::WindowText), QColor(Qt::red));

    // The spin edit stands in for the drag: 1.5 inches is 165 pixels at 110.
    ASSERT_TRUE(tabTo(window.get(), designer->xPositionSpin()));
    // Ctrl+A selects the spin's text, so the typed "1.5" replaces it and is not appended. Tab then
    // commits the value and moves the focus on.
    pressKey(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused(), QStringLiteral("1.5"));
    pressKey(Qt::Key_Tab);
    // 1.5 inches at 110 pixels per inch is 165 pixels.
    EXPECT_EQ(item->x(), 165);
    // The item keeps the position as the text "1.5", as the spin shows it.
    EXPECT_EQ(designer->items()[designer->indexOfItem(c.item)].xPos, QStringLiteral("1.5"));
}

// The arrow keys step a position as a drag moves the item: at once on
// screen, and into what Save, reached by Tab and pressed with Space, stores.
TEST_P(DesignerKeys, TheArrowKeysMoveTheSelectedItemAndSaveStoresWhereItStands)
{
    // The same setup as the test above, but the selection is reached only through the item's
    // control.
    const DesignerItemCase& c = GetParam();
    if (*c.rowSql)
        account.exec(QString::fromLatin1(c.rowSql));
    std::unique_ptr<QWidget> window = c.window.open(account.session);
    auto* designer = static_cast<DesignerDialog*>(window.get());
    showActive(window.get());
    QWidget* item = nullptr;
    if (auto* layout = qobject_cast<LayoutDesignerDialog*>(designer))
        item = layout->itemControl(c.item);
    else if (auto* stub = qobject_cast<StubDesignerDialog*>(designer))
        item = stub->itemControl(c.item);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(tabTo(window.get(), item));
    pressKey(Qt::Key_Space);

    ASSERT_TRUE(tabTo(window.get(), designer->xPositionSpin()));
    // Two Up presses step the X spin by 0.01 each, so the expected value is the shown value plus
    // 0.02. For example, 0.50 becomes 0.52.
    const double x = designer->xPositionSpin()->shownText().toDouble() + 0.02;
    pressKey(Qt::Key_Up);
    pressKey(Qt::Key_Up);
    pressKey(Qt::Key_Tab);
    // Tab from the X spin goes straight on to the Y spin.
    ASSERT_TRUE(hasFocus(designer->yPositionSpin()));
    // One Down press takes 0.01 off Y.
    const double y = designer->yPositionSpin()->shownText().toDouble() - 0.01;
    pressKey(Qt::Key_Down);
    // The item moves on screen as soon as the spins change, with no need for Save.
    EXPECT_EQ(item->pos(), QPoint(inchesToPixels(x, kScreenPixelsPerInch), inchesToPixels(y, kScreenPixelsPerInch)));

    ASSERT_TRUE(tabTo(window.get(), designer->saveButton()));
    // Save is reached by Tab and pressed with Space, the same as every other button here.
    pressKey(Qt::Key_Space);
    EXPECT_EQ(scripted().messages, QStringList{QStringLiteral("The database updated.")});
    // Reads one position column of the item's T200 row, as a double.
    const auto stored = [&](const char* column) {
        return account.scalar(QStringLiteral("select %1 from T200 where ID=%2").arg(QLatin1String(column)).arg(c.item))
            .toDouble();
    };
    // x was summed in double arithmetic, so 0.50 + 0.02 can carry a trailing binary digit.
    // Rounding it to two places, as the spin shows it, is what the stored "0.52" is compared with.
    EXPECT_DOUBLE_EQ(stored("XPos"), QString::number(x, 'f', 2).toDouble());
    EXPECT_DOUBLE_EQ(stored("YPos"), QString::number(y, 'f', 2).toDouble());
}

// The layout designer already has item 19 on a new account. The stub designer gets item 32's row
// from the insert.
INSTANTIATE_TEST_SUITE_P(
    BothDesigners, DesignerKeys,
    ::testing::Values(DesignerItemCase{{"LayoutDesigner",
                                        [](AccountSession& s) -> std::unique_ptr<QWidget> {
                                            return std::make_unique<LayoutDesignerDialog>(s, kScreenPixelsPerInch);
                                        }},
                                       19,
                                       "Payee Name",
                                       ""},
                      DesignerItemCase{{"StubDesigner",
                                        [](AccountSession& s) -> std::unique_ptr<QWidget> {
                                            // The same pixels-per-inch value as the layout
                                            // designer, so inchesToPixels in the tests above
                                            // applies to both.
                                            return std::make_unique<StubDesignerDialog>(s, kScreenPixelsPerInch);
                                        }},
                                       32,
                                       "Stub Amount",
                                       "insert into T200 (ID, FldName, FldText, FldFontName, FldFontSize, FldFontType, "
                                       "FldType, LnThick, XPos, YPos, XEndPos, YEndPos, Display) values (32, "
                                       "'Stub Amount', '100.00', 'Times New Roman', '12', '0', 'Regular', '0', '2', "
                                       "'0.5', '0', '0', '1')"}),
    [](const ::testing::TestParamInfo<DesignerItemCase>& testCase) { return std::string(testCase.param.window.name); });

// PageUp steps a setup spin by 0.10 and Up by 0.01. Update, pressed with Space, stores both values
// in T100.
TEST_F(WindowKeys, CheckSetupsNumberFieldsStepByKeysAndUpdateStoresThem)
{
    CheckSetupDialog setup(account.session);
    showActive(&setup);
    ASSERT_TRUE(tabTo(&setup, setup.offsetRightSpin()));
    pressKey(Qt::Key_PageUp); // 0.00 to 0.10
    ASSERT_TRUE(tabTo(&setup, setup.checkMarginSpin()));
    pressKey(Qt::Key_Up); // 0.36 to 0.37
    ASSERT_TRUE(tabTo(&setup, setup.updateButton()));
    pressKey(Qt::Key_Space);
    EXPECT_EQ(scripted().messages, QStringList{QStringLiteral("Database updated.")});
    EXPECT_DOUBLE_EQ(account.scalar(QStringLiteral("select OffsetRight from T100")).toDouble(), 0.1);
    EXPECT_DOUBLE_EQ(account.scalar(QStringLiteral("select CheckMargin from T100")).toDouble(), 0.37);
}

// Edit renames the entry the keys stand on: the one the list opens its focus
// on, in a one-entry list too, or the one the arrows reach. The name is typed
// and saved by keys as well.
TEST_F(WindowKeys, CategoriesEditRenamesTheEntryTheKeysStandOn)
{
    // The category is added on disk before the dialog opens, so the list already holds it.
    addCategory(account.path(), QStringLiteral("Food"));
    CategoriesDialog categories(account.session);
    showActive(&categories);
    // The list has the focus as the dialog opens, with no Tab, so Edit acts on the entry it stands
    // on.
    ASSERT_TRUE(hasFocus(categories.categoriesView()));
    QStringList offered;
    // Returns a handler that OnModal runs when a CategoryNameDialog goes modal. name is copied in,
    // and offered is shared, so each dialog adds the name it opened with.
    auto renameTo = [&](const QString& name) {
        return [&offered, name](CategoryNameDialog* d) {
            // The modal dialog is made the active window so that keys sent to focused() reach its
            // name edit.
            QApplication::setActiveWindow(d);
            offered << d->nameEdit()->text();
            // Everything is selected first, so the new name replaces the offered one and is not
            // added to it.
            d->nameEdit()->selectAll();
            QTest::keyClicks(focused(), name);
            ASSERT_TRUE(tabTo(d, d->saveButton()));
            pressKey(Qt::Key_Space);
        };
    };
    {
        // Scoped so that this handler is removed before the next dialog opens with another
        // handler.
        OnModal<CategoryNameDialog> dialog(renameTo(QStringLiteral("Groceries")));
        ASSERT_TRUE(tabTo(&categories, categories.renameButton()));
        pressKey(Qt::Key_Space);
        // seen counts the dialogs the handler met: one press gives one dialog.
        EXPECT_EQ(dialog.seen, 1);
    }
    // After the first rename the list holds Groceries. Travel is added after it, and a new dialog
    // is opened so it loads both.
    addCategory(account.path(), QStringLiteral("Travel"));
    CategoriesDialog again(account.session);
    showActive(&again);
    {
        OnModal<CategoryNameDialog> dialog(renameTo(QStringLiteral("Trips")));
        ASSERT_TRUE(hasFocus(again.categoriesView()));
        // Down moves from the first entry, Groceries, to Travel, so Edit must offer Travel.
        pressKey(Qt::Key_Down);
        ASSERT_TRUE(tabTo(&again, again.renameButton()));
        pressKey(Qt::Key_Space);
        EXPECT_EQ(dialog.seen, 1);
    }
    // The names offered show which entry each Edit acted on: the one the list opened on, then the
    // one the arrow reached.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Food"), QStringLiteral("Travel")}));
    EXPECT_EQ(categoryList(account.path()).value(0).name, QStringLiteral("Groceries"));
    EXPECT_EQ(categoryList(account.path()).value(1).name, QStringLiteral("Trips"));
}

// With an empty list, Edit opens no dialog. The handler rejects one in case it appears, so the
// test cannot hang.
TEST_F(WindowKeys, CategoriesEditWithoutAnyEntryRenamesNothing)
{
    CategoriesDialog categories(account.session);
    showActive(&categories);
    OnModal<CategoryNameDialog> dialog([](CategoryNameDialog* d) { d->reject(); });
    ASSERT_TRUE(tabTo(&categories, categories.renameButton()));
    pressKey(Qt::Key_Space);
    // processEvents lets any dialog queued by the press come up before seen is read.
    QApplication::processEvents();
    EXPECT_EQ(dialog.seen, 0);
    EXPECT_TRUE(categoryList(account.path()).isEmpty());
}

// --- Tab order -----------------------------------------------------------------------

namespace {

// The controls Tab stops on, once round from the one with the focus.
QList<QWidget*> tabRound()
{
    // The round goes on until the focus returns to the control it started from. The cap of 200
    // stops a chain that never comes back.
    QList<QWidget*> stops;
    QWidget* start = focused();
    // A null focus also ends the round.
    for (QWidget* at = start; at && stops.size() < 200;) {
        stops << at;
        pressKey(Qt::Key_Tab);
        at = focused();
        if (at == start)
            break;
    }
    return stops;
}

// A control by what a reader sees of it: its text or its name.
std::string seen(const QWidget* control)
{
    // A label is shown by its first 20 characters, so long hint texts stay short in failure
    // messages.
    if (const auto* label = qobject_cast<const QLabel*>(control); label && !label->text().isEmpty())
        return label->text().left(20).toStdString();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text().toStdString();
    // An unnamed control is shown by its parent's object name, so a part of a named control is
    // reported as that control.
    return (control->objectName().isEmpty() && control->parentWidget() ? control->parentWidget() : control)
        ->objectName()
        .toStdString();
}

// The round is joined with " | " in the order Tab visited it. It is printed when a test fails.
std::string seen(const QList<QWidget*>& controls)
{
    std::string out;
    for (const QWidget* control : controls)
        out += (out.empty() ? "" : " | ") + seen(control);
    return out;
}

// The stops as the controls they stand for (a date field's part counts as
// the date field).
QList<QWidget*> asControls(QList<QWidget*> stops, const QList<QWidget*>& controls)
{
    // The list is taken by value, so the caller's stops are untouched. A stop that is the focus
    // proxy of one of the given controls is replaced by that control.
    for (QWidget*& stop : stops)
        for (QWidget* control : controls)
            if (control->focusProxy() == stop)
                stop = control;
    return stops;
}

// The item numbers of the stops on a designer's items, in Tab's order.
template <class Designer>
QList<int> itemStops(const Designer& designer, const QList<QWidget*>& stops)
{
    // Checks IDs 1 to 38 against each stop. A stop that is no item is left out, so the result
    // keeps only the items, in Tab's order.
    QList<int> items;
    for (const QWidget* stop : stops)
        for (int id = 1; id <= 38; ++id)
            if (designer.itemControl(id) == stop)
                items << id;
    return items;
}

// True when `items` holds `inOrder` in that order (others may stand between).
bool holdsInOrder(const QList<int>& items, const QList<int>& inOrder)
{
    // Each search starts where the last id was found. For {7, 6, 5, 9}: {6, 5} finds 6 at 1 and
    // then 5 at 2, so true. {5, 6} finds 5 at 2 but no 6 from there on, so false.
    qsizetype from = 0;
    for (int id : inOrder) {
        from = items.indexOf(id, from);
        if (from < 0)
            return false;
    }
    return true;
}

} // namespace

// The entry window opens at the top of the form and Tab reads it down: the
// check number's hint, the date, then the payee and what lies below.
TEST_F(WindowKeys, CheckEntryTabsInReadingOrderFromWhereItOpens)
{
    CheckEntryDialog entry(account.session);
    showActive(&entry);
    // The hint mark comes first because the window opens with the focus on it. The round starts
    // there and ends at Close.
    const QList<QWidget*> order = {entry.findChild<QWidget*>(QStringLiteral("Image1")),
                                   entry.dateEdit(),
                                   entry.payeeBox(),
                                   entry.amountEdit(),
                                   entry.memoEdit(),
                                   entry.categoryBox(),
                                   entry.editCategoriesButton(),
                                   entry.noteEdit(),
                                   entry.saveButton(),
                                   entry.findChild<QWidget*>(QStringLiteral("btnClose"))};
    // The date field's part is counted as the field, so the round can be compared with the list of
    // controls as they are named.
    const QList<QWidget*> round = asControls(tabRound(), order);
    EXPECT_EQ(round, order) << seen(round);
}

// The layout designer's items come first, as the eye reads the check: the
// owner's name top left, each line from the left; then the editors below.
TEST_F(WindowKeys, LayoutDesignerTabsThroughItsItemsInReadingOrder)
{
    // Opened on a new account, so the items stand where the default layout puts them.
    LayoutDesignerDialog designer(account.session, kScreenPixelsPerInch);
    showActive(&designer);
    const QList<QWidget*> round = tabRound();
    const QList<int> items = itemStops(designer, round);
    ASSERT_FALSE(items.isEmpty()) << seen(round);
    // Item 7 stands top left, so the round starts on it.
    EXPECT_EQ(items.first(), 7) << seen(round);
    // The items must fill the first places in the round, before any editor. The first items.size()
    // stops must yield all the items in the same order.
    EXPECT_EQ(itemStops(designer, round.mid(0, items.size())), items) << "the items come first: " << seen(round);
    EXPECT_TRUE(holdsInOrder(items, {6, 5}));               // "No." 101
    EXPECT_TRUE(holdsInOrder(items, {9, 8}));               // "Date" 03/20/2014
    EXPECT_TRUE(holdsInOrder(items, {17, 15, 19, 10, 1}));  // Pay To The, Order Of, payee, $, amount
    EXPECT_TRUE(holdsInOrder(items, {16, 22, 29, 2, 3}));   // the pay line, the words, "Dollars", their line, the bank
    EXPECT_TRUE(holdsInOrder(items, {14, 12, 13, 21, 37})); // "For:", memo, its line, the signature line, MICR
    EXPECT_EQ(items.last(), 37);
    // 24 item stops, each item once. Items the window hides get no stop.
    EXPECT_EQ(items.size(), 24) << "every item shown, once; the custom items are hidden";
}

// The order is taken where the items stand when the window opens: a moved
// item keeps its turn, and Restore to Default orders them anew.
TEST_F(WindowKeys, LayoutDesignerTabOrderStaysWhileAnItemMovesAndFollowsARestore)
{
    // The payee is put at the top left before the window opens, so it takes the first turn and the
    // focus.
    account.exec(QStringLiteral("update T200 set XPos='0.05', YPos='0.02' where ID=19"));
    LayoutDesignerDialog designer(account.session, kScreenPixelsPerInch);
    showActive(&designer);
    QWidget* payee = designer.itemControl(19);
    ASSERT_TRUE(hasFocus(payee)) << "the payee stands top left";

    // Space selects the payee. Its Y position is then typed into the Y spin.
    pressKey(Qt::Key_Space);
    ASSERT_TRUE(tabTo(&designer, designer.yPositionSpin()));
    pressKey(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused(), QStringLiteral("2.5"));
    pressKey(Qt::Key_Tab);
    // 2.5 inches at 110 pixels per inch is 275 pixels, well below item 7.
    ASSERT_EQ(payee->y(), 275);
    // A Tab reason makes the round start on the payee, as when reached by Tab.
    payee->setFocus(Qt::TabFocusReason);
    QList<int> items = itemStops(designer, tabRound());
    // The order set when the window opened still holds. The payee keeps its first turn, with item
    // 7 after it, although it now stands lower.
    EXPECT_EQ(items.value(0), 19);
    EXPECT_EQ(items.value(1), 7);

    ASSERT_TRUE(tabTo(&designer, designer.restoreButton()));
    // Restore to Default puts the items back and orders the turns again from where they now stand.
    pressKey(Qt::Key_Space);
    designer.itemControl(7)->setFocus(Qt::TabFocusReason);
    items = itemStops(designer, tabRound());
    EXPECT_EQ(items.value(0), 7);
    EXPECT_TRUE(holdsInOrder(items, {17, 15, 19, 10, 1}));
}

// The stub's labels, where the form has them: the check number and the date
// on the top line, then down the stub.
TEST_F(WindowKeys, StubDesignerTabsThroughItsLabelsInReadingOrder)
{
    StubDesignerDialog designer(account.session, kScreenPixelsPerInch);
    showActive(&designer);
    const QList<QWidget*> round = tabRound();
    // Only these seven items are stops on a new account. The order reads the top line first, 31
    // then 30, then goes down the stub.
    EXPECT_EQ(itemStops(designer, round), (QList<int>{31, 30, 32, 36, 33, 34, 35})) << seen(round);
    // The first seven stops of the round are exactly those labels.
    EXPECT_EQ(itemStops(designer, round.mid(0, 7)).size(), 7) << "the labels come first: " << seen(round);
}

TEST_F(WindowKeys, TabLeavesTheReportListForTheNextControl)
{
    // Two checks give the report list a second row for Down to reach.
    account.addCheck(1001, QStringLiteral("Ann"), 10, QStringLiteral("20140310"));
    account.addCheck(1002, QStringLiteral("Bob"), 20, QStringLiteral("20140311"));
    CheckReportDialog report(account.session, kScreenPixelsPerInch);
    showActive(&report);
    ASSERT_TRUE(tabTo(&report, report.checksView()));
    pressKey(Qt::Key_Down);
    EXPECT_EQ(report.checksView()->currentIndex().row(), 1);
    // Tab leaves the list for the From date field; it does not step through cells.
    pressKey(Qt::Key_Tab);
    EXPECT_FALSE(hasFocus(report.checksView()));
    EXPECT_TRUE(hasFocus(report.findChild<DateEdit*>(QStringLiteral("DateEdit1"))));
    ASSERT_TRUE(tabTo(&report, report.checksView()));
    // Going backwards, Shift+Tab stops on the list's header before reaching Print.
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(hasFocus(report.checksView()->horizontalHeader()));   // the titles above the rows
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), static_cast<QWidget*>(report.printButton()));
}

// The report's columns move and resize by dragging their titles; the keys do
// the same on the title Tab reaches.
TEST_F(WindowKeys, TheReportsColumnsMoveAndResizeFromTheKeys)
{
    account.addCheck(1001, QStringLiteral("Ann"), 10, QStringLiteral("20140310"));
    CheckReportDialog report(account.session, kScreenPixelsPerInch);
    showActive(&report);
    QHeaderView* titles = report.checksView()->horizontalHeader();
    ASSERT_TRUE(tabTo(&report, titles));
    // Saved so the resize below can be measured from it.
    const int firstWidth = titles->sectionSize(0);

    // Ctrl+Right moves column 0 one place right. logicalIndex(0) == 1 shows that column 1 now
    // stands first.
    pressKey(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(titles->visualIndex(0), 1);
    EXPECT_EQ(titles->logicalIndex(0), 1);
    pressKey(Qt::Key_Right, Qt::ControlModifier);
    // The keys follow the column they moved, so the second Ctrl+Right moves column 0 again, not
    // the one now standing first.
    EXPECT_EQ(titles->visualIndex(0), 2);   // the keys stay on the column they move
    pressKey(Qt::Key_Left, Qt::ControlModifier);
    pressKey(Qt::Key_Left, Qt::ControlModifier);
    pressKey(Qt::Key_Left, Qt::ControlModifier);   // already first: stays
    EXPECT_EQ(titles->visualIndex(0), 0);

    // Shift with Plus and a bare '=' each widen the focused column by 10, so 20 in all.
    pressKey(Qt::Key_Plus, Qt::ShiftModifier);
    pressKey(Qt::Key_Equal);
    EXPECT_EQ(titles->sectionSize(0), firstWidth + 20);
    // Fifty Minus presses shrink the column by more than its width. The column stops at the
    // header's minimum section size.
    for (int press = 0; press < 50; ++press)
        pressKey(Qt::Key_Minus);
    EXPECT_EQ(titles->sectionSize(0), titles->minimumSectionSize());
    EXPECT_TRUE(hasFocus(titles));
}

// The register's columns keep their order, as a drag keeps it; their widths
// change from the keys as a drag changes them.
TEST_F(RegisterKeys, TheRegistersColumnsKeepTheirOrderAndResizeFromTheKeys)
{
    // The register's header gets the same keys as the report's, but Ctrl+Right must not move a
    // column.
    auto window = openWindow();
    QHeaderView* titles = window->registerView()->horizontalHeader();
    ASSERT_TRUE(tabTo(window.get(), titles));
    pressKey(Qt::Key_Right);
    // The section the keys act on, taken from the register's focusable header. The checks use its
    // index, not its place.
    const int focusedColumn = static_cast<FocusableHeaderView*>(titles)->focusedSection();
    const int visual = titles->visualIndex(focusedColumn);
    const int width = titles->sectionSize(focusedColumn);
    pressKey(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(titles->visualIndex(focusedColumn), visual);
    pressKey(Qt::Key_Plus, Qt::ShiftModifier);
    // One Plus widens the column by 10 and one Minus takes the 10 back.
    EXPECT_EQ(titles->sectionSize(focusedColumn), width + 10);
    pressKey(Qt::Key_Minus);
    EXPECT_EQ(titles->sectionSize(focusedColumn), width);
}

// No menu item has a shortcut; Alt reaches the menu bar, as Qt gives it.
TEST_F(WindowKeys, AltReachesTheMenuBarAndTheArrowsAndReturnChooseAnItem)
{
    MainWindow window(account.session);
    window.reloadAccount();
    showActive(&window);
    // A lone Alt press and release makes the menu bar active on its first title.
    pressKey(Qt::Key_Alt);
    ASSERT_NE(window.menuBar()->activeAction(), nullptr);
    EXPECT_EQ(window.menuBar()->activeAction()->text(), QStringLiteral("File"));
    int about = 0;
    // Counts the About dialogs that go modal and rejects each one, so the event loop does not stay
    // inside a dialog.
    OnModal<AboutDialog> answer([&](AboutDialog* d) {
        ++about;
        d->reject();
    });
    // Help is the last title: Left from File wraps round to it.
    pressKey(Qt::Key_Left);
    EXPECT_EQ(window.menuBar()->activeAction()->text(), QStringLiteral("Help"));
    // Down opens the Help menu. The active popup shows it is open before Return chooses the item.
    pressKey(Qt::Key_Down);   // opens Help on "About Penvora ..."
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    pressKey(Qt::Key_Return);
    // The choice runs from the event loop once the menu has closed.
    for (int turn = 0; turn < 100 && about == 0; ++turn)
        QApplication::processEvents();
    EXPECT_EQ(about, 1);
}

// --- Return on a button ----------------------------------------------------------

namespace {

// A window with a push button Tab reaches; `expectPressed` arranges what the
// press will meet (a modal window to answer), presses it with `press` and
// checks that it did what a click does.
struct ReturnButtonCase {
    // Used as the test name's first part and by PrintTo.
    const char* name;
    std::function<std::unique_ptr<QWidget>(AccountSession&)> open;
    const char* button;   // its object name
    // Prepares what the press will meet, calls press once and checks the result. The test around
    // it checks that exactly one click was sent.
    std::function<void(QWidget* window, AccountFixture& account, const std::function<void()>& press)> expectPressed;
};

struct ReturnKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

void PrintTo(const ReturnButtonCase& c, std::ostream* out)
{
    *out << c.name;
}

void PrintTo(const ReturnKey& key, std::ostream* out)
{
    *out << key.name;
}

// Counts the rows of T104, where the entry dialog's Save stores a check.
int checkRows(const AccountFixture& account)
{
    return account.scalar(QStringLiteral("select count(*) from T104")).toInt();
}

// Six windows, each with one button. Each case is tried with Return and with the keypad Enter.
const ReturnButtonCase kReturnButtons[] = {
    {"CheckEntrySave",
     [](AccountSession& s) -> std::unique_ptr<QWidget> { return std::make_unique<CheckEntryDialog>(s); },
     "BtnSave",
     [](QWidget* window, AccountFixture& account, const std::function<void()>& press) {
         auto* entry = static_cast<CheckEntryDialog*>(window);
         // A payee and an amount are filled in first, so Save stores a check and shows its message
         // rather than stopping.
         entry->payeeBox()->setEditText(QStringLiteral("Ann"));
         entry->amountEdit()->setText(QStringLiteral("12.50"));
         press();
         EXPECT_EQ(checkRows(account), 1);
         EXPECT_EQ(scripted().messages, QStringList{QStringLiteral("The database is saved!")});
         EXPECT_FALSE(entry->isVisible());
     }},
    {"CategoryInputSave",
     [](AccountSession&) -> std::unique_ptr<QWidget> { return std::make_unique<CategoryNameDialog>(); },
     "btnSave",
     [](QWidget* window, AccountFixture&, const std::function<void()>& press) {
         press();
         EXPECT_EQ(static_cast<QDialog*>(window)->result(), QDialog::Accepted);
         EXPECT_FALSE(window->isVisible());
     }},
    {"AddNewAccount",
     [](AccountSession& s) -> std::unique_ptr<QWidget> { return std::make_unique<NewAccountDialog>(s); },
     "btnAdd",
     [](QWidget* window, AccountFixture& account, const std::function<void()>& press) {
         // Adding an account opens the check setup modally. The handler rejects it so the press
         // can finish.
         static_cast<NewAccountDialog*>(window)->accountNameEdit()->setText(QStringLiteral("Savings"));
         OnModal<CheckSetupDialog> setup([](CheckSetupDialog* d) { d->reject(); });
         press();
         EXPECT_EQ(setup.seen, 1);
         // The new account's file exists at the path the session gives for its name.
         EXPECT_TRUE(QFile::exists(account.session.accountPath(QStringLiteral("Savings"))));
         EXPECT_EQ(static_cast<QDialog*>(window)->result(), QDialog::Accepted);
     }},
    {"SelectAccountOk",
     [](AccountSession& s) -> std::unique_ptr<QWidget> { return std::make_unique<SelectAccountDialog>(s); },
     "Button1",
     [](QWidget* window, AccountFixture&, const std::function<void()>& press) {
         press();
         EXPECT_EQ(static_cast<QDialog*>(window)->result(), QDialog::Accepted);
     }},
    {"BackupReminderClose",
     [](AccountSession& s) -> std::unique_ptr<QWidget> { return std::make_unique<BackupReminderDialog>(s); },
     "btnclose",
     [](QWidget* window, AccountFixture&, const std::function<void()>& press) {
         int endings = 0;
         // Closing the reminder ends the program. The handler is swapped so the end is counted,
         // not carried out, and it is cleared again after the press.
         setEndProgramHandler([&] { ++endings; });
         press();
         setEndProgramHandler({});
         EXPECT_EQ(endings, 1);
         EXPECT_EQ(static_cast<QDialog*>(window)->result(), QDialog::Accepted);
     }},
    {"MainWindowNew",
     [](AccountSession& s) -> std::unique_ptr<QWidget> {
         auto w = std::make_unique<MainWindow>(s);
         w->reloadAccount();
         return w;
     },
     "btnNew",
     [](QWidget*, AccountFixture&, const std::function<void()>& press) {
         // New opens the entry dialog modally. It is rejected at once and counted.
         OnModal<CheckEntryDialog> entry([](CheckEntryDialog* d) { d->reject(); });
         press();
         EXPECT_EQ(entry.seen, 1);
     }},
};

// The keypad Enter comes with KeypadModifier, as Qt sends it.
const ReturnKey kReturnKeys[] = {
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier},
};

class ReturnOnButton : public WindowKeys,
                       public ::testing::WithParamInterface<std::tuple<ReturnButtonCase, ReturnKey>> {};

} // namespace

TEST_P(ReturnOnButton, PressesTheFocusedButtonOnceAsAClickDoes)
{
    // Bound by reference into GetParam()'s tuple.
    const auto& [c, key] = GetParam();
    std::unique_ptr<QWidget> window = c.open(account.session);
    showActive(window.get());
    // The button is found by object name and must be a QPushButton.
    auto* button = window->findChild<QPushButton*>(QString::fromLatin1(c.button));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(tabTo(window.get(), button));
    int clicks = 0;
    // Connected after the focus has reached the button, so only the press made in expectPressed is
    // counted.
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    // In C++17 a lambda cannot capture a structured binding, so key is copied into the lambda by
    // an init-capture.
    c.expectPressed(window.get(), account, [&, key = key] { pressKey(key.key, key.modifiers); });
    EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, ReturnOnButton,
                         ::testing::Combine(::testing::ValuesIn(kReturnButtons), ::testing::ValuesIn(kReturnKeys)),
                         [](const ::testing::TestParamInfo<std::tuple<ReturnButtonCase, ReturnKey>>& testCase) {
                             return std::string(std::get<0>(testCase.param).name) + "_"
                                    + std::get<1>(testCase.param).name;
                         });

namespace {

// What a button sends while a key is held on it: its signals in order.
QStringList signalsWhileHeld(QPushButton* button, Qt::Key key)
{
    // Each connection is kept so it can be cut before returning. Otherwise a second call on the
    // same button would fire this call's lambdas into a list that no longer exists.
    QStringList sent;
    const auto pressed = QObject::connect(button, &QPushButton::pressed, [&] { sent << QStringLiteral("pressed"); });
    const auto released = QObject::connect(button, &QPushButton::released, [&] { sent << QStringLiteral("released"); });
    const auto clicked = QObject::connect(button, &QPushButton::clicked, [&] { sent << QStringLiteral("clicked"); });
    // A held key: the first press, then the keyboard's repeats (a release
    // and a press each, both marked as repeats), then the last release.
    auto send = [&](QEvent::Type type, bool repeat) {
        // The text is a space or a carriage return, as a keyboard sends these keys.
        QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"),
                        repeat);
        // sendEvent delivers the event at once to the focused widget, so the signals have all
        // arrived when the function returns.
        QApplication::sendEvent(focused(), &event);
    };
    send(QEvent::KeyPress, false);
    // Three repeats, each a release then a press, both marked as auto-repeat, between the first
    // press and the last release.
    for (int repeat = 0; repeat < 3; ++repeat) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    send(QEvent::KeyRelease, false);
    QObject::disconnect(pressed);
    QObject::disconnect(released);
    QObject::disconnect(clicked);
    return sent;
}

} // namespace

TEST_F(WindowKeys, AHeldReturnPressesAButtonOnceAsAHeldSpaceDoes)
{
    BackupReminderDialog reminder(account.session);
    showActive(&reminder);
    ASSERT_TRUE(tabTo(&reminder, reminder.orderPaperButton()));
    // Both keys are held on the same button, one after the other. The focus stays on it between
    // them.
    const QStringList bySpace = signalsWhileHeld(reminder.orderPaperButton(), Qt::Key_Space);
    const QStringList byReturn = signalsWhileHeld(reminder.orderPaperButton(), Qt::Key_Return);
    EXPECT_EQ(bySpace, (QStringList{QStringLiteral("pressed"), QStringLiteral("released"), QStringLiteral("clicked")}));
    // Return, held, must send the same three signals in the same order as Space: one press, one
    // release, one click.
    EXPECT_EQ(byReturn, bySpace);
    // One click per held key, and each click opens one URL, so two in all.
    EXPECT_EQ(scripted().openedUrls.size(), 2);
}

// No button is a default one: Return in a field of the check presses
// nothing, whatever was typed.
TEST_F(WindowKeys, ReturnInAFieldOfTheCheckSavesNothing)
{
    CheckEntryDialog entry(account.session);
    showActive(&entry);
    int saves = 0;
    QObject::connect(entry.saveButton(), &QPushButton::clicked, [&] { ++saves; });
    entry.payeeBox()->setEditText(QStringLiteral("Ann"));
    entry.amountEdit()->setText(QStringLiteral("12.50"));
    // The date field is checked too. Return on it must not press Save either.
    const QList<QWidget*> fields{entry.payeeBox(), entry.amountEdit(), entry.memoEdit(), entry.noteEdit(),
                                 entry.dateEdit()};
    for (QWidget* field : fields) {
        ASSERT_TRUE(tabTo(&entry, field)) << field->objectName().toStdString();
        // Both Return keys are pressed in each field, so ten presses in all, none of which may
        // save.
        pressKey(Qt::Key_Return);
        pressKey(Qt::Key_Enter, Qt::KeypadModifier);
    }
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(checkRows(account), 0);
    // The dialog is still open: it did not close on Save.
    EXPECT_TRUE(entry.isVisible());
}

// --- the focus on titles and hint marks, seen and told ------------------------------

namespace {

// The colour the style gives the edge of a push button that has the keyboard
// focus, read from a real button reached by Tab.
QRgb focusedButtonEdge()
{
    // Two buttons are needed so Tab has another stop to move to. The focus reaches the second by
    // Tab, which is when the style draws the focus frame.
    QWidget window;
    auto* first = new QPushButton(QStringLiteral("First"), &window);
    first->setGeometry(10, 10, 80, 27);
    auto* second = new QPushButton(QStringLiteral("Second"), &window);
    second->setGeometry(100, 10, 80, 27);
    showActive(&window);
    EXPECT_TRUE(tabTo(&window, second));
    const QImage button = second->grab().toImage();
    // The leftmost pixel, halfway down the button, is where the frame's edge runs.
    return button.pixel(0, button.height() / 2);
}

// The left edge of a title, halfway down, as the header shows it now.
QRgb titleEdge(QHeaderView* titles, int section)
{
    // The whole viewport is grabbed, then the pixel is read at the section's left edge, halfway
    // down.
    const QImage shown = titles->viewport()->grab().toImage();
    return shown.pixel(titles->sectionViewportPosition(section), shown.height() / 2);
}

// The focus events a screen reader was told of: which object, which child.
std::vector<std::pair<QObject*, int>> toldFocus;

// Only focus events are kept, with the object and the child index told to the screen reader.
void recordFocus(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Focus)
        toldFocus.emplace_back(event->object(), event->child());
}

// Listens to what a screen reader is told while it lives.
class ScreenReaderEars {
public:
    // Installs recordFocus and keeps the listener that was there before. The destructor puts that
    // listener back, so the listening ends with the object's scope.
    ScreenReaderEars() : before_(listenToScreenReaderEvents(recordFocus)) { toldFocus.clear(); }
    ~ScreenReaderEars() { listenToScreenReaderEvents(before_); }

private:
    // The listener in place before this one, restored on destruction.
    ScreenReaderListener before_;
};

} // namespace

TEST_F(RegisterKeys, TheTitleTheKeysActOnIsFramedAsAFocusedButton)
{
    // Taken from a real button first, so the test compares with what this style draws and not a
    // fixed colour.
    const QRgb focusedEdge = focusedButtonEdge();
    auto window = openWindow();
    QHeaderView* titles = window->registerView()->horizontalHeader();
    // The header's look before it has the focus. Everything is compared with it later.
    const QImage unfocused = titles->viewport()->grab().toImage();
    ASSERT_TRUE(tabTo(window.get(), titles));
    // Right moves the header's focus from Select to Check Num.
    pressKey(Qt::Key_Right);   // "Check Num"
    EXPECT_EQ(titleEdge(titles, RegisterModel::CheckNum), focusedEdge);
    // Only the focused title changes.
    const QImage focused = titles->viewport()->grab().toImage();
    // From Payee's left edge to the right end, the header must look as it did unfocused.
    const int payeeLeft = titles->sectionViewportPosition(RegisterModel::Payee);
    EXPECT_EQ(focused.copy(payeeLeft, 0, focused.width() - payeeLeft, focused.height()),
              unfocused.copy(payeeLeft, 0, unfocused.width() - payeeLeft, unfocused.height()));

    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(titleEdge(titles, RegisterModel::CheckNum), focusedEdge);
    // Once the focus leaves, the whole header looks again exactly as it did unfocused.
    EXPECT_EQ(titles->viewport()->grab().toImage(), unfocused);
}

TEST_F(RegisterKeys, AScreenReaderIsToldWhichTitleHasTheFocusAndCanPressIt)
{
    // Made before the window, so every focus event from opening on is recorded.
    ScreenReaderEars ears;
    auto window = openWindow();
    QHeaderView* titles = window->registerView()->horizontalHeader();
    QAccessibleInterface* header = QAccessible::queryAccessibleInterface(titles);
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(tabTo(window.get(), titles));
    // Qt tells of the header itself first. Processing events lets the title's own focus event come
    // after it and be the last one recorded.
    QApplication::processEvents();   // told once Qt has told of the header itself

    const QStringList expected{QStringLiteral("Select"), QStringLiteral("Check Num"), QStringLiteral("Payee")};
    // Places 0 to 2 are Select, Check Num and Payee. Each Right must tell the focus with the child
    // index of the new title.
    for (int place = 0; place < expected.size(); ++place) {
        if (place > 0)
            pressKey(Qt::Key_Right);
        ASSERT_FALSE(toldFocus.empty());
        EXPECT_EQ(toldFocus.back(), std::make_pair(static_cast<QObject*>(titles), place));
        QAccessibleInterface* title = header->child(place);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(title->text(QAccessible::Name), expected[place]);
        EXPECT_TRUE(title->state().focusable);
        EXPECT_TRUE(title->state().focused);
        EXPECT_EQ(header->focusChild(), title);
        if (place > 0) {
            // Only one title is focused at a time: the one before it is no longer focused.
            EXPECT_FALSE(header->child(place - 1)->state().focused);
        }
        EXPECT_EQ(title->parent(), header);
        // The interface can be walked both ways, from the title to its parent and from the parent
        // back to the same child index.
        EXPECT_EQ(header->indexOfChild(title), place);
    }

    // Pressed as Space presses it: sorted by payee, Ann first.
    QAccessibleActionInterface* actions = header->child(2)->actionInterface();
    ASSERT_NE(actions, nullptr);
    // Pressing the Payee title through the accessibility action sorts as Space does. Ann, 1001,
    // ends up first.
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(window->model()->checkNo(0), QStringLiteral("1001"));

    pressKey(Qt::Key_Tab);
    EXPECT_FALSE(header->child(2)->state().focused);
    // Once Tab leaves the header, no title is focused and the header reports no focus child.
    EXPECT_EQ(header->focusChild(), nullptr);
}

TEST_F(WindowKeys, AMovedColumnsTitleIsToldAtItsNewPlace)
{
    ScreenReaderEars ears;
    account.addCheck(1001, QStringLiteral("Ann"), 10, QStringLiteral("20140310"));
    CheckReportDialog report(account.session, kScreenPixelsPerInch);
    showActive(&report);
    QHeaderView* titles = report.checksView()->horizontalHeader();
    ASSERT_TRUE(tabTo(&report, titles));
    const QString first = titles->model()->headerData(0, Qt::Horizontal).toString();
    // Ctrl+Right moves the first column to place 1. The screen reader is then told of place 1, not
    // of the column's logical index.
    pressKey(Qt::Key_Right, Qt::ControlModifier);
    ASSERT_FALSE(toldFocus.empty());
    EXPECT_EQ(toldFocus.back(), std::make_pair(static_cast<QObject*>(titles), 1));
    QAccessibleInterface* moved = QAccessible::queryAccessibleInterface(titles)->child(1);
    // The title now at place 1 carries the moved column's name.
    EXPECT_EQ(moved->text(QAccessible::Name), first);
    EXPECT_TRUE(moved->state().focused);
}

namespace {

// The marks without the keys. The focus frame and the accessibility checks use each mark once.
struct MarkCase {
    WindowCase window;
    const char* mark;
    const char* message;
};

void PrintTo(const MarkCase& c, std::ostream* out)
{
    *out << c.window.name << " " << c.mark;
}

class HintMarkFocus : public WindowKeys, public ::testing::WithParamInterface<MarkCase> {};

} // namespace

TEST_P(HintMarkFocus, TheFocusedMarkIsFramedAsAFocusedButton)
{
    // The colour a focused button's edge has. The frame beside the mark must match it only while
    // the mark has the focus.
    const QRgb focusedEdge = focusedButtonEdge();
    std::unique_ptr<QWidget> window = GetParam().window.open(account.session);
    showActive(window.get());
    auto* mark = window->findChild<QLabel*>(QString::fromLatin1(GetParam().mark));
    ASSERT_NE(mark, nullptr);
    // Two pixels left of the mark, halfway down: where the frame runs.
    auto besideMark = [&] {
        // The parent is grabbed and read two pixels left of the mark, halfway down, where the
        // frame runs outside the label.
        const QImage around = mark->parentWidget()->grab().toImage();
        return around.pixel(mark->x() - 2, mark->y() + mark->height() / 2);
    };
    // The check entry window opens on its mark: start one step on.
    if (mark->hasFocus())
        pressKey(Qt::Key_Tab);
    EXPECT_NE(besideMark(), focusedEdge);
    ASSERT_TRUE(tabTo(window.get(), mark));
    EXPECT_EQ(besideMark(), focusedEdge);
    // Tab away takes the frame off again.
    pressKey(Qt::Key_Tab);
    EXPECT_NE(besideMark(), focusedEdge);
}

TEST_P(HintMarkFocus, AScreenReaderMeetsTheMarkAsAButtonItCanPress)
{
    std::unique_ptr<QWidget> window = GetParam().window.open(account.session);
    showActive(window.get());
    auto* mark = window->findChild<QLabel*>(QString::fromLatin1(GetParam().mark));
    ASSERT_NE(mark, nullptr);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(mark);
    ASSERT_NE(reader, nullptr);
    // The label is offered to screen readers as a focusable button whose name is the mark's
    // accessible name.
    EXPECT_EQ(reader->role(), QAccessible::Button);
    EXPECT_FALSE(reader->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(reader->text(QAccessible::Name), mark->accessibleName());
    EXPECT_TRUE(reader->state().focusable);
    // The entry window opens on its mark, so the focus is moved off first. The focused state must
    // then change only when Tab reaches the mark.
    if (mark->hasFocus())
        pressKey(Qt::Key_Tab);
    EXPECT_FALSE(reader->state().focused);
    ASSERT_TRUE(tabTo(window.get(), mark));
    EXPECT_TRUE(reader->state().focused);
    ASSERT_NE(reader->actionInterface(), nullptr);
    // The accessibility press shows the same single message as a click.
    reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(scripted().messages, QStringList{QString::fromLatin1(GetParam().message)});
}

INSTANTIATE_TEST_SUITE_P(EveryMark, HintMarkFocus,
                         ::testing::Values(MarkCase{kEntryWindow, "Image1", kCheckNumberHint},
                                           MarkCase{kSetupWindow, "Image2", kPictureHint},
                                           MarkCase{kSetupWindow, "Image3", kPictureHint}),
                         [](const ::testing::TestParamInfo<MarkCase>& testCase) {
                             return std::string(testCase.param.window.name) + "_" + testCase.param.mark;
                         });

// Qt's own message boxes keep their own Return: the button with the focus
// clicks on the press, as Qt makes it, once.
TEST_F(WindowKeys, AMessageBoxAnswersReturnAsQtMakesIt)
{
    // A stock QMessageBox with Yes and No. Neither is set up by this program.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirmation"), QStringLiteral("Are you sure?"),
                    QMessageBox::Yes | QMessageBox::No);
    showActive(&box);
    QAbstractButton* no = box.button(QMessageBox::No);
    ASSERT_TRUE(tabTo(&box, no));
    int clicks = 0;
    QObject::connect(no, &QAbstractButton::clicked, [&] { ++clicks; });
    // Only the press is sent. Qt's message box clicks the focused button on the press itself, so
    // clickedButton is already No before any release.
    QTest::keyPress(focused(), Qt::Key_Return);
    EXPECT_EQ(box.clickedButton(), no);
    // The release that follows must not click a second time.
    QTest::keyRelease(no, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
}
