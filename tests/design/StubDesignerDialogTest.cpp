/*
 * Checks the stub designer dialog against the layout rows an account holds in T200. The fixture
 * fixes the clock, clears the scripted prompts and can add seven stub rows, IDs 30 to 36. open()
 * must run before any helper that reads designer. With no rows, the labels keep the form's own
 * places and Save writes nothing. With rows, each label sits at its inches times the screen scale,
 * and the tests move labels by synthetic drags, typed text, key, wheel and spin-button steps. They
 * then compare the in-memory records and, after Save, the stored columns, and check that rows with
 * bad or out-of-range values are reported in a single message.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/Units.h"
#include "widgets/Ruler.h"
#include "widgets/FloatSpinEdit.h"
#include "design/StubDesignerDialog.h"
#include "support/AccountFixture.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompts.h"
#include "support/SpinSteps.h"

using namespace penvora;
using namespace penvora::test;

namespace {

// Each test gets a fresh account and a fixed clock, so the date label's text is known in advance;
// the constructor clears the prompts, so message lists hold only this test's output.
class StubDesigner : public ::testing::Test {
protected:
    StubDesigner() : clock(QDateTime(QDate(2014, 3, 20), QTime(9, 30))) { scripted().reset(); }

    // Each call builds a new dialog, and the unique_ptr destroys any earlier one, so reopening
    // rereads the stored rows.
    StubDesignerDialog& open()
    {
        designer = std::make_unique<StubDesignerDialog>(account.session, kScreenPixelsPerInch);
        designer->show();
        return *designer;
    }

    // The seven stub rows: item k at (k - 28) inches across, 0.5 down.
    void addStubRows(const QString& customDisplay = QStringLiteral("0"))
    {
        // Only row 35 is of type Text and takes customDisplay as its Display value; every other
        // row is Regular and shown.
        for (int id = 30; id <= 36; ++id)
            account.exec(QStringLiteral("insert into T200 (ID, FldName, FldText, FldFontName, FldFontSize, FldFontType, "
                                        "FldType, LnThick, XPos, YPos, XEndPos, YEndPos, Display) values (%1, 'Stub %1', "
                                        "'Text %1', 'Times New Roman', '12', '1', '%2', '0', '%3', '0.5', '0', '0', '%4')")
                             .arg(id)
                             .arg(id == 35 ? QStringLiteral("Text") : QStringLiteral("Regular"))
                             .arg(id - 28)
                             .arg(id == 35 ? customDisplay : QStringLiteral("1")));
    }

    // Presses two pixels inside the label, moves by the offset in the label's coordinates and
    // releases at the press point. A zero offset only selects the item, which is how later tests
    // choose the item the editors act on.
    void drag(int item, QPoint by)
    {
        QLabel* l = designer->itemControl(item);
        QTest::mousePress(l, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseMove(l, QPoint(2, 2) + by);
        QTest::mouseRelease(l, Qt::LeftButton, {}, QPoint(2, 2));
    }

    // Reads the in-memory record, not the stored row, so it shows edits before Save; the ID must
    // be among items().
    const DesignerItem& record(int item) const { return designer->items()[designer->indexOfItem(item)]; }
    // Returns the column as the database gives it back, so it shows what Save actually wrote.
    QString stored(const char* column, int item) const
    {
        return account.scalar(QStringLiteral("select %1 from T200 where ID=%2").arg(QLatin1String(column)).arg(item))
            .toString();
    }

    FixedClock clock;
    AccountFixture account;
    std::unique_ptr<StubDesignerDialog> designer;
};

TEST_F(StubDesigner, WithoutStubRowsTheLabelsStayInTheFormAndSaveWritesNothing)
{
    const auto before = account.rows(QStringLiteral("select * from T200 order by ID"));
    open();
    EXPECT_EQ(designer->windowTitle(), QStringLiteral("Check Stub Setup"));
    EXPECT_TRUE(designer->items().isEmpty());
    // The date label is filled from the fixed clock.
    EXPECT_EQ(designer->itemControl(30)->text(), QStringLiteral("Date:03/20/2014"));
    EXPECT_EQ(designer->itemControl(30)->pos(), QPoint(414, 52));
    EXPECT_EQ(designer->itemControl(35)->pos(), QPoint(104, 215));
    for (int id = 30; id <= 36; ++id)
        EXPECT_FALSE(designer->itemControl(id)->isHidden()) << id;
    EXPECT_FALSE(designer->customTextBox()->isChecked());
    EXPECT_FALSE(designer->xPositionSpin()->isEnabled());
    EXPECT_EQ(designer->findChild<Ruler*>(QStringLiteral("MekRuler1"))->pixelsPerInch(), 96);

    // A press selects nothing and moves nothing.
    drag(32, QPoint(50, 20));
    EXPECT_EQ(designer->itemControl(32)->pos(), QPoint(252, 80));
    EXPECT_FALSE(designer->xPositionSpin()->isEnabled());
    // The box still shows and hides the custom text.
    designer->customTextBox()->setChecked(true);
    // Checking and then unchecking hides the custom label, even with no row to record it.
    designer->customTextBox()->setChecked(false);
    EXPECT_TRUE(designer->itemControl(35)->isHidden());

    // Save reports success with nothing to write, and the table must match the earlier snapshot
    // row for row.
    designer->saveButton()->click();
    EXPECT_EQ(scripted().messages, QStringList{QStringLiteral("The database updated.")});
    EXPECT_EQ(account.rows(QStringLiteral("select * from T200 order by ID")), before);
}

TEST_F(StubDesigner, StubRowsPlaceTheLabelsAtTheScreenScale)
{
    addStubRows();
    open();
    EXPECT_EQ(designer->items().size(), 7);
    // 2 in at 110 pixels per inch, though the rulers mark 96.
    EXPECT_EQ(designer->itemControl(30)->pos(), QPoint(220, 55));
    // Item 36 sits at 8 inches: 8 × 110 = 880.
    EXPECT_EQ(designer->itemControl(36)->pos(), QPoint(880, 55));
    EXPECT_TRUE(designer->itemControl(31)->font().bold());
    EXPECT_EQ(designer->itemControl(31)->font().pointSize(), 12);
    // Row 35 was added with Display 0, so its label starts hidden and the box starts unchecked.
    EXPECT_TRUE(designer->itemControl(35)->isHidden());
    EXPECT_FALSE(designer->customTextBox()->isChecked());
    EXPECT_EQ(designer->itemControl(35)->text(), QStringLiteral("Custom Stub Text")) << "the row's text is not shown at opening";
}

TEST_F(StubDesigner, DraggedLabelIsSavedAndPlacedBack)
{
    addStubRows();
    open();
    // Item 32 from 440, 55 to 97, 110: 0.88 and 1.00 inches.
    drag(32, QPoint(97 - 440, 110 - 55));
    // A moved label turns red, and its record already holds the new inches, two decimal places,
    // before Save.
    EXPECT_EQ(designer->itemControl(32)->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(record(32).xPos, QStringLiteral("0.88"));
    EXPECT_EQ(record(32).yPos, QStringLiteral("1.00"));
    designer->saveButton()->click();
    EXPECT_EQ(stored("XPos", 32), QStringLiteral("0.88"));

    // Reopening reads 0.88 back: 0.88 × 110 = 96.8, placed at 96, so pixel positions are cut, not
    // rounded.
    open();
    EXPECT_EQ(designer->itemControl(32)->pos(), QPoint(96, 110));
}

TEST_F(StubDesigner, CustomTextBoxAndItemTextWorkOnTheCustomRow)
{
    addStubRows();
    open();
    // With another item selected, the box still acts on the custom row.
    drag(31, QPoint(0, 0));
    // Item 31 is still selected, yet checking the box sets row 35's Display and shows its label;
    // row 31 keeps its own value.
    designer->customTextBox()->setChecked(true);
    EXPECT_FALSE(designer->itemControl(35)->isHidden());
    EXPECT_EQ(record(35).display, QStringLiteral("1"));
    EXPECT_EQ(record(31).display, QStringLiteral("1"));

    // Selecting row 35 enables the text editor, and each typed key updates both the label and the
    // record.
    drag(35, QPoint(0, 0));
    EXPECT_TRUE(designer->itemTextEdit()->isEnabled());
    designer->itemTextEdit()->clear();
    QTest::keyClicks(designer->itemTextEdit(), QStringLiteral("Owner's"));
    EXPECT_EQ(designer->itemControl(35)->text(), QStringLiteral("Owner's"));
    EXPECT_EQ(record(35).fldText, QStringLiteral("Owner's"));

    designer->visibleBox()->setChecked(false);
    EXPECT_FALSE(designer->itemControl(35)->isHidden()) << "Visible changes the row only";
    designer->saveButton()->click();
    EXPECT_EQ(stored("FldText", 35), QStringLiteral("Owner's"));
    // Save writes the 0 set by the Visible box, along with the typed text.
    EXPECT_EQ(stored("Display", 35), QStringLiteral("0"));
}

TEST_F(StubDesigner, TypedPositionAndFontChangeTheSelectedLabel)
{
    addStubRows();
    open();
    drag(33, QPoint(0, 0));
    // selectAll makes the typed text replace the spin's value instead of adding to it.
    designer->xPositionSpin()->selectAll();
    QTest::keyClicks(designer->xPositionSpin(), QStringLiteral("12.5"));
    // 12.5 × 110 = 1375 pixels.
    EXPECT_EQ(designer->itemControl(33)->x(), 1375) << "12.5 in is beyond the layout designer's range, not this one's";
    EXPECT_EQ(record(33).xPos, QStringLiteral("12.5"));
    // Setting the edit text alone, with no Enter, resizes the label's font.
    designer->fontSizeCombo()->setEditText(QStringLiteral("20"));
    EXPECT_EQ(designer->itemControl(33)->font().pointSize(), 20);
    EXPECT_EQ(record(33).fldFontSize, QStringLiteral("20"));
}

// Every location editor of the stub, stepped by keys, the wheel or a spin
// button, sets what Save stores; the positions move the label at once.
TEST_F(StubDesigner, SteppedLocationEditorsMoveTheLabelAndAreSaved)
{
    addStubRows();
    // A line-type row opens the end editors too.
    account.exec(QStringLiteral("update T200 set FldType='Line', XEndPos='2.5', YEndPos='0.75' where ID=34"));
    open();
    drag(34, QPoint(0, 0));
    // ASSERT ends the test if the end editors stayed disabled, since every step below needs them.
    ASSERT_TRUE(designer->xEndSpin()->isEnabled());

    QTest::keyClick(designer->xPositionSpin(), Qt::Key_Up);      // 6 in to 6.01: 661 px
    turnWheel(designer->yPositionSpin(), -120);                  // 0.5 in to 0.49: 53 px
    QTest::keyClick(designer->xEndSpin(), Qt::Key_PageUp);       // 2.5 in to 2.6
    clickSpinButton(designer->yEndSpin(), QStyle::SC_SpinBoxUp); // 0.75 in to 0.76
    // Both positions are cut to whole pixels: 6.01 × 110 = 661.1 gives 661, and 0.49 × 110 = 53.9
    // gives 53.
    EXPECT_EQ(designer->itemControl(34)->pos(), QPoint(661, 53));
    designer->saveButton()->click();
    EXPECT_EQ(stored("XPos", 34), QStringLiteral("6.01"));
    EXPECT_EQ(stored("YPos", 34), QStringLiteral("0.49"));
    EXPECT_EQ(stored("XEndPos", 34), QStringLiteral("2.6")); // a number column
    EXPECT_EQ(stored("YEndPos", 34), QStringLiteral("0.76"));

    // Selecting another item sets the editors by code: no record changes.
    drag(31, QPoint(0, 0));
    // The record keeps its own two-place form, 2.60, while the stored number column gave 2.6.
    EXPECT_EQ(record(34).xEndPos, QStringLiteral("2.60"));
    EXPECT_EQ(record(31).xEndPos, QStringLiteral("0"));
}

TEST_F(StubDesigner, ARowThatIsNotANumberIsNamed)
{
    addStubRows();
    account.exec(QStringLiteral("update T200 set YPos='low' where ID=34"));
    open();
    // The bad value is reported once, while the dialog opens, before any other action.
    ASSERT_EQ(scripted().messages.size(), 1);
    EXPECT_TRUE(scripted().messages[0].contains(QStringLiteral("Layout item 34 \"Stub 34\": YPos \"low\" is not a number")));
    // Row 34 keeps the form's own position, while row 33, which parsed, sits at 5 × 110 = 550.
    EXPECT_EQ(designer->itemControl(34)->pos(), QPoint(104, 191));
    EXPECT_EQ(designer->itemControl(33)->pos(), QPoint(550, 55));
}

TEST_F(StubDesigner, ARowBeyondTheStubAreaOrWithAHugeFontIsNamedAndLeftWhereTheFormHasIt)
{
    addStubRows();
    account.exec(QStringLiteral("update T200 set XPos=1e308 where ID=34"));
    account.exec(QStringLiteral("update T200 set FldFontSize=100000 where ID=33"));
    open();
    // Both out-of-range rows are reported together in one message, each with its column, its value
    // and the designer's range.
    ASSERT_EQ(scripted().messages.size(), 1);
    const QString message = scripted().messages[0];
    EXPECT_TRUE(message.contains(
        QStringLiteral("Layout item 34 \"Stub 34\": XPos \"1e+308\" is outside the designer's range of 0 to 100")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral(
        "Layout item 33 \"Stub 33\": FldFontSize \"100000\" is outside the designer's range of 1 to 200")));
    EXPECT_EQ(designer->itemControl(34)->pos(), QPoint(104, 191));
    // The oversized font is not applied; the label keeps a size below 100.
    EXPECT_LT(designer->itemControl(33)->font().pointSize(), 100);
    // The stub area's own edge is what its designer sets.
    account.exec(QStringLiteral("update T200 set XPos=100, FldFontSize=200 where ID in (33, 34)"));
    // Clearing the first opening's message makes the empty check below cover only the second
    // opening.
    scripted().reset();
    open();
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(QLatin1Char('\n')).toStdString();
    // The edge values 100 and 200 are accepted: 100 inches × 110 = 11000 pixels.
    EXPECT_EQ(designer->itemControl(34)->x(), 11000);
    EXPECT_EQ(designer->itemControl(33)->font().pointSize(), 200);
}

} // namespace
