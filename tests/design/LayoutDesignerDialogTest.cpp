/*
 * Drives the check-layout designer dialog through its own widgets and checks the results in three
 * places: item geometry in pixels, the dialog's in-memory DesignerItem records, and the T200
 * layout rows (plus the T100 MICR flag) of a fixture account. Each test builds a fresh fixture
 * with a fixed clock and reset scripted prompts, opens the dialog, then moves items with synthetic
 * presses, moves and releases, or changes editors by keys, wheel, buttons and edit text. Save,
 * Close and Restore are then pressed, and the table is read back; reopening the dialog shows how
 * stored inches turn back into pixels. Scripted prompts collect the messages and errors the dialog
 * raises, so tests count them instead of answering dialogs. The last plain test builds printed
 * check pages to tie saved positions to the report.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <ostream>

#include "widgets/FloatSpinEdit.h"
#include "design/LayoutDesignerDialog.h"
#include "platform/Report.h"
#include "platform/Units.h"
#include "print/CheckPrinting.h"
#include "print/PagePlacement.h"
#include "support/AccountFixture.h"
#include "support/FileTriggersRun.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompts.h"
#include "support/SpinSteps.h"

using namespace penvora;
using namespace penvora::test;

namespace {

// Shared fixture: a fixed clock, a fixture account holding the layout rows, and the dialog under
// test, with helpers for mouse input and for reading records and stored columns.
class LayoutDesigner : public ::testing::Test {
protected:
    // The fixed clock gives the date label a known text. Resetting the scripted prompts makes
    // every count of messages and errors start from zero for each test.
    LayoutDesigner() : clock(QDateTime(QDate(2014, 3, 20), QTime(9, 30))) { scripted().reset(); }

    // Builds a new dialog from the account's current rows. The assignment destroys any earlier
    // dialog only after the new one exists, so a reopen after Save shows what was written.
    LayoutDesignerDialog& open()
    {
        designer = std::make_unique<LayoutDesignerDialog>(account.session, kScreenPixelsPerInch);
        designer->show();
        return *designer;
    }

    // Presses an item at a point of its own, moves the mouse by `by` and
    // releases it there, as a user drags it: after the move the grabbed point
    // is under the cursor again.
    void drag(int item, QPoint by, Qt::MouseButton button = Qt::LeftButton, QPoint grab = QPoint(3, 1))
    {
        // The move and release use the grab point in the control's own coordinates; because the
        // control has followed the cursor by `by`, that point is again where the cursor is.
        QWidget* w = designer->itemControl(item);
        QTest::mousePress(w, button, {}, grab);
        QTest::mouseMove(w, grab + by);
        QTest::mouseRelease(w, button, {}, grab);
    }

    // A press and a release on the same spot.
    void click(int item, Qt::MouseButton button = Qt::LeftButton)
    {
        // The point (1, 0) lies on the top row of pixels, so the press lands inside a line control
        // only one pixel high.
        QTest::mousePress(designer->itemControl(item), button, {}, QPoint(1, 0));
        QTest::mouseRelease(designer->itemControl(item), button, {}, QPoint(1, 0));
    }

    // Builds and sends a raw mouse event, bypassing QTest's record of which buttons are down. This
    // lets a test deliver a release with no press, or a move that claims the left button is held,
    // into a window that never saw the press.
    void send(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint at = {2, 2})
    {
        QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    // Maps an item number to its place in the dialog's item list. Use it only for items that have
    // a row, since indexOfItem gives -1 otherwise.
    const DesignerItem& record(int item) const { return designer->items()[designer->indexOfItem(item)]; }
    // Reads one column of an item's row straight from T200 as text, so it shows what Save wrote
    // rather than the in-memory record. The column name is spliced into the query, so only column
    // literals are passed.
    QString stored(const char* column, int item) const
    {
        return account.scalar(QStringLiteral("select %1 from T200 where ID=%2").arg(QLatin1String(column)).arg(item))
            .toString();
    }
    // Casts without a check; call it only for items whose control is a text label.
    QLabel* label(int item) const { return static_cast<QLabel*>(designer->itemControl(item)); }

    // Members are built in declaration order, so the fixed time exists before the account and any
    // dialog.
    FixedClock clock;
    AccountFixture account;
    // Null until open() is first called; each open() replaces it.
    std::unique_ptr<LayoutDesignerDialog> designer;
};

TEST_F(LayoutDesigner, OpensWithEveryItemPlacedAndNothingSelected)
{
    open();
    EXPECT_EQ(designer->windowTitle(), QStringLiteral("Check Layout Setup"));
    EXPECT_EQ(designer->items().size(), 30);
    // 4.9 in, 0.98 in; 0.24 in and 4.67 in; the logo from 2, 0.15 to 2.6, 0.75.
    EXPECT_EQ(designer->itemControl(1)->pos(), QPoint(539, 107));
    // At 110 pixels per inch the amount line starts at 0.24 x 110 = 26.4, drawn at 26, and ends at
    // 4.67 x 110 = 513.7, drawn at 513, which gives a width of 487.
    EXPECT_EQ(designer->itemControl(2)->geometry(), QRect(26, 143, 487, 1));
    EXPECT_EQ(designer->itemControl(11)->geometry(), QRect(220, 16, 66, 66));
    EXPECT_EQ(designer->itemControl(21)->geometry(), QRect(419, 234, 193, 1));
    EXPECT_EQ(label(37)->font().family(), QStringLiteral("MICRCHECK"));
    EXPECT_EQ(label(6)->text(), QStringLiteral("No."));
    EXPECT_EQ(label(8)->text(), QStringLiteral("03/20/2014"));
    EXPECT_EQ(label(1)->text(), QStringLiteral("**100.00"));
    EXPECT_EQ(label(37)->text(), QStringLiteral("A123456789A C0123456789C 0101"));
    // Items 23 to 28 are the custom items: each is hidden while its custom box is unchecked.
    for (int item : {23, 24, 25, 26, 27, 28})
        EXPECT_TRUE(designer->itemControl(item)->isHidden()) << item;
    for (int item : {1, 2, 3, 11, 20, 21, 22, 29, 37, 38})
        EXPECT_FALSE(designer->itemControl(item)->isHidden()) << item;
    for (QCheckBox* box : {designer->customBox(23), designer->customBox(24), designer->customBox(25), designer->customBox(26),
                           designer->customBox(27), designer->customBox(28)})
        EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(designer->micrBox()->isChecked());
    // With nothing selected, every property editor is disabled until an item is pressed.
    for (QWidget* w : std::initializer_list<QWidget*>{
             designer->visibleBox(), designer->itemNameEdit(), designer->itemTextEdit(), designer->fontNameCombo(), designer->fontSizeCombo(),
             designer->fontStyleCombo(), designer->xPositionSpin(), designer->yPositionSpin(), designer->lineSizeCombo(), designer->xEndSpin(),
             designer->yEndSpin()})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(designer->xPositionSpin()->accessibleName(), QStringLiteral("X Postion"));
    EXPECT_TRUE(scripted().shown.isEmpty());
}

TEST_F(LayoutDesigner, PressingSelectsByFamily)
{
    open();
    QTest::mousePress(designer->itemControl(2), Qt::LeftButton, {}, QPoint(5, 0));
    QTest::mouseRelease(designer->itemControl(2), Qt::LeftButton, {}, QPoint(5, 0));
    // A line item enables the position, end and thickness editors and the visible box, but no text
    // or font editor.
    EXPECT_TRUE(designer->xPositionSpin()->isEnabled() && designer->yPositionSpin()->isEnabled() && designer->xEndSpin()->isEnabled()
                && designer->yEndSpin()->isEnabled() && designer->lineSizeCombo()->isEnabled() && designer->visibleBox()->isEnabled());
    EXPECT_FALSE(designer->itemTextEdit()->isEnabled() || designer->fontNameCombo()->isEnabled());
    EXPECT_EQ(designer->itemNameEdit()->text(), QStringLiteral("Amount Line"));
    // A selected line is marked by a red window color; a selected label is marked by its text
    // color instead.
    EXPECT_EQ(designer->itemControl(2)->palette().color(QPalette::Window), QColor(Qt::red));

    QTest::mousePress(designer->itemControl(29), Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(designer->itemControl(29), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(designer->itemTextEdit()->isEnabled() && designer->fontNameCombo()->isEnabled()
                && designer->fontSizeCombo()->isEnabled());
    EXPECT_FALSE(designer->xEndSpin()->isEnabled() || designer->lineSizeCombo()->isEnabled());
    EXPECT_EQ(designer->itemTextEdit()->text(), QStringLiteral("Dollars"));
    EXPECT_EQ(label(29)->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(designer->itemControl(2)->palette().color(QPalette::Window), QColor(Qt::black)) << "the line is black again";
    // The selected item's cursor turns back to an arrow, while unselected items keep the pointing
    // hand.
    EXPECT_EQ(designer->itemControl(29)->cursor().shape(), Qt::ArrowCursor) << "the dollars caption loses its hand";
    EXPECT_EQ(designer->itemControl(1)->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(LayoutDesigner, DraggedLabelStoresTheTruncatedPositionAndComesBackToThePixel)
{
    open();
    // From 539, 107 to 97, 110: 97 / 110 = 0.8818... and 110 / 110.
    drag(1, QPoint(97 - 539, 110 - 107));
    EXPECT_EQ(designer->itemControl(1)->pos(), QPoint(97, 110));
    // Stored inches are the pixel divided by 110 and written with two decimals, as the editor
    // shows them.
    EXPECT_EQ(designer->xPositionSpin()->shownText(), QStringLiteral("0.88"));
    EXPECT_EQ(record(1).xPos, QStringLiteral("0.88"));
    EXPECT_EQ(record(1).yPos, QStringLiteral("1.00"));
    EXPECT_EQ(record(1).xEndPos, QStringLiteral("0")) << "a label keeps its end positions";
    // The default row still holds its own text, 4.9, because a drag changes only the record until
    // Save.
    EXPECT_EQ(stored("XPos", 1), QStringLiteral("4.9")) << "nothing is written before Save";

    designer->saveButton()->click();
    EXPECT_EQ(scripted().messages, QStringList{QStringLiteral("The database updated.")});
    EXPECT_EQ(stored("XPos", 1), QStringLiteral("0.88"));
    // The table reads 1.00 back as 1, so stored texts are compared in the form the table gives.
    EXPECT_EQ(stored("YPos", 1), QStringLiteral("1"));

    open();
    // 0.88 x 110 = 96.8: one pixel to the left of where it was dropped.
    EXPECT_EQ(designer->itemControl(1)->pos(), QPoint(96, 110));
}

TEST_F(LayoutDesigner, DraggedLinePastTheRightEdgeHasItsEndClamped)
{
    open();
    // The amount line, 487 wide, from 26, 143 to 500, 123.
    drag(2, QPoint(500 - 26, 123 - 143));
    EXPECT_EQ(designer->itemControl(2)->geometry(), QRect(500, 123, 487, 1));
    EXPECT_EQ(record(2).xPos, QStringLiteral("4.55"));
    EXPECT_EQ(record(2).xEndPos, QStringLiteral("8.50"));
    EXPECT_EQ(record(2).yPos, QStringLiteral("1.12"));
    // The stored bottom is the pixel just past the 1-pixel line: (123 + 1) / 110 = 1.127, written
    // as 1.13.
    EXPECT_EQ(record(2).yEndPos, QStringLiteral("1.13")) << "the line's bottom edge: (123 + 1) / 110";
    designer->saveButton()->click();

    open();
    // 4.55 x 110 = 500.5; the end 8.5 x 110 = 935: the line comes back shorter.
    EXPECT_EQ(designer->itemControl(2)->geometry(), QRect(500, 123, 435, 1));
}

TEST_F(LayoutDesigner, DraggedPictureCarriesItsSize)
{
    open();
    // The logo, 66 x 66, from 220, 16 to 126, 7.
    drag(11, QPoint(126 - 220, 7 - 16), Qt::RightButton);
    EXPECT_EQ(record(11).xPos, QStringLiteral("1.15"));
    // A picture's end is its new start plus its own size in inches: 66 / 110 = 0.6 on each axis.
    EXPECT_EQ(record(11).xEndPos, QStringLiteral("1.75")) << "1.1454... + 0.6";
    EXPECT_EQ(record(11).yPos, QStringLiteral("0.06"));
    EXPECT_EQ(record(11).yEndPos, QStringLiteral("0.66")) << "0.0636... + 0.6";
    designer->saveButton()->click();

    open();
    // 1.15 x 110 = 126.5, 0.06 x 110 = 6.6: one pixel above; 1.75 and 0.66 give 192 and 72.
    EXPECT_EQ(designer->itemControl(11)->geometry(), QRect(126, 6, 66, 66));
}

TEST_F(LayoutDesigner, ALabelDraggedOutOfSightStoresZero)
{
    open();
    drag(14, QPoint(-200, 0));
    // The control itself may sit at a negative x, while the record holds 0.00.
    EXPECT_LT(designer->itemControl(14)->x(), 0);
    EXPECT_EQ(record(14).xPos, QStringLiteral("0.00"));
}

TEST_F(LayoutDesigner, PressAndReleaseWithoutMoveWritesTheEditorsTexts)
{
    // Stored as 1.5, the editor shows the text 1.50; a click with no move writes that text back.
    // The end keeps its stored 5.57.
    account.exec(QStringLiteral("update T200 set XPos='1.5' where ID=21"));
    open();
    click(21);
    EXPECT_EQ(record(21).xPos, QStringLiteral("1.50"));
    EXPECT_EQ(record(21).xEndPos, QStringLiteral("5.57"));
}

TEST_F(LayoutDesigner, AReleaseWithoutAPressInThisWindowWritesNothing)
{
    open();
    // Another designer window left a drag behind; this one never saw a press.
    {
        // The other dialog takes a press and is destroyed at the end of this block, before any
        // event reaches the dialog under test.
        LayoutDesignerDialog other(account.session, kScreenPixelsPerInch);
        other.show();
        QTest::mousePress(other.itemControl(1), Qt::LeftButton, {}, QPoint(2, 2));
    }
    // A release with no press, then a move with the left button claimed. Neither may move the item
    // or start a drag, so the drag index stays -1.
    send(designer->itemControl(1), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    send(designer->itemControl(1), QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(record(1).xPos, QStringLiteral("4.9"));
    EXPECT_EQ(designer->itemControl(1)->pos(), QPoint(539, 107));
    EXPECT_EQ(designer->drag().index, -1);
}

TEST_F(LayoutDesigner, APressOnAnItemWithoutARowIsIgnored)
{
    // Item 1's control still exists without its row, and it is placed at its built-in design
    // position of 490, 80.
    account.exec(QStringLiteral("delete from T200 where ID=1"));
    open();
    drag(1, QPoint(40, 40));
    EXPECT_EQ(designer->itemControl(1)->pos(), QPoint(490, 80)) << "the item stays at its design place";
    EXPECT_FALSE(designer->xPositionSpin()->isEnabled());
    EXPECT_EQ(label(1)->palette().color(QPalette::WindowText), QColor(Qt::black));
    // The item list holds one entry per row, so 29 remain, and Save writes no new row for the
    // missing item.
    EXPECT_EQ(designer->items().size(), 29);
    designer->saveButton()->click();
    EXPECT_EQ(account.scalar(QStringLiteral("select count(*) from T200")).toInt(), 29);
}

TEST_F(LayoutDesigner, AReleaseOnAnotherItemWritesThePressedItemsRecord)
{
    open();
    QWidget* amount = designer->itemControl(1);
    QTest::mousePress(amount, Qt::LeftButton, {}, QPoint(2, 2));
    // The move carries no button state, and the release goes to item 8. The pressed item 1 is
    // still the one written: 539 - 100 = 439.
    QTest::mouseMove(amount, QPoint(2 - 100, 2));
    send(designer->itemControl(8), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(record(1).xPos, QStringLiteral("3.99")) << "439 / 110 = 3.9909...";
    EXPECT_EQ(record(8).xPos, QStringLiteral("4.9"));
    EXPECT_FALSE(designer->drag().isMouseDown);
}

TEST_F(LayoutDesigner, TypedPositionsMoveTheItemAndKeepALinesEnd)
{
    open();
    click(2);
    QWidget* line = designer->itemControl(2);
    // Width captured before typing, to show that a new x shifts the whole control.
    const int width = line->width();
    designer->xPositionSpin()->selectAll();
    QTest::keyClicks(designer->xPositionSpin(), QStringLiteral("1.00"));
    EXPECT_EQ(line->x(), 110);
    EXPECT_EQ(line->width(), width) << "the line shifts as a whole on screen";
    EXPECT_EQ(record(2).xPos, QStringLiteral("1.00"));
    // The stored end stays 4.67 even though the control moved, so the saved line is shorter than
    // the one on screen.
    EXPECT_EQ(record(2).xEndPos, QStringLiteral("4.67"));

    // The end of a line only changes its stored bottom edge.
    designer->yEndSpin()->selectAll();
    QTest::keyClicks(designer->yEndSpin(), QStringLiteral("2.5"));
    // A line's end-y edits only the record; the control's height still follows the thickness, 1.
    EXPECT_EQ(record(2).yEndPos, QStringLiteral("2.5"));
    EXPECT_EQ(line->height(), 1);
}

// Stepping a location editor, by key, wheel or spin button, moves or sizes
// the item at once and sets what Save stores, as typing does.
struct SpinStepCase {
    const char* name;
    int item;
    // Pointer to the dialog's getter for the editor, called on the open dialog in the test body.
    FloatSpinEdit* (DesignerDialog::*editor)() const;
    std::function<void(FloatSpinEdit*)> step;
    // Pointer to the DesignerItem member that must hold `shown` after the step.
    QString DesignerItem::*field;
    const char* column;
    // Expected text, both in the record and in the table after Save; one key, wheel notch or
    // button moves 0.01 in, Page Up moves 0.10.
    const char* shown;
    QPoint moved;  // the item's place on screen, against where it stood
    QSize resized; // and its size
};

// Lets gtest print a case by its name instead of dumping the bytes of its member pointers and
// function.
void PrintTo(const SpinStepCase& c, std::ostream* out)
{
    *out << c.name;
}

// Adds the parameter to the shared fixture, so TEST_P bodies keep the open, click and record
// helpers.
class LayoutDesignerSpinSteps : public LayoutDesigner, public ::testing::WithParamInterface<SpinStepCase> {};

TEST_P(LayoutDesignerSpinSteps, MoveTheItemAtOnceAndAreSaved)
{
    const SpinStepCase& c = GetParam();
    open();
    click(c.item);
    const QRect before = designer->itemControl(c.item)->geometry();
    // Calls the editor getter through the member pointer on the dialog, then applies the case's
    // step to that editor.
    c.step((designer.get()->*c.editor)());
    // The control must have moved or resized by exactly the case's offsets, and nothing else about
    // it may change.
    EXPECT_EQ(designer->itemControl(c.item)->geometry(), QRect(before.topLeft() + c.moved, before.size() + c.resized));
    EXPECT_EQ(record(c.item).*c.field, QString::fromLatin1(c.shown));
    designer->saveButton()->click();
    EXPECT_EQ(stored(c.column, c.item), QString::fromLatin1(c.shown));
}

// The last lambda names each generated test after its case's name field.
INSTANTIATE_TEST_SUITE_P(
    EveryEditor, LayoutDesignerSpinSteps,
    ::testing::Values(
        // The amount line from 0.24 in (26 px) to 0.25 in (27 px).
        SpinStepCase{"XUpKey", 2, &DesignerDialog::xPositionSpin,
                     [](FloatSpinEdit* f) { QTest::keyClick(f, Qt::Key_Up); }, &DesignerItem::xPos, "XPos", "0.25",
                     QPoint(1, 0), QSize(0, 0)},
        // The logo from 2 in (220 px) to 2.01 in (221 px).
        SpinStepCase{"XWheel", 11, &DesignerDialog::xPositionSpin, [](FloatSpinEdit* f) { turnWheel(f, 120); },
                     &DesignerItem::xPos, "XPos", "2.01", QPoint(1, 0), QSize(0, 0)},
        // The amount from 0.98 in (107 px) to 0.97 in (106 px).
        SpinStepCase{"YDownButton", 1, &DesignerDialog::yPositionSpin,
                     [](FloatSpinEdit* f) { clickSpinButton(f, QStyle::SC_SpinBoxDown); }, &DesignerItem::yPos, "YPos",
                     "0.97", QPoint(0, -1), QSize(0, 0)},
        // The amount line's end from 4.67 in (513 px) to 4.77 in (524 px).
        SpinStepCase{"EndXPageUp", 2, &DesignerDialog::xEndSpin,
                     [](FloatSpinEdit* f) { QTest::keyClick(f, Qt::Key_PageUp); }, &DesignerItem::xEndPos, "XEndPos",
                     "4.77", QPoint(), QSize(11, 0)},
        // The signature's bottom from 2.13 in (234 px) to 2.12 in (233 px).
        SpinStepCase{"EndYWheel", 20, &DesignerDialog::yEndSpin, [](FloatSpinEdit* f) { turnWheel(f, -120); },
                     &DesignerItem::yEndPos, "YEndPos", "2.12", QPoint(), QSize(0, -1)}),
    [](const ::testing::TestParamInfo<SpinStepCase>& i) { return std::string(i.param.name); });

// The size boxes answer the arrow keys as they answer a choice from the list.
TEST_F(LayoutDesigner, ArrowKeysOnTheSizeBoxesSizeTheItemAndAreSaved)
{
    open();
    click(16);
    // The down arrow moves to the next list entry and is applied as though it had been chosen from
    // the list.
    QTest::keyClick(designer->lineSizeCombo(), Qt::Key_Down); // "1" to "2"
    EXPECT_EQ(designer->itemControl(16)->height(), 2);
    EXPECT_EQ(record(16).lnThick, QStringLiteral("2"));
    click(14);
    QTest::keyClick(designer->fontSizeCombo(), Qt::Key_Down); // "10" to "11"
    EXPECT_EQ(label(14)->font().pointSize(), 11);
    EXPECT_EQ(record(14).fldFontSize, QStringLiteral("11"));
    designer->saveButton()->click();
    EXPECT_EQ(stored("LnThick", 16), QStringLiteral("2"));
    EXPECT_EQ(stored("FldFontSize", 14), QStringLiteral("11"));
}

TEST_F(LayoutDesigner, EditorsChangeTheSelectedItemsRecord)
{
    open();
    click(29);
    designer->itemTextEdit()->clear();
    // The typed text is not yet in the record; pressing the next item takes it.
    QTest::keyClicks(designer->itemTextEdit(), QStringLiteral("Dollars only"));
    // Pressing the next item ends the typing for the one before.
    click(14);
    EXPECT_EQ(record(29).fldText, QStringLiteral("Dollars only"));
    EXPECT_EQ(label(29)->text(), QStringLiteral("Dollars only"));

    // Style index 1 stores "1" and makes the label bold; a style text that is not in the list
    // stores "-1".
    designer->fontStyleCombo()->setCurrentIndex(1);
    EXPECT_EQ(record(14).fldFontType, QStringLiteral("1"));
    EXPECT_TRUE(label(14)->font().bold());
    designer->fontStyleCombo()->setEditText(QStringLiteral("Heavy"));
    EXPECT_EQ(record(14).fldFontType, QStringLiteral("-1"));

    designer->fontSizeCombo()->setEditText(QStringLiteral("14"));
    EXPECT_EQ(record(14).fldFontSize, QStringLiteral("14"));
    EXPECT_EQ(label(14)->font().pointSize(), 14);
    // A size that is not a number raises one error and leaves both the record and the label at 14.
    designer->fontSizeCombo()->setEditText(QStringLiteral("big"));
    EXPECT_EQ(record(14).fldFontSize, QStringLiteral("14")) << "a size that is not a number changes nothing";
    EXPECT_EQ(label(14)->font().pointSize(), 14);
    EXPECT_EQ(scripted().errors.size(), 1);

    // Clearing the visible box sets the row's Display to 0 but keeps the item drawn, so it can
    // still be selected.
    designer->visibleBox()->setChecked(false);
    EXPECT_EQ(record(14).display, QStringLiteral("0"));
    EXPECT_FALSE(designer->itemControl(14)->isHidden()) << "the item stays in the picture";

    // A font name with an apostrophe must be stored unchanged, which shows that Save does not
    // break on quote characters.
    designer->fontNameCombo()->setEditText(QStringLiteral("Ann's Hand"));
    designer->saveButton()->click();
    EXPECT_EQ(stored("FldFontName", 14), QStringLiteral("Ann's Hand"));
    EXPECT_EQ(stored("FldText", 29), QStringLiteral("Dollars only"));
    EXPECT_EQ(stored("Display", 14), QStringLiteral("0"));
}

TEST_F(LayoutDesigner, ItemTextIsTakenWhenTheFieldIsLeft)
{
    open();
    // Focus-out events come only to an active window, so the test stops if the window cannot be
    // activated.
    designer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(designer.get()));
    click(9);
    designer->itemTextEdit()->setFocus();
    designer->itemTextEdit()->selectAll();
    QTest::keyClicks(designer->itemTextEdit(), QStringLiteral("Dated"));
    EXPECT_EQ(record(9).fldText, QStringLiteral("Date")) << "taken only when the field is left";
    // Moving focus away takes the typed text into the record and the label.
    designer->xPositionSpin()->setFocus();
    EXPECT_EQ(record(9).fldText, QStringLiteral("Dated"));
    EXPECT_EQ(label(9)->text(), QStringLiteral("Dated"));
}

TEST_F(LayoutDesigner, LineSizeSetsTheThickness)
{
    open();
    click(16);
    designer->lineSizeCombo()->setEditText(QStringLiteral("3"));
    EXPECT_EQ(designer->itemControl(16)->height(), 3);
    EXPECT_EQ(record(16).lnThick, QStringLiteral("3"));
    // An empty thickness raises one error and leaves both the record and the control's height at
    // 3.
    designer->lineSizeCombo()->setEditText(QString());
    EXPECT_EQ(scripted().errors.size(), 1);
    EXPECT_EQ(record(16).lnThick, QStringLiteral("3")) << "an empty size changes nothing";
    EXPECT_EQ(designer->itemControl(16)->height(), 3);
}

TEST_F(LayoutDesigner, CustomBoxesShowTheirItemsAndSetDisplay)
{
    open();
    // Checking a custom box shows its item and sets the row's Display to 1 at once.
    designer->customBox(24)->setChecked(true);
    EXPECT_FALSE(designer->itemControl(24)->isHidden());
    EXPECT_EQ(record(24).display, QStringLiteral("1"));
    designer->customBox(28)->setChecked(true);
    EXPECT_EQ(record(28).display, QStringLiteral("1"));
    designer->saveButton()->click();

    open();
    EXPECT_TRUE(designer->customBox(24)->isChecked());
    EXPECT_FALSE(designer->itemControl(24)->isHidden());
    // Reopened, item 28 is placed from its stored row, with a thickness of 2.
    EXPECT_EQ(designer->itemControl(28)->geometry(), QRect(396, 286, 264, 2));
}

TEST_F(LayoutDesigner, MicrBoxWritesTheFlagAtOnceAndTheRowOnlyWithSave)
{
    open();
    // The MICR box writes T100's nodisplaymicr right away, unlike the rows, which wait for Save.
    designer->micrBox()->setChecked(false);
    EXPECT_EQ(account.scalar(QStringLiteral("select nodisplaymicr from T100")).toString(), QStringLiteral("N"));
    EXPECT_TRUE(designer->itemControl(37)->isHidden());
    EXPECT_EQ(record(37).display, QStringLiteral("0"));
    // Close drops the record change, so Display stays 1 in T200 even though the flag was written.
    designer->closeButton()->click();
    EXPECT_EQ(stored("Display", 37), QStringLiteral("1"));

    open();
    EXPECT_FALSE(designer->micrBox()->isChecked());
    EXPECT_TRUE(designer->itemControl(37)->isHidden());
    // On opening, the box and the MICR item follow the flag, while the record keeps the row's own
    // Display.
    EXPECT_EQ(record(37).display, QStringLiteral("1")) << "opening shows the flag without changing the row";
}

TEST_F(LayoutDesigner, AMicrFlagThatCannotBeWrittenChangesNothing)
{
    open();
    // Renaming the table makes the flag write fail while the dialog is open.
    account.exec(QStringLiteral("alter table T100 rename to T100old"));
    designer->micrBox()->setChecked(false);
    EXPECT_EQ(scripted().errors.size(), 1);
    // The failed write raises one error and turns the box back, so the item and its record stay as
    // they were.
    EXPECT_TRUE(designer->micrBox()->isChecked()) << "the box shows the flag as stored";
    EXPECT_FALSE(designer->itemControl(37)->isHidden());
    EXPECT_EQ(record(37).display, QStringLiteral("1"));
}

// An account that has lost its settings row stores nothing: that is said,
// and the box keeps the stored flag.
TEST_F(LayoutDesigner, AMicrFlagWithNoSettingsRowToTakeItIsReported)
{
    // Each damage statement runs with fresh prompts and a newly opened dialog. The account is
    // damaged only after opening, so opening still reads the flag.
    for (const char* damage : {"delete from T100"}) {
        scripted().reset();
        open();
        account.exec(QString::fromLatin1(damage));
        designer->micrBox()->setChecked(false);
        ASSERT_EQ(scripted().errors.size(), 1) << damage;
        // With T100 empty the update touches no row, and the error must say so instead of passing
        // in silence.
        EXPECT_TRUE(scripted().errors[0].contains(QStringLiteral("settings row"))) << damage;
        EXPECT_TRUE(designer->micrBox()->isChecked()) << damage;
        EXPECT_FALSE(designer->itemControl(37)->isHidden()) << damage;
    }
}

TEST_F(LayoutDesigner, ACustomBoxWithoutItsRowOnlyShowsTheItem)
{
    account.exec(QStringLiteral("delete from T200 where ID=26"));
    open();
    // The box shows the item even without a row, but no record is made, and Save inserts none.
    designer->customBox(26)->setChecked(true);
    EXPECT_FALSE(designer->itemControl(26)->isHidden());
    EXPECT_EQ(designer->indexOfItem(26), -1);
    EXPECT_EQ(designer->items().size(), 29);
    designer->saveButton()->click();
    EXPECT_EQ(account.scalar(QStringLiteral("select count(*) from T200 where ID=26")).toInt(), 0);
}

TEST_F(LayoutDesigner, CloseDropsWhatWasNotSaved)
{
    open();
    drag(19, QPoint(30, 30));
    // Close hides the dialog without writing, so item 19's row keeps 0.9.
    designer->closeButton()->click();
    EXPECT_FALSE(designer->isVisible());
    EXPECT_EQ(stored("XPos", 19), QStringLiteral("0.9"));
}

TEST_F(LayoutDesigner, RestoreGivesBackTheDefaultRows)
{
    // A copy of every row before any edit, to compare with after Restore.
    const auto defaults = account.rows(QStringLiteral("select * from T200 order by ID"));
    open();
    drag(1, QPoint(-100, 20));
    designer->customBox(23)->setChecked(true);
    designer->saveButton()->click();
    ASSERT_NE(account.rows(QStringLiteral("select * from T200 order by ID")), defaults);

    // Restore puts back the default rows and resets the dialog: positions, custom boxes and
    // selection. It asks no question, so the only message is the one from Save.
    designer->restoreButton()->click();
    EXPECT_EQ(account.rows(QStringLiteral("select * from T200 order by ID")), defaults);
    EXPECT_EQ(account.scalar(QStringLiteral("select count(*) from T200")).toInt(), 30);
    EXPECT_EQ(designer->itemControl(1)->pos(), QPoint(539, 107));
    EXPECT_FALSE(designer->customBox(23)->isChecked());
    EXPECT_TRUE(designer->itemControl(23)->isHidden());
    EXPECT_FALSE(designer->xPositionSpin()->isEnabled());
    EXPECT_EQ(scripted().messages, QStringList{QStringLiteral("The database updated.")}) << "restore asks nothing";
}

TEST_F(LayoutDesigner, AFailedSaveIsReportedAndWritesNothing)
{
    // Held for the whole test, while the trigger below is in place.
    const penvora::test::FileTriggersRun triggersRun;
    open();
    drag(1, QPoint(-100, 0));
    drag(8, QPoint(-100, 0));
    // The trigger refuses only item 37's update, yet rows 1 and 8 stay at 4.9 below: Save's
    // updates are kept together or not at all.
    account.exec(QStringLiteral("create trigger refuse before update on T200 when NEW.ID=37 "
                                "begin select raise(abort, 'refused'); end"));
    designer->saveButton()->click();
    EXPECT_TRUE(scripted().messages.isEmpty());
    ASSERT_EQ(scripted().errors.size(), 1);
    EXPECT_TRUE(scripted().errors[0].contains(QStringLiteral("refused")));
    EXPECT_EQ(stored("XPos", 1), QStringLiteral("4.9"));
    EXPECT_EQ(stored("XPos", 8), QStringLiteral("4.9"));
}

TEST_F(LayoutDesigner, APastedNulIsNamedWithItsItemAndFieldAndNothingIsWritten)
{
    open();
    drag(1, QPoint(-100, 0));
    click(29);
    // The clipboard text holds a NUL in the middle, which typing could not enter.
    QApplication::clipboard()->setText(QStringLiteral("Dol") + QChar(0) + QStringLiteral("lars"));
    designer->itemTextEdit()->selectAll();
    QTest::keySequence(designer->itemTextEdit(), QKeySequence::Paste);
    // Eight characters, so the NUL is still in the editor when Save runs.
    ASSERT_EQ(designer->itemTextEdit()->text().size(), 8);
    designer->saveButton()->click();
    EXPECT_TRUE(scripted().messages.isEmpty()) << "no success is claimed";
    ASSERT_EQ(scripted().errors.size(), 1);
    // The error must name the item, its label, the column and the editor's caption rather than
    // pass on the database's own message.
    EXPECT_TRUE(scripted().errors[0].contains(
        QStringLiteral("Layout item 29 \"Text Dollars\": FldText (Item Text) holds a character that cannot be stored.")))
        << scripted().errors[0].toStdString();
    EXPECT_FALSE(scripted().errors[0].contains(QStringLiteral("unrecognized token")));
    EXPECT_EQ(stored("FldText", 29), QStringLiteral("Dollars"));
    // The failure stops the whole Save, so the earlier drag of item 1 is not written either.
    EXPECT_EQ(stored("XPos", 1), QStringLiteral("4.9")) << "the drag is not written either";

    // With the character gone the same edits are saved.
    designer->itemTextEdit()->selectAll();
    QTest::keyClicks(designer->itemTextEdit(), QStringLiteral("Dollars"));
    designer->saveButton()->click();
    EXPECT_EQ(scripted().messages, QStringList{QStringLiteral("The database updated.")});
    // The retyped text saves, and the drag that was kept in the record goes with it: 439 / 110 =
    // 3.99.
    EXPECT_EQ(stored("XPos", 1), QStringLiteral("3.99"));
}

// A damaged file may hold two rows of one item; the designer edits the first,
// and what the user did is what the file keeps for that item.
TEST_F(LayoutDesigner, AnItemWithTwoRowsKeepsTheDraggedPlace)
{
    // Copies item 1's row, so the item has two rows and the dialog lists 31 items.
    account.exec(QStringLiteral("insert into T200 select * from T200 where ID=1"));
    open();
    ASSERT_EQ(designer->items().size(), 31);
    drag(1, QPoint(97 - 539, 110 - 107));
    designer->saveButton()->click();
    EXPECT_EQ(scripted().messages, QStringList{QStringLiteral("The database updated.")});
    // Both rows carry the same ID, and Save leaves each of them with the dragged place.
    const auto rows = account.rows(QStringLiteral("select XPos, YPos from T200 where ID=1"));
    ASSERT_EQ(rows.size(), 2);
    for (const QVariantList& row : rows) {
        EXPECT_DOUBLE_EQ(row[0].toDouble(), 0.88);
        EXPECT_DOUBLE_EQ(row[1].toDouble(), 1.0);
    }

    open();
    EXPECT_EQ(designer->itemControl(1)->pos(), QPoint(96, 110));
}

// The program's own MICR font as another family ("TWINFACES"), made by the
// given maker (the OS/2 vendor the font system names it by).
QByteArray FontByMaker(const char* vendor)
{
    // Reads the font built into the program's resources; on failure it returns an empty array,
    // which adding a font from data rejects with -1.
    QFile f(QStringLiteral(":/fonts/micrcheck.ttf"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray font = f.readAll();
    // The new name has the same length as the old, so every table offset in the file stays valid.
    // The single-byte form and the two-byte big-endian form are both replaced; the length 17 keeps
    // the embedded zeros.
    font.replace(QByteArray("MICRCHECK"), QByteArray("TWINFACES"));
    font.replace(QByteArray("M\0I\0C\0R\0C\0H\0E\0C\0K", 17), QByteArray("T\0W\0I\0N\0F\0A\0C\0E\0S", 17));
    // Font files store integers big-endian, so bytes are joined high byte first.
    auto u16 = [&](int at) { return (uchar(font[at]) << 8) | uchar(font[at + 1]); };
    auto u32 = [&](int at) { return int((u16(at) << 16) | u16(at + 2)); };
    // The table count sits at byte 4 of the header, and each table record is 16 bytes starting at
    // byte 12. A record's tag comes first and its table offset at +8; in the OS/2 table the vendor
    // tag lies at byte 58.
    for (int t = 0; t < u16(4); ++t) {
        const int record = 12 + 16 * t;
        if (font.mid(record, 4) == "OS/2")
            font.replace(u32(record + 8) + 58, 4, QByteArray(vendor, 4));
    }
    return font;
}

TEST_F(LayoutDesigner, FontNamesAreFamiliesWithoutTheirMakers)
{
    // Static, so the two fonts are added to the process once even if the test runs again. Qt tells
    // two fonts with one family name apart by adding the maker in brackets.
    static const bool added = QFontDatabase::addApplicationFontFromData(FontByMaker("AAAA")) >= 0
                              && QFontDatabase::addApplicationFontFromData(FontByMaker("BBBB")) >= 0;
    ASSERT_TRUE(added);
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("TWINFACES [AAAA]")))
        << QFontDatabase::families().join(QLatin1Char(',')).toStdString();
    account.exec(QStringLiteral("update T200 set FldFontName='TWINFACES [BBBB]' where ID=6"));
    open();
    QStringList offered;
    for (int i = 0; i < designer->fontNameCombo()->count(); ++i)
        offered << designer->fontNameCombo()->itemText(i);
    // The name combo lists each family once, without a bracketed maker, and in the font database's
    // order.
    EXPECT_EQ(offered.count(QStringLiteral("TWINFACES")), 1);
    for (const QString& name : offered)
        EXPECT_FALSE(name.endsWith(QLatin1Char(']'))) << name.toStdString();
    EXPECT_EQ(offered.removeDuplicates(), 0);
    QStringList families = QFontDatabase::families();
    for (QString& family : families)
        family = family.section(QStringLiteral(" ["), 0, 0);
    families.removeDuplicates();
    EXPECT_EQ(offered, families) << "in the font system's order";

    // A stored name with its maker is shown and kept as it is.
    click(6);
    // A stored name that carries a maker is shown as stored and saved unchanged, while a plain
    // family chosen for another item is saved plain.
    EXPECT_EQ(designer->fontNameCombo()->currentText(), QStringLiteral("TWINFACES [BBBB]"));
    click(9);
    designer->fontNameCombo()->setCurrentText(QStringLiteral("TWINFACES"));
    designer->saveButton()->click();
    EXPECT_EQ(stored("FldFontName", 6), QStringLiteral("TWINFACES [BBBB]"));
    EXPECT_EQ(stored("FldFontName", 9), QStringLiteral("TWINFACES"));
}

TEST_F(LayoutDesigner, ARowThatIsNotANumberIsNamedAndLeftAtItsDesignPlace)
{
    account.exec(QStringLiteral("update T200 set XPos='abc' where ID=1"));
    account.exec(QStringLiteral("update T200 set LnThick='thick' where ID=13"));
    open();
    // Every row that cannot be read is named in one message shown on opening.
    ASSERT_EQ(scripted().messages.size(), 1);
    const QString message = scripted().messages[0];
    EXPECT_TRUE(message.contains(QStringLiteral("Layout item 1 \"Amount\": XPos \"abc\" is not a number"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Layout item 13 \"Memo Line\": LnThick \"thick\" is not a whole number")));
    // A bad row leaves its item at the design place of 490, 80, while items with good rows are
    // placed from them.
    EXPECT_EQ(designer->itemControl(1)->pos(), QPoint(490, 80));
    EXPECT_EQ(designer->itemControl(13)->geometry(), QRect(44, 194, 291, 2));
    // The rest is placed, and the editors are ready for a selection.
    EXPECT_EQ(designer->itemControl(8)->pos(), QPoint(539, 64));
    EXPECT_EQ(designer->itemControl(38)->pos(), QPoint(26, 37));

    // Dragging the item gives its row a position again.
    drag(1, QPoint(10, 0));
    // 490 + 10 = 500, and 500 / 110 = 4.545 is written as 4.55. The drag also writes the y: 80 /
    // 110 = 0.73, and 0.73 x 110 = 80.3 comes back as 80.
    EXPECT_EQ(record(1).xPos, QStringLiteral("4.55")) << "500 / 110";
    designer->saveButton()->click();
    scripted().reset();
    open();
    // Only the memo line's bad thickness is left to report.
    EXPECT_EQ(scripted().messages.size(), 1) << "only the memo line is left";
    EXPECT_EQ(designer->itemControl(1)->pos(), QPoint(500, 80));
}

TEST_F(LayoutDesigner, ANumberBeyondWhatTheEditorsSetIsNamedAndNeverDrawn)
{
    account.exec(QStringLiteral("update T200 set YEndPos=1e308 where ID=11"));
    account.exec(QStringLiteral("update T200 set FldFontSize=100000 where ID=14"));
    account.exec(QStringLiteral("update T200 set LnThick=100000 where ID=16"));
    account.exec(QStringLiteral("update T200 set XPos=-0.01 where ID=17"));
    open();
    ASSERT_EQ(scripted().messages.size(), 1);
    const QString message = scripted().messages[0];
    // Each number outside an editor's range is named together with that range, and its item keeps
    // its design place.
    for (const char* line :
         {"Layout item 11 \"Logo\": YEndPos \"1e+308\" is outside the designer's range of 0 to 3.5",
          "Layout item 14 \"Memo Text\": FldFontSize \"100000\" is outside the designer's range of 1 to 200",
          "Layout item 16 \"Pay To Line\": LnThick \"100000\" is outside the designer's range of 0 to 100",
          "Layout item 17 \"Pay To The Text\": XPos \"-0.01\" is outside the designer's range of 0 to 8.5"})
        EXPECT_TRUE(message.contains(QLatin1String(line))) << line << "\n" << message.toStdString();
    EXPECT_EQ(designer->itemControl(11)->geometry(), QRect(126, 7, 186, 61));
    EXPECT_EQ(designer->itemControl(14)->pos(), QPoint(20, 182));
    EXPECT_EQ(designer->itemControl(16)->geometry(), QRect(77, 93, 398, 2));
    EXPECT_EQ(designer->itemControl(17)->pos(), QPoint(14, 72));

    // Selected, the stored size is shown as it is but never drawn.
    click(14);
    // Selected, the combo shows the stored text, but the label is not drawn at that size.
    EXPECT_EQ(designer->fontSizeCombo()->currentText(), QStringLiteral("100000"));
    EXPECT_LT(label(14)->font().pointSize(), 100);
    click(16);
    EXPECT_EQ(designer->lineSizeCombo()->currentText(), QStringLiteral("100000"));
    EXPECT_EQ(designer->itemControl(16)->height(), 2);
    // The editors take only their range: a fourth digit is refused.
    designer->lineSizeCombo()->lineEdit()->selectAll();
    // The editor takes no more than its range allows, so the fourth digit is refused and 100 is
    // applied.
    QTest::keyClicks(designer->lineSizeCombo(), QStringLiteral("1000"));
    EXPECT_EQ(record(16).lnThick, QStringLiteral("100"));
    EXPECT_EQ(designer->itemControl(16)->height(), 100);
    click(14);
    designer->fontSizeCombo()->lineEdit()->selectAll();
    QTest::keyClicks(designer->fontSizeCombo(), QStringLiteral("2000"));
    EXPECT_EQ(record(14).fldFontSize, QStringLiteral("200"));
    EXPECT_EQ(label(14)->font().pointSize(), 200);
    // Grabbing only when all else passed shows that the dialog can still render a 200-point label.
    if (!HasFailure()) {
        EXPECT_EQ(designer->grab().size(), designer->size());
    }
}

TEST_F(LayoutDesigner, WhatIsSavedIsWhatPrints)
{
    // A check for 100.00, so the amount label reads **100.00 on the page.
    account.addCheck(101, QStringLiteral("Jane Doe"), 100.0);
    open();
    // The amount to 97, 110 in the designer: 0.88 and 1.00 inches; the
    // amount line to 500, 123: 4.55 to 8.50 across, 1.12 down.
    drag(1, QPoint(97 - 539, 110 - 107));
    drag(2, QPoint(500 - 26, 123 - 143));
    designer->saveButton()->click();
    // The amount now starts on the payee's line, just left of it: with the
    // payee shown, the check would be held back rather than print the two
    // over each other.
    account.exec(QStringLiteral("update T200 set Display = 0 where ID = 19"));

    Report report;
    const qint64 id = account.scalar(QStringLiteral("select CheckID from T104")).toLongLong();
    // An empty result means the check built without problems.
    EXPECT_TRUE(buildCheckPages(account.session, {id}, QStringLiteral("CheckID asc"), report).isEmpty());
    ASSERT_EQ(report.pages.count(), 1);
    const ReportPage& page = report.pages[0];
    const ReportText* amount = nullptr;
    // The amount is found by its text among the page's memo objects, not by its position.
    for (int i = 0; i < page.count(); ++i)
        if (page.object(i).kind() == ReportView::Kind::Memo) {
            const auto& m = static_cast<const ReportText&>(page.object(i));
            if (m.text() == QStringLiteral("**100.00"))
                amount = &m;
        }
    ASSERT_NE(amount, nullptr);
    // Across: 2.5 + 0.88 = 3.38 in, x 96 x 0.945 = 306.6; down: 0.18 - 0.12 + 1.00 = 1.06 in, x 96 x 0.9559 = 97.3.
    EXPECT_EQ(amount->bounds().topLeft(), QPoint(306, 97));

    // The line: 2.5 + 4.55 = 7.05 in is 639.6 across, 0.06 + 1.12 = 1.18 in is 108.3 down, and
    // 8.50 - 4.55 = 3.95 in is 358.3 long.
    QList<QRect> lines;
    for (int i = 0; i < page.count(); ++i)
        if (page.object(i).kind() == ReportView::Kind::Line)
            lines << page.object(i).bounds();
    EXPECT_TRUE(lines.contains(QRect(639, 108, 358, 0))) << lines.size();
}

struct EditorCase {
    const char* name;
    FloatSpinEdit* (DesignerDialog::*editor)() const;
    QString DesignerItem::*field;
    const char* column;
    // What is typed after the field is emptied: nothing, or a lone point, neither of which is a
    // number.
    const char* typed;   // after the field is emptied
};

// Adds the editor parameter to the shared fixture.
class LayoutDesignerEditors : public LayoutDesigner, public ::testing::WithParamInterface<EditorCase> {};

// A position field emptied (or left at a lone point) is no position: moving
// on to another item keeps the last number, in the record and in the file.
TEST_P(LayoutDesignerEditors, AFieldLeftWithoutANumberKeepsTheLastPosition)
{
    open();
    click(2);
    // Calls the case's editor getter on the dialog through the member pointer.
    FloatSpinEdit* editor = (designer.get()->*GetParam().editor)();
    const QString before = record(2).*GetParam().field;
    ASSERT_FALSE(before.isEmpty());
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, QString::fromLatin1(GetParam().typed));
    ASSERT_EQ(editor->shownText(), QString::fromLatin1(GetParam().typed));
    // Selecting another item ends the edit; the record must still hold the last number.
    click(5);
    EXPECT_EQ(record(2).*GetParam().field, before);
    designer->saveButton()->click();
    // Compared as numbers, because the table's text form can differ from the record's, as 1 and
    // 1.00 do.
    EXPECT_EQ(stored(GetParam().column, 2).toDouble(), before.toDouble());
}

// Each position and end editor is tried, once emptied and once left with a lone point.
INSTANTIATE_TEST_SUITE_P(
    Fields, LayoutDesignerEditors,
    ::testing::Values(
        EditorCase{"XEmptied", &DesignerDialog::xPositionSpin, &DesignerItem::xPos, "XPos", ""},
        EditorCase{"YLonePoint", &DesignerDialog::yPositionSpin, &DesignerItem::yPos, "YPos", "."},
        EditorCase{"EndXEmptied", &DesignerDialog::xEndSpin, &DesignerItem::xEndPos, "XEndPos", ""},
        EditorCase{"EndYLonePoint", &DesignerDialog::yEndSpin, &DesignerItem::yEndPos, "YEndPos", "."}),
    [](const ::testing::TestParamInfo<EditorCase>& i) { return std::string(i.param.name); });

} // namespace
