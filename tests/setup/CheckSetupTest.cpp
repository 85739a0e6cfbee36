/*
 * Drives the check-setup dialog against a real account database: it loads the single T100 settings
 * row into its fields and a MICR preview line, validates the entry on Update, and writes it back
 * through a bound update (or insert when no row exists). Each test gets its own `AccountFixture`
 * (member `a`); `SetUp` clears the scripted prompts so the recorded messages, errors, file answers
 * and opened URLs belong to that test alone. Results are read back through the fixture, with
 * SQLite's `typeof`, to check both value and storage type, and `row()` snapshots the whole row to
 * prove that refused updates write nothing.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>
#include <ostream>

#include "platform/TextFormats.h"
#include "widgets/FloatSpinEdit.h"
#include "setup/CheckSetup.h"
#include "setup/CheckSetupDialog.h"
#include "support/FileTriggersRun.h"
#include "support/ModalDriver.h"
#include "support/AccountFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/SpinSteps.h"

using namespace penvora;
using penvora::test::AccountFixture;

namespace {

// The one message a successful Update shows; tests compare the whole message list against it, so
// any extra prompt fails them.
const QString kUpdated = QStringLiteral("Database updated.");

// The statement an Update of the untouched default row sends: every value
// bound, in the column order of the literal form; the current check no the
// user left alone keeps what the row holds.
const QString kDefaultUpdate = QStringLiteral(
    "update T100 set BankName=?1,BankInfo1=?2,BankInfo2=?3,BankInfo3=?4,TransitCode=?5,BankRouteNo=?6,"
    "BankAccountNo=?7,CurrentCheckNo=CurrentCheckNo,CheckNoPrefix=?8,CheckNoSuffix=?9,Signature=?10,Logo=?11,"
    "Company1=?12,Company2=?13,Company3=?14,Company4=?15,OffsetLeft=?16,OffsetRight=?17,OffsetUp=?18,"
    "OffsetDown=?19,BlankBankStock=?20,ExField1=?21,ChecksPerPage=?22,CheckMargin=?23 "
    "where rowid=(select min(rowid) from T100)");
// One value per `?n` of `kDefaultUpdate`, in order. `CurrentCheckNo` is assigned to itself and so
// takes no slot, which gives 23 values for 24 columns. Only `ChecksPerPage` is bound as a number;
// everything else, numbers included, is bound as text and left to the column's type.
const QVariantList kDefaultValues = {
    "My bank", "123 Bank Road", "Nowhere,KY,40000", "", "67-76890", "123456789", "C0123456789C", "0", "",
    "signature.gif", "dog.gif", "John Smith", "100 Somewhere Rd.", "Nowhere, CA 90000", "(111) 111-1111",
    // The offsets as their fields show them, the margin as FloatToStr writes it.
    "0.00", "0.00", "0.12", "0.00", "1", "Top", qint64(3), "0.36"};

// The value a statement binds to one column ("Column=?n").
QVariant boundTo(const BoundStatement& st, const char* column)
{
    // Searches for the first "Column=?" in the SQL, so a column name that is a suffix of an
    // earlier one would match the earlier column.
    const QString mark = QLatin1String(column) + QStringLiteral("=?");
    const qsizetype at = st.sql.indexOf(mark);
    // A column that is absent yields this text instead of an empty `QVariant`, so a failed
    // comparison prints something readable.
    if (at < 0)
        return QStringLiteral("<not bound>");
    // Reads the digits after `?` as a 1-based parameter number. For example, "OffsetUp=?18" gives
    // 18, which is `values[17]`; `QList::value` returns an empty `QVariant` if the number is out
    // of range.
    qsizetype end = at + mark.size();
    while (end < st.sql.size() && st.sql[end].isDigit())
        ++end;
    return st.values.value(st.sql.mid(at + mark.size(), end - at - mark.size()).toInt() - 1);
}

class CheckSetupWindow : public ::testing::Test {
protected:
    void SetUp() override { test::scripted().reset(); }

    // Shown modelessly so that tests can click and type into the dialog directly and inspect it
    // afterwards; the `unique_ptr` deletes it at the end of the test.
    std::unique_ptr<CheckSetupDialog> open()
    {
        auto w = std::make_unique<CheckSetupDialog>(a.session);
        w->show();
        return w;
    }

    // The whole settings row, each value with its stored type.
    QString row() const
    {
        // Reads through a separate dataset on the fixture's file, so it sees what was committed
        // rather than what the dialog holds.
        SqliteDataset dataset(a.path());
        dataset.open(QStringLiteral("select * from T100"), {});
        QStringList out;
        for (int r = 0; r < dataset.recordCount(); ++r)
            for (int c = 0; c < dataset.fieldDefs().size(); ++c) {
                const QVariant& v = dataset.value(r, c);
                // Each value is tagged with its `QVariant` type name, so a change of storage type
                // alone (for example integer 101 becoming text "101") also makes the before/after
                // snapshots differ.
                out << dataset.fieldDefs()[c].name + QLatin1Char('=')
                           + (v.isNull() ? QStringLiteral("NULL") : QString::fromLatin1(v.typeName()) + QLatin1Char(':') + v.toString());
            }
        return out.join(QLatin1Char(' '));
    }

    QVariant stored(const char* column) const
    {
        return a.scalar(QStringLiteral("select %1 from T100").arg(QLatin1String(column)));
    }
    QString storedType(const char* column) const
    {
        // SQLite's `typeof` returns "null", "integer", "real", "text" or "blob", which shows how a
        // value bound as text was stored under the column's affinity.
        return a.scalar(QStringLiteral("select typeof(%1) from T100").arg(QLatin1String(column))).toString();
    }

    AccountFixture a;
};

TEST_F(CheckSetupWindow, LoadsTheDefaultRowAndShowsItsMicrLine)
{
    auto w = open();
    EXPECT_EQ(w->titleLabel()->text(), QStringLiteral("Account Setup(Default)"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Account Setup"));
    EXPECT_EQ(w->bankNameEdit()->text(), QStringLiteral("My bank"));
    EXPECT_EQ(w->routingNumberEdit()->text(), QStringLiteral("123456789"));
    EXPECT_EQ(w->bankAccountEdit()->text(), QStringLiteral("C0123456789C"));
    EXPECT_EQ(w->checkNumberEdit()->text(), QStringLiteral("101"));
    EXPECT_EQ(w->checkNumberPrefixEdit()->text(), QStringLiteral("0"));
    EXPECT_EQ(w->checkNumberSuffixEdit()->text(), QString());
    // The preview puts the routing number between two A marks, then the account, then prefix "0"
    // followed by check number "101", giving "0101".
    EXPECT_EQ(w->micrPreviewLabel()->text(), QStringLiteral("A123456789A C0123456789C 0101"));
    EXPECT_EQ(w->offsetUpSpin()->shownText(), QStringLiteral("0.12"));
    EXPECT_EQ(w->offsetLeftSpin()->shownText(), QStringLiteral("0.00"));
    EXPECT_TRUE(w->threePerPageButton()->isChecked());
    EXPECT_FALSE(w->fourPerPageButton()->isChecked());
    EXPECT_TRUE(w->checkMarginSpin()->isEnabled());
    EXPECT_DOUBLE_EQ(w->checkMarginSpin()->exactValue(), 0.36);
    EXPECT_TRUE(w->blankStockCheckBox()->isChecked());
    EXPECT_EQ(w->size(), QSize(726, 585));
}

TEST_F(CheckSetupWindow, UpdateOfUnchangedDefaultsSendsTheStatementAndStoresNumbersAsNumbers)
{
    auto w = open();
    // The statement is built from the entry before the click, so the later stored values can be
    // tied to exactly these bound texts.
    const BoundStatement st = checkSetupUpdateSql(w->entry());
    EXPECT_EQ(st.sql, kDefaultUpdate);
    EXPECT_EQ(st.values, kDefaultValues);

    QTest::mouseClick(w->updateButton(), Qt::LeftButton);
    EXPECT_EQ(test::scripted().messages, QStringList{kUpdated});
    // A successful Update accepts the dialog, which also hides it.
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_FALSE(w->isVisible());

    // Bound as text, "101", "0" and "0.12" still arrive as integer or real through the columns'
    // types, while the empty `BankInfo3` stays text.
    EXPECT_EQ(stored("CurrentCheckNo"), QVariant(qint64(101)));
    EXPECT_EQ(storedType("CurrentCheckNo"), QStringLiteral("integer"));
    EXPECT_EQ(storedType("CheckNoPrefix"), QStringLiteral("integer"));
    EXPECT_EQ(storedType("OffsetUp"), QStringLiteral("real"));
    EXPECT_DOUBLE_EQ(stored("OffsetUp").toDouble(), 0.12);
    EXPECT_EQ(storedType("OffsetLeft"), QStringLiteral("real"));
    EXPECT_DOUBLE_EQ(stored("CheckMargin").toDouble(), 0.36);
    EXPECT_EQ(stored("ChecksPerPage"), QVariant(qint64(3)));
    EXPECT_EQ(stored("BlankBankStock"), QVariant(QStringLiteral("1")));
    EXPECT_EQ(stored("BankInfo3"), QVariant(QString()));
    EXPECT_EQ(storedType("BankInfo3"), QStringLiteral("text"));
    // What the window does not write keeps its value.
    EXPECT_EQ(stored("StartCheckNo"), QVariant(qint64(100)));
    EXPECT_DOUBLE_EQ(stored("CheckWidth").toDouble(), 6.0);
    EXPECT_EQ(stored("nodisplaymicr"), QVariant(QStringLiteral("Y")));
}

TEST_F(CheckSetupWindow, SaveReturnsTheStatementItRan)
{
    auto w = open();
    // The save function, given only the database path, runs the same statement as the window and
    // returns it, values included.
    const BoundStatement st = saveCheckSetup(a.path(), w->entry());
    EXPECT_EQ(st.sql, kDefaultUpdate);
    EXPECT_EQ(st.values, kDefaultValues);
}

TEST_F(CheckSetupWindow, QuotesInTextsAreStoredAsTyped)
{
    auto w = open();
    w->bankNameEdit()->setText(QStringLiteral("O'Neil Bank"));
    w->personalInfoEdit(2)->setText(QStringLiteral("1 King's Rd.'); drop table T104; --"));
    const BoundStatement st = checkSetupUpdateSql(w->entry());
    EXPECT_EQ(boundTo(st, "BankName"), QVariant(QStringLiteral("O'Neil Bank")));
    // The bank name must reach SQLite only as a bound value: if any part of it appeared in the SQL
    // text, the text would have been spliced in.
    EXPECT_FALSE(st.sql.contains(QStringLiteral("Neil"))) << st.sql.toStdString();
    w->updateButton()->click();
    EXPECT_EQ(test::scripted().messages, QStringList{kUpdated});
    EXPECT_EQ(stored("BankName"), QVariant(QStringLiteral("O'Neil Bank")));
    EXPECT_EQ(stored("Company2"), QVariant(QStringLiteral("1 King's Rd.'); drop table T104; --")));
    // The table named inside the typed text still exists afterwards, showing that the text was
    // stored and never executed.
    EXPECT_EQ(a.scalar(QStringLiteral("select count(*) from sqlite_master where name='T104'")), QVariant(qint64(1)));
}

TEST_F(CheckSetupWindow, UpdateGivesTheSessionTheNewNumberingAtOnce)
{
    auto w = open();
    w->checkNumberEdit()->setText(QStringLiteral("2500"));
    w->routingNumberEdit()->setText(QStringLiteral("021000021"));
    w->bankAccountEdit()->setText(QStringLiteral("12345D678C"));
    w->checkNumberPrefixEdit()->setText(QStringLiteral("7"));
    w->checkNumberSuffixEdit()->setText(QStringLiteral("S"));
    w->updateButton()->click();
    EXPECT_EQ(test::scripted().messages, QStringList{kUpdated});
    // The session's numbering getters return the new values right after Update, without the
    // session being reopened.
    EXPECT_EQ(a.session.currentCheckNo(), QStringLiteral("2500"));
    EXPECT_EQ(a.session.routingNumber(), QStringLiteral("021000021"));
    EXPECT_EQ(a.session.accountNumber(), QStringLiteral("12345D678C"));
    EXPECT_EQ(a.session.checkNumberPrefix(), QStringLiteral("7"));
    EXPECT_EQ(a.session.checkNumberSuffix(), QStringLiteral("S"));
}

TEST_F(CheckSetupWindow, PreviewFollowsTheFiveMicrFieldsOnly)
{
    auto w = open();
    w->checkNumberSuffixEdit()->setText(QStringLiteral("C"));
    // The suffix is appended directly after the check number.
    EXPECT_EQ(w->micrPreviewLabel()->text(), QStringLiteral("A123456789A C0123456789C 0101C"));
    // `keyClicks` types at the cursor, which is at the end after `setText`, so "101" becomes
    // "1019".
    QTest::keyClicks(w->checkNumberEdit(), QStringLiteral("9"));
    EXPECT_EQ(w->micrPreviewLabel()->text(), QStringLiteral("A123456789A C0123456789C 01019C"));
    w->checkNumberPrefixEdit()->clear();
    w->routingNumberEdit()->setText(QStringLiteral("021000021"));
    w->bankAccountEdit()->setText(QStringLiteral("12345D678C"));
    // With the prefix cleared, nothing precedes the check number: "1019C" instead of "01019C".
    EXPECT_EQ(w->micrPreviewLabel()->text(), QStringLiteral("A021000021A 12345D678C 1019C"));

    // Overwriting the label first means that any non-MICR field which refreshed the preview would
    // replace "untouched" and fail the check below.
    w->micrPreviewLabel()->setText(QStringLiteral("untouched"));
    w->bankNameEdit()->setText(QStringLiteral("Other bank"));
    w->transitCodeEdit()->setText(QStringLiteral("1-2"));
    w->signaturePathEdit()->setText(QStringLiteral("x.png"));
    w->personalInfoEdit(1)->setText(QStringLiteral("Jane"));
    EXPECT_EQ(w->micrPreviewLabel()->text(), QStringLiteral("untouched"));
}

TEST_F(CheckSetupWindow, PreviewIsSetInTheMicrFontOnYellow)
{
    auto w = open();
    EXPECT_EQ(w->micrPreviewLabel()->font().family(), QStringLiteral("MICRCHECK"));
    EXPECT_EQ(w->micrPreviewLabel()->font().pixelSize(), 13);
    EXPECT_EQ(w->micrPreviewLabel()->height(), 16);
    // `autoFillBackground` must be on, or the palette's yellow `Window` colour would never be
    // painted behind the text.
    EXPECT_TRUE(w->micrPreviewLabel()->autoFillBackground());
    EXPECT_EQ(w->micrPreviewLabel()->palette().color(QPalette::Window), QColor(Qt::yellow));
}

// --- where the window and its preview stand -----------------------------------------

TEST_F(CheckSetupWindow, OpensCentredOnTheDesktopWhereverItsOwnerIs)
{
    QWidget owner;
    // The owner sits at the top-left corner, so a dialog centred on its owner would land far from
    // the screen centre.
    owner.setGeometry(0, 0, 200, 150);
    owner.show();
    CheckSetupDialog w(a.session, &owner);
    w.show();
    const QRect desktop = w.screen()->availableGeometry();
    // A tolerance of 1 in Manhattan length allows for rounding when odd sizes are halved.
    EXPECT_LE((w.frameGeometry().center() - desktop.center()).manhattanLength(), 1)
        << w.frameGeometry().x() << "," << w.frameGeometry().y();
}

TEST_F(CheckSetupWindow, PreviewGroupLinesUpWithTheOtherRightHandGroups)
{
    auto w = open();
    auto group = [&w](const char* name) { return w->findChild<QGroupBox*>(QLatin1String(name)); };
    // Groups are found by object name, so renaming them in the dialog breaks this test rather than
    // the layout.
    const QGroupBox* preview = group("GroupBox5");
    ASSERT_NE(preview, nullptr);
    for (QGroupBox* g : {group("GroupBox4"), group("GroupBox6"), group("GroupBox7")}) {
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(preview->x(), g->x()) << g->objectName().toStdString();
        EXPECT_EQ(preview->width(), g->width()) << g->objectName().toStdString();
    }
    // The yellow line lies inside the group's frame.
    EXPECT_TRUE(preview->contentsRect().contains(w->micrPreviewLabel()->geometry()))
        << w->micrPreviewLabel()->geometry().x() << "+" << w->micrPreviewLabel()->width();

    // Only when this environment variable names a directory is a screenshot of the window saved
    // there; otherwise the test does nothing extra.
    const QString shots = qEnvironmentVariable("PENVORA_WALK_SHOTS");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        w->grab().save(shots + QStringLiteral("/check-setup.png"));
    }
}

struct PreviewLineCase {
    const char* name;
    const char* account;
    const char* checkNo;
    // Only the default line fits at 13 px; longer lines must be shown at a smaller pixel size
    // rather than clipped.
    bool fullSize;   // shown at the MICR font's own 13 px
};

class CheckSetupPreviewLine : public CheckSetupWindow, public ::testing::WithParamInterface<PreviewLineCase> {};

TEST_P(CheckSetupPreviewLine, IsShownWhole)
{
    const PreviewLineCase& c = GetParam();
    auto w = open();
    w->bankAccountEdit()->setText(QLatin1String(c.account));
    w->checkNumberEdit()->setText(QLatin1String(c.checkNo));
    const QLabel* preview = w->micrPreviewLabel();
    ASSERT_TRUE(preview->text().endsWith(QLatin1String(c.checkNo)));
    EXPECT_EQ(preview->font().family(), QStringLiteral("MICRCHECK"));
    // Compares whether the size is still 13 against the expectation: true for the default case,
    // false for the longer lines.
    EXPECT_EQ(preview->font().pixelSize() == 13, c.fullSize) << preview->font().pixelSize();
    // The rendered width must fit inside the label's contents, which is what "shown whole" means.
    EXPECT_LE(QFontMetricsF(preview->font()).horizontalAdvance(preview->text()), preview->contentsRect().width());
}

INSTANTIATE_TEST_SUITE_P(lines, CheckSetupPreviewLine,
                         ::testing::Values(PreviewLineCase{"Default", "C0123456789C", "101", true},
                                           PreviewLineCase{"LongerAccount", "C004512345678C", "1001", false},
                                           PreviewLineCase{"LongestNumbers", "C12345678901234567C",
                                                           "999999999999999999", false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// --- the page choice and the margin -----------------------------------------------

struct PerPageCase {
    const char* name;
    // Spliced as a raw SQL literal, so "NULL" stores a real null rather than text.
    const char* stored;
    bool three;
    bool four;
    // What Update stores: 4 only when four per page is chosen; any stored value other than 3 or 4
    // leaves both buttons clear and is written back as 3.
    qint64 written;
};

class CheckSetupPerPage : public CheckSetupWindow, public ::testing::WithParamInterface<PerPageCase> {};

TEST_P(CheckSetupPerPage, LoadsTheChoiceEnablesTheMarginAndWritesThreeOrFour)
{
    const PerPageCase& c = GetParam();
    // The margin is set to 0.5 so that the check after Update can show it is written even while
    // its field is disabled.
    a.exec(QStringLiteral("update T100 set ChecksPerPage=%1, CheckMargin=0.5").arg(QLatin1String(c.stored)));
    auto w = open();
    EXPECT_EQ(w->threePerPageButton()->isChecked(), c.three);
    EXPECT_EQ(w->fourPerPageButton()->isChecked(), c.four);
    // The margin field is enabled exactly when three per page is chosen.
    EXPECT_EQ(w->checkMarginSpin()->isEnabled(), c.three);
    w->updateButton()->click();
    EXPECT_EQ(stored("ChecksPerPage"), QVariant(c.written));
    // Disabled or not, the margin is written.
    EXPECT_DOUBLE_EQ(stored("CheckMargin").toDouble(), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Stored, CheckSetupPerPage,
                         ::testing::Values(PerPageCase{"Three", "3", true, false, 3},
                                           PerPageCase{"Four", "4", false, true, 4},
                                           PerPageCase{"Five", "5", false, false, 3},
                                           PerPageCase{"Zero", "0", false, false, 3},
                                           PerPageCase{"Null", "NULL", false, false, 3}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(CheckSetupWindow, ChoosingFourDisablesTheMarginAndThreeEnablesIt)
{
    auto w = open();
    QTest::mouseClick(w->fourPerPageButton(), Qt::LeftButton);
    EXPECT_TRUE(w->fourPerPageButton()->isChecked());
    EXPECT_FALSE(w->threePerPageButton()->isChecked());
    EXPECT_FALSE(w->checkMarginSpin()->isEnabled());
    QTest::mouseClick(w->threePerPageButton(), Qt::LeftButton);
    EXPECT_TRUE(w->checkMarginSpin()->isEnabled());
    // A click on the chosen one keeps it chosen.
    QTest::mouseClick(w->threePerPageButton(), Qt::LeftButton);
    EXPECT_TRUE(w->threePerPageButton()->isChecked());
}

TEST_F(CheckSetupWindow, MarginIsWrittenLikeFloatToStr)
{
    EXPECT_EQ(floatText(0.36), QStringLiteral("0.36"));
    EXPECT_EQ(floatText(0), QStringLiteral("0"));
    EXPECT_EQ(floatText(1.5), QStringLiteral("1.5"));
    EXPECT_EQ(floatText(100), QStringLiteral("100"));
    // 0.1+0.2 is not exactly 0.3 as a double, yet the text is "0.3", so the conversion is not a
    // full-precision print.
    EXPECT_EQ(floatText(0.1 + 0.2), QStringLiteral("0.3"));

    auto w = open();
    // `selectAll` makes the typed text replace the old value, and `interpretText` commits it as
    // leaving the field would.
    auto type = [](FloatSpinEdit* f, const char* text) {
        f->selectAll();
        QTest::keyClicks(f, QLatin1String(text));
        f->interpretText();
    };
    type(w->checkMarginSpin(), "1.5");
    type(w->offsetUpSpin(), "0.25");
    const BoundStatement st = checkSetupUpdateSql(w->entry());
    EXPECT_EQ(boundTo(st, "ChecksPerPage"), QVariant(qint64(3)));
    EXPECT_EQ(boundTo(st, "CheckMargin"), QVariant(QStringLiteral("1.5")));
    // Offsets and the margin are bound as text in their written forms, while the page count is
    // bound as a 64-bit integer.
    EXPECT_EQ(boundTo(st, "OffsetUp"), QVariant(QStringLiteral("0.25")));
}

TEST_F(CheckSetupWindow, StoredMarginGoesBackUnroundedUntilChanged)
{
    a.exec(QStringLiteral("update T100 set CheckMargin=0.366"));
    auto w = open();
    // The field shows two decimals, so 0.366 is displayed as 0.37.
    EXPECT_EQ(w->checkMarginSpin()->shownText(), QStringLiteral("0.37"));
    w->updateButton()->click();
    // Left unedited, the stored 0.366 is written back as it was, not as the rounded 0.37 on
    // screen.
    EXPECT_DOUBLE_EQ(stored("CheckMargin").toDouble(), 0.366);
}

TEST_F(CheckSetupWindow, NumberFieldsKeepTheirRangeAndStep)
{
    auto w = open();
    for (FloatSpinEdit* f :
         {w->offsetLeftSpin(), w->offsetRightSpin(), w->offsetUpSpin(), w->offsetDownSpin(), w->checkMarginSpin()}) {
        EXPECT_EQ(f->minimum(), 0.0);
        EXPECT_EQ(f->maximum(), 100.0);
        EXPECT_EQ(f->singleStep(), 0.01);
        EXPECT_EQ(f->decimals(), 2);
    }
    // Out-of-range values are stored directly to check how the fields show them.
    a.exec(QStringLiteral("update T100 set OffsetLeft=250, OffsetRight=-3"));
    auto again = open();
    // The stored 250 shows as the maximum, 100.00, and −3 shows as the minimum, 0.00.
    EXPECT_EQ(again->offsetLeftSpin()->shownText(), QStringLiteral("100.00"));
    EXPECT_EQ(again->offsetRightSpin()->shownText(), QStringLiteral("0.00"));
}

TEST_F(CheckSetupWindow, OffsetsReachTheFileWithAPointWhateverTheLocale)
{
    const QLocale before;
    // The window is built under a comma-decimal locale; the default is restored right after so
    // that later tests are unaffected.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto w = open();
    QLocale::setDefault(before);
    w->offsetDownSpin()->setFocus();
    w->offsetDownSpin()->selectAll();
    QTest::keyClicks(w->offsetDownSpin(), QStringLiteral("1.25"));
    // A point typed under that locale is still accepted as the decimal separator.
    EXPECT_EQ(w->offsetDownSpin()->shownText(), QStringLiteral("1.25"));
    w->updateButton()->click();
    EXPECT_EQ(storedType("OffsetDown"), QStringLiteral("real"));
    EXPECT_DOUBLE_EQ(stored("OffsetDown").toDouble(), 1.25);
    // The untouched offset keeps 0.12, showing that the locale did not alter fields that were not
    // typed into.
    EXPECT_DOUBLE_EQ(stored("OffsetUp").toDouble(), 0.12);
}

// --- required fields -----------------------------------------------------------------

struct RequiredCase {
    const char* name;
    // Empty or blanks-only text both count as missing.
    std::vector<const char*> blank;   // object names of the fields emptied
    const char* blankText;            // what they are set to
    const char* focus;
    const char* message;
};

class CheckSetupRequired : public CheckSetupWindow, public ::testing::WithParamInterface<RequiredCase> {};

// Required fields are checked in the order bank name, bank information, routing number, bank
// account, current check number, personal information. Only the first blank one is reported, focus
// moves to it, the dialog stays open, and the row snapshot is unchanged.
TEST_P(CheckSetupRequired, OnlyTheFirstMissingFieldIsReportedAndNothingIsWritten)
{
    const RequiredCase& c = GetParam();
    const QString before = row();
    auto w = open();
    for (const char* name : c.blank)
        w->findChild<QLineEdit*>(QLatin1String(name))->setText(QLatin1String(c.blankText));
    w->updateButton()->click();
    EXPECT_EQ(test::scripted().messages, QStringList{QString::fromLatin1(c.message)});
    EXPECT_EQ(w->focusWidget(), w->findChild<QLineEdit*>(QLatin1String(c.focus)));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(row(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CheckSetupRequired,
    ::testing::Values(
        RequiredCase{"AllSixEmpty",
                     {"EdtBankName", "EdtBankInfo1", "EdtRoutNO", "EdtBankAccount", "edtChekNo", "EdtCompInfo1"},
                     "",
                     "EdtBankName",
                     "Bank name is required!"},
        RequiredCase{"InfoRoutingAndPersonal", {"EdtBankInfo1", "EdtRoutNO", "EdtCompInfo1"}, "", "EdtBankInfo1",
                     "Bank information is required!"},
        RequiredCase{"RoutingOnlyBlanks", {"EdtRoutNO"}, "   ", "EdtRoutNO", "Routing number is required!"},
        RequiredCase{"AccountAndCheckNo", {"EdtBankAccount", "edtChekNo"}, "", "EdtBankAccount",
                     "Bank account is required!"},
        RequiredCase{"CheckNoAndPersonal", {"edtChekNo", "EdtCompInfo1"}, " ", "edtChekNo",
                     "Cuurent check no is required!"},
        RequiredCase{"PersonalOnly", {"EdtCompInfo1"}, "", "EdtCompInfo1", "Personal information is required!"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(CheckSetupWindow, OptionalLinesMayStayEmpty)
{
    auto w = open();
    for (QLineEdit* e : {w->bankInfoEdit(2), w->bankInfoEdit(3), w->transitCodeEdit(), w->personalInfoEdit(2),
                         w->personalInfoEdit(3), w->personalInfoEdit(4), w->signaturePathEdit(), w->logoPathEdit(),
                         w->checkNumberPrefixEdit(), w->checkNumberSuffixEdit()})
        e->clear();
    w->updateButton()->click();
    EXPECT_EQ(test::scripted().messages, QStringList{kUpdated});
    // A cleared line is stored as an empty text, not as null.
    EXPECT_EQ(stored("Company4"), QVariant(QString()));
}

// --- the current check number -------------------------------------------------------

struct CheckNoCase {
    const char* name;
    const char* text;
    bool accepted;
};

class CheckSetupCheckNo : public CheckSetupWindow, public ::testing::WithParamInterface<CheckNoCase> {};

TEST_P(CheckSetupCheckNo, OnlyAWholeNumberOfAtMostEighteenDigitsIsSaved)
{
    const CheckNoCase& c = GetParam();
    // The text rule is checked directly and then again through the window, so the two must agree.
    EXPECT_EQ(isCheckNumberText(QString::fromLatin1(c.text)), c.accepted);

    auto w = open();
    w->checkNumberEdit()->setText(QString::fromLatin1(c.text));
    w->updateButton()->click();
    if (c.accepted) {
        EXPECT_EQ(test::scripted().messages, QStringList{kUpdated});
        EXPECT_EQ(storedType("CurrentCheckNo"), QStringLiteral("integer"));
        // Accepted text is stored as an integer, so "0042" comes back as 42.
        EXPECT_EQ(stored("CurrentCheckNo"), QVariant(QString::fromLatin1(c.text).toLongLong()));
    } else {
        ASSERT_EQ(test::scripted().messages.size(), 1);
        EXPECT_TRUE(test::scripted().messages[0].startsWith(QStringLiteral("The current check no must be a whole number")))
            << test::scripted().messages[0].toStdString();
        EXPECT_EQ(w->focusWidget(), w->checkNumberEdit());
        EXPECT_TRUE(w->isVisible());
        // A refused number leaves the stored 101 untouched.
        EXPECT_EQ(stored("CurrentCheckNo"), QVariant(qint64(101)));
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, CheckSetupCheckNo,
                         ::testing::Values(CheckNoCase{"Plain", "1234", true},
                                           CheckNoCase{"LeadingZeros", "0042", true},
                                           CheckNoCase{"EighteenDigits", "999999999999999999", true},
                                           CheckNoCase{"NineteenDigits", "1000000000000000000", false},
                                           CheckNoCase{"Letter", "12a", false},
                                           CheckNoCase{"Negative", "-5", false},
                                           CheckNoCase{"Fraction", "101.5", false},
                                           CheckNoCase{"Blanks", " 101", false},
                                           CheckNoCase{"Quote", "1'2", false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The bank account is blank, the check number is "x" and the personal line is blank, but only the
// account is reported, because it comes first in the checking order.
TEST_F(CheckSetupWindow, CheckNumberIsCheckedAfterTheFieldsBeforeIt)
{
    auto w = open();
    w->bankAccountEdit()->clear();
    w->checkNumberEdit()->setText(QStringLiteral("x"));
    w->personalInfoEdit(1)->clear();
    w->updateButton()->click();
    EXPECT_EQ(test::scripted().messages, QStringList{QStringLiteral("Bank account is required!")});
}

// --- the check number prefix --------------------------------------------------------

struct PrefixCase {
    const char* name;
    const char* text;
    bool accepted;
    const char* storedType;   // when accepted
};

class CheckSetupPrefix : public CheckSetupWindow, public ::testing::WithParamInterface<PrefixCase> {};

TEST_P(CheckSetupPrefix, OnlyEmptyOrDigitsIsSavedForTheNumberColumn)
{
    // An empty prefix is stored as text; a prefix of digits is stored as an integer.
    const PrefixCase& c = GetParam();
    const QString before = row();
    auto w = open();
    w->checkNumberPrefixEdit()->setText(QString::fromLatin1(c.text));
    w->updateButton()->click();
    if (c.accepted) {
        EXPECT_EQ(test::scripted().messages, QStringList{kUpdated});
        EXPECT_EQ(storedType("CheckNoPrefix"), QLatin1String(c.storedType));
        EXPECT_EQ(stored("CheckNoPrefix").toString(), QString::fromLatin1(c.text));
        return;
    }
    // `arg` fills in only the template's own `%1` and does not rescan the inserted text, so the
    // expected message shows a typed "%1x" or "%2" literally.
    EXPECT_EQ(test::scripted().messages,
              QStringList{QStringLiteral("The check number prefix \"%1\" cannot be stored: it must be empty or a whole "
                                         "number of 1 to 18 digits (digits only, no blanks, signs, points or letters).")
                              .arg(QLatin1String(c.text))});
    EXPECT_EQ(w->focusWidget(), w->checkNumberPrefixEdit());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(row(), before);
}

INSTANTIATE_TEST_SUITE_P(Texts, CheckSetupPrefix,
                         ::testing::Values(PrefixCase{"Empty", "", true, "text"},
                                           PrefixCase{"Zero", "0", true, "integer"},
                                           PrefixCase{"TwoDigits", "12", true, "integer"},
                                           PrefixCase{"OnUsLetter", "C", false, ""},
                                           PrefixCase{"DigitAndLetter", "1A", false, ""},
                                           PrefixCase{"Negative", "-1", false, ""},
                                           PrefixCase{"Point", "1.5", false, ""},
                                           PrefixCase{"Blank", " ", false, ""},
                                           PrefixCase{"NineteenDigits", "1234567890123456789", false, ""},
                                           // Shown as typed: never filled in as a placeholder of the message.
                                           PrefixCase{"FirstPlaceholder", "%1x", false, ""},
                                           PrefixCase{"SecondPlaceholder", "%2", false, ""},
                                           PrefixCase{"EveryPlaceholder", "%1%2%3%L1", false, ""}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// --- characters that cannot be stored ---------------------------------------------------

struct UnstorableCase {
    const char* name;
    const char* field;     // object name
    const char* caption;   // how the message names it
    QString text;
    const char* what;      // how the message names the character
};

class CheckSetupUnstorable : public CheckSetupWindow, public ::testing::WithParamInterface<UnstorableCase> {};

// Each field refuses a NUL or an unpaired surrogate with a message naming its caption and the
// character. `errors` must stay empty, meaning the refusal comes before any statement is run, and
// the row is unchanged.
TEST_P(CheckSetupUnstorable, IsRefusedNamingTheFieldAndNothingIsWritten)
{
    const UnstorableCase& c = GetParam();
    const QString before = row();
    auto w = open();
    auto* field = w->findChild<QLineEdit*>(QLatin1String(c.field));
    ASSERT_NE(field, nullptr);
    field->setText(c.text);
    w->updateButton()->click();
    EXPECT_EQ(test::scripted().messages,
              QStringList{QStringLiteral("The field \"%1\" holds %2, which cannot be stored. Remove it and press "
                                         "Update again.")
                              .arg(QLatin1String(c.caption), QLatin1String(c.what))});
    EXPECT_TRUE(test::scripted().errors.isEmpty()) << test::scripted().errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w->focusWidget(), field);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(row(), before);
}

// The NUL sits in the middle of the text, so a check that looked only at the ends would miss it.
const QString kWithNul = QStringLiteral("First") + QChar(0) + QStringLiteral("Bank");
// A high surrogate followed by a space, with no low surrogate after it.
const QString kLoneSurrogate = QStringLiteral("Suite ") + QChar(0xD83D) + QStringLiteral(" 4");
const char* const kNul = "a NUL character (code 0)";

INSTANTIATE_TEST_SUITE_P(
    Fields, CheckSetupUnstorable,
    ::testing::Values(
        UnstorableCase{"BankName", "EdtBankName", "Bank Name", kWithNul, kNul},
        UnstorableCase{"BankInfo1", "EdtBankInfo1", "Information", kWithNul, kNul},
        UnstorableCase{"BankInfo2", "EdtBankInfo2", "Information line 2", kWithNul, kNul},
        UnstorableCase{"BankInfo3", "EdtBankInfo3", "Information line 3", kWithNul, kNul},
        UnstorableCase{"TransitCode", "EdtTranCode", "Transit Code", kWithNul, kNul},
        UnstorableCase{"Routing", "EdtRoutNO", "Routing Number", QStringLiteral("1234") + QChar(0), kNul},
        UnstorableCase{"Account", "EdtBankAccount", "Bank Account", QChar(0) + QStringLiteral("C12C"), kNul},
        UnstorableCase{"Suffix", "edtCheckNoSuffix", "Check number suffix", QString(QChar(0)), kNul},
        UnstorableCase{"Signature", "EdtSignPath", "Signature Image Path", kWithNul, kNul},
        UnstorableCase{"Logo", "EdtLogoPath", "Logo Image Path", kWithNul, kNul},
        UnstorableCase{"Personal1", "EdtCompInfo1", "Personal Information line 1", kWithNul, kNul},
        UnstorableCase{"Personal4", "EdtCompInfo4", "Personal Information line 4", kWithNul, kNul},
        UnstorableCase{"HalfAPair", "EdtCompInfo2", "Personal Information line 2", kLoneSurrogate,
                       "half of a character pair (U+D83D) without its other half"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(CheckSetupWindow, AWholeCharacterPairIsStoredAsTyped)
{
    // The UTF-8 bytes form one complete character outside the Basic Multilingual Plane, held in
    // `QString` as a full surrogate pair, which must not be mistaken for the lone half above.
    const QString text = QStringLiteral("Suite ") + QString::fromUtf8("\xF0\x9F\x8F\xA6") + QStringLiteral(" 4");
    EXPECT_EQ(unstorableCharacter(text), std::nullopt);
    auto w = open();
    w->personalInfoEdit(2)->setText(text);
    w->updateButton()->click();
    EXPECT_EQ(test::scripted().messages, QStringList{kUpdated});
    EXPECT_EQ(stored("Company2"), QVariant(text));
}

// Bound values reach the columns as the quoted literals did: each column's
// type converts a text the same way.
struct StoredTypeCase {
    const char* name;
    const char* field;
    const char* typed;
    const char* column;
    const char* type;
    const char* value;   // as text
};

class CheckSetupStoredType : public CheckSetupWindow, public ::testing::WithParamInterface<StoredTypeCase> {};

TEST_P(CheckSetupStoredType, IsWhatTheQuotedTextGave)
{
    const StoredTypeCase& c = GetParam();
    auto w = open();
    w->findChild<QLineEdit*>(QLatin1String(c.field))->setText(QString::fromUtf8(c.typed));
    w->updateButton()->click();
    ASSERT_EQ(test::scripted().messages, QStringList{kUpdated});
    // Shows the column's affinity at work: text columns keep "0123", "021000021" and "1e5" as
    // text, while `CurrentCheckNo` turns "0042" into integer 42.
    EXPECT_EQ(storedType(c.column), QLatin1String(c.type));
    EXPECT_EQ(stored(c.column).toString(), QString::fromUtf8(c.value));
}

INSTANTIATE_TEST_SUITE_P(
    Columns, CheckSetupStoredType,
    ::testing::Values(StoredTypeCase{"DigitsInText", "EdtBankName", "0123", "BankName", "text", "0123"},
                      StoredTypeCase{"RoutingLeadingZero", "EdtRoutNO", "021000021", "BankRouteNo", "text", "021000021"},
                      StoredTypeCase{"NumberLikeText", "EdtCompInfo3", "1e5", "Company3", "text", "1e5"},
                      StoredTypeCase{"CheckNoLeadingZeros", "edtChekNo", "0042", "CurrentCheckNo", "integer", "42"},
                      StoredTypeCase{"PrefixNumber", "edtCheckNoPrefix", "7", "CheckNoPrefix", "integer", "7"},
                      StoredTypeCase{"SuffixDigits", "edtCheckNoSuffix", "12", "CheckNoSuffix", "text", "12"},
                      StoredTypeCase{"EmptyLine", "EdtBankInfo2", "", "BankInfo2", "text", ""},
                      StoredTypeCase{"Accents", "EdtCompInfo1", "Zoë Ñúñez", "Company1", "text", "Zoë Ñúñez"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// --- what the number fields show ---------------------------------------------------------

struct SpinTextCase {
    const char* name;
    const char* field;
    const char* typed;   // typed over the whole text; "" clears it
    double stored;
};

class CheckSetupSpinText : public CheckSetupWindow, public ::testing::WithParamInterface<SpinTextCase> {};

TEST_P(CheckSetupSpinText, UpdateTakesItAsTheFieldWouldOnLeaving)
{
    const SpinTextCase& c = GetParam();
    // Known starting values let a refused or empty typing be traced back to what the field held
    // before.
    a.exec(QStringLiteral("update T100 set OffsetLeft=0.5, OffsetDown=0.25, CheckMargin=0.4"));
    auto w = open();
    auto* f = w->findChild<FloatSpinEdit*>(QLatin1String(c.field));
    ASSERT_NE(f, nullptr);
    // The column to read is chosen by comparing the field with each known spin; any other field
    // maps to `CheckMargin`.
    const char* column = f == w->offsetLeftSpin()   ? "OffsetLeft"
                         : f == w->offsetDownSpin() ? "OffsetDown"
                                                    : "CheckMargin";
    f->setFocus();
    f->selectAll();
    // `selectAll` followed by Backspace empties the field before typing, so "" leaves it empty.
    QTest::keyClick(f, Qt::Key_Backspace);
    QTest::keyClicks(f, QLatin1String(c.typed));
    EXPECT_EQ(f->shownText(), QLatin1String(c.typed));
    // Update with the focus still in the field.
    w->updateButton()->click();
    ASSERT_EQ(test::scripted().messages, QStringList{kUpdated});
    EXPECT_EQ(storedType(column), QStringLiteral("real"));
    EXPECT_DOUBLE_EQ(stored(column).toDouble(), c.stored);
    // After Update the field shows the taken value with two decimals: a lone "." in the OffsetLeft
    // field falls back to 0.5 and shows "0.50", and "1." shows "1.00".
    EXPECT_EQ(f->shownText(), QString::number(c.stored, 'f', 2));
}

INSTANTIATE_TEST_SUITE_P(Typed, CheckSetupSpinText,
                         ::testing::Values(SpinTextCase{"LonePointLeft", "fseoffL", ".", 0.5},
                                           SpinTextCase{"EmptyDown", "fseOffD", "", 0.25},
                                           SpinTextCase{"TrailingPoint", "fseOffD", "1.", 1.0},
                                           SpinTextCase{"OneDecimal", "fseoffL", "0.7", 0.7},
                                           SpinTextCase{"LonePointMargin", "fseMargin", ".", 0.4}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A number field stepped by a key, the wheel or a spin button is saved as it
// then shows, as a typed one is.
struct SpinStepCase {
    const char* name;
    const char* field;
    const char* column;
    std::function<void(FloatSpinEdit*)> step;
    const char* shown;
};

// Gives gtest a printable name for a parameter that holds a `std::function`.
void PrintTo(const SpinStepCase& c, std::ostream* out)
{
    *out << c.name;
}

class CheckSetupSpinSteps : public CheckSetupWindow, public ::testing::WithParamInterface<SpinStepCase> {};

TEST_P(CheckSetupSpinSteps, UpdateStoresTheSteppedValue)
{
    const SpinStepCase& c = GetParam();
    // `OffsetUp` is not set here, so it keeps the fixture's 0.12; PageUp then moves it to 0.22,
    // ten single steps of 0.01.
    a.exec(QStringLiteral("update T100 set OffsetLeft=0.5, OffsetRight=0.5, OffsetDown=0.25, CheckMargin=0.366"));
    auto w = open();
    auto* f = w->findChild<FloatSpinEdit*>(QLatin1String(c.field));
    ASSERT_NE(f, nullptr);
    c.step(f);
    EXPECT_EQ(f->shownText(), QLatin1String(c.shown));
    w->updateButton()->click();
    ASSERT_EQ(test::scripted().messages, QStringList{kUpdated});
    // The stored value must equal the stepped text, e.g. OffsetLeft 0.50 stepped up once gives
    // 0.51.
    EXPECT_DOUBLE_EQ(stored(c.column).toDouble(), QString::fromLatin1(c.shown).toDouble());
}

INSTANTIATE_TEST_SUITE_P(
    EveryField, CheckSetupSpinSteps,
    ::testing::Values(SpinStepCase{"LeftUpKey", "fseoffL", "OffsetLeft",
                                   [](FloatSpinEdit* f) { QTest::keyClick(f, Qt::Key_Up); }, "0.51"},
                      SpinStepCase{"RightDownButton", "fseOffR", "OffsetRight",
                                   [](FloatSpinEdit* f) { test::clickSpinButton(f, QStyle::SC_SpinBoxDown); }, "0.49"},
                      SpinStepCase{"UpPageUp", "fseOffUp", "OffsetUp",
                                   [](FloatSpinEdit* f) { QTest::keyClick(f, Qt::Key_PageUp); }, "0.22"},
                      SpinStepCase{"DownWheel", "fseOffD", "OffsetDown",
                                   [](FloatSpinEdit* f) { test::turnWheel(f, 120); }, "0.26"},
                      // The stored 0.366 shows as 0.37; a step goes on from what is shown.
                      SpinStepCase{"MarginUpKey", "fseMargin", "CheckMargin",
                                   [](FloatSpinEdit* f) { QTest::keyClick(f, Qt::Key_Up); }, "0.38"},
                      SpinStepCase{"MarginWheel", "fseMargin", "CheckMargin",
                                   [](FloatSpinEdit* f) { test::turnWheel(f, -120); }, "0.36"},
                      SpinStepCase{"MarginUpButton", "fseMargin", "CheckMargin",
                                   [](FloatSpinEdit* f) { test::clickSpinButton(f, QStyle::SC_SpinBoxUp); }, "0.38"}),
    [](const ::testing::TestParamInfo<SpinStepCase>& i) { return std::string(i.param.name); });

TEST_F(CheckSetupWindow, AnOffsetThatIsNoNumberIsRefusedBeforeAnythingIsWritten)
{
    auto w = open();
    // The entry holds offsets as text, so "." can be set directly, bypassing the field's own
    // parsing.
    CheckSetupEntry e = w->entry();
    e.offsetUp = QStringLiteral(".");
    const auto problem = validateCheckSetup(e);
    ASSERT_TRUE(problem.has_value());
    // `validateCheckSetup` names the field and explains the problem itself, without touching the
    // database.
    EXPECT_EQ(problem->field, CheckSetupField::OffsetUp);
    EXPECT_EQ(problem->message,
              QStringLiteral("The field \"Offset Up\" holds \".\", which is not a number of inches such as 0.25."));
}

// --- a check number taken while the window is open ------------------------------------------

struct TakenMeanwhileCase {
    const char* name;
    const char* typed;   // nullptr: the field is left alone
    qint64 stored;
};

class CheckSetupTakenMeanwhile : public CheckSetupWindow, public ::testing::WithParamInterface<TakenMeanwhileCase> {};

TEST_P(CheckSetupTakenMeanwhile, UpdateKeepsTheStoredNumberUnlessTheUserChangedIt)
{
    const TakenMeanwhileCase& c = GetParam();
    auto w = open();
    ASSERT_EQ(w->checkNumberEdit()->text(), QStringLiteral("101"));
    // Another copy of the program saves two checks.
    a.exec(QStringLiteral("update T100 set CurrentCheckNo=CurrentCheckNo+2"));
    w->bankNameEdit()->setText(QStringLiteral("Harbor Bank"));
    // Typing the shown "101" again counts as unchanged and keeps 103; typing "500" or "103" is a
    // change and is stored as typed.
    if (c.typed) {
        w->checkNumberEdit()->selectAll();
        QTest::keyClicks(w->checkNumberEdit(), QLatin1String(c.typed));
    }
    w->updateButton()->click();
    EXPECT_EQ(test::scripted().messages, QStringList{kUpdated});
    EXPECT_EQ(stored("CurrentCheckNo"), QVariant(c.stored));
    EXPECT_EQ(stored("BankName"), QVariant(QStringLiteral("Harbor Bank")));
}

INSTANTIATE_TEST_SUITE_P(Field, CheckSetupTakenMeanwhile,
                         ::testing::Values(TakenMeanwhileCase{"LeftAlone", nullptr, 103},
                                           TakenMeanwhileCase{"TypedAgainAsShown", "101", 103},
                                           TakenMeanwhileCase{"Changed", "500", 500},
                                           TakenMeanwhileCase{"ChangedToTheStoredOne", "103", 103}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// --- no settings row ----------------------------------------------------------------

TEST_F(CheckSetupWindow, WithoutARowLoadsEmptyAndUpdateInsertsIt)
{
    // With no row, the fields load empty; Update must then insert a row instead of updating one.
    a.exec(QStringLiteral("delete from T100"));
    auto w = open();
    EXPECT_EQ(w->bankNameEdit()->text(), QString());
    EXPECT_EQ(w->offsetUpSpin()->shownText(), QStringLiteral("0.00"));
    EXPECT_FALSE(w->threePerPageButton()->isChecked());
    EXPECT_FALSE(w->fourPerPageButton()->isChecked());
    EXPECT_FALSE(w->checkMarginSpin()->isEnabled());
    EXPECT_FALSE(w->blankStockCheckBox()->isChecked());
    // Both A marks with empty routing and account, followed by the two separating spaces and
    // nothing after them.
    EXPECT_EQ(w->micrPreviewLabel()->text(), QStringLiteral("AA  "));

    w->bankNameEdit()->setText(QStringLiteral("O'Neil Bank"));
    w->bankInfoEdit(1)->setText(QStringLiteral("1 Main St"));
    w->routingNumberEdit()->setText(QStringLiteral("021000021"));
    w->bankAccountEdit()->setText(QStringLiteral("C55C"));
    w->checkNumberEdit()->setText(QStringLiteral("500"));
    w->personalInfoEdit(1)->setText(QStringLiteral("Jane Doe"));
    const BoundStatement insert = checkSetupInsertSql(w->entry());
    EXPECT_EQ(insert.sql,
              QStringLiteral("insert into T100 (ID,BankName,BankInfo1,BankInfo2,BankInfo3,TransitCode,BankRouteNo,"
                             "BankAccountNo,CurrentCheckNo,CheckNoPrefix,CheckNoSuffix,Signature,Logo,ChecksPerPage,"
                             "CheckMargin,Company1,Company2,Company3,Company4,CheckWidth,CheckHeight,ExField1,"
                             "BlankBankStock) values(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,"
                             "?19,?20,?21,?22,?23)"));
    // `ID` 1 and `ChecksPerPage` 3 are bound as integers; `CurrentCheckNo` "500", the margin "0",
    // the sizes "8.5"/"3.5" and `BlankBankStock` "0" are bound as text and converted by their
    // columns' types.
    EXPECT_EQ(insert.values, (QVariantList{qint64(1), "O'Neil Bank", "1 Main St", "", "", "", "021000021", "C55C",
                                           "500", "", "", "", "", qint64(3), "0", "Jane Doe", "", "", "", "8.5", "3.5",
                                           "Top", "0"}));
    w->updateButton()->click();
    EXPECT_EQ(test::scripted().messages, QStringList{kUpdated});

    EXPECT_EQ(a.scalar(QStringLiteral("select count(*) from T100")), QVariant(qint64(1)));
    EXPECT_EQ(stored("ID"), QVariant(qint64(1)));
    EXPECT_EQ(stored("BankName"), QVariant(QStringLiteral("O'Neil Bank")));
    EXPECT_EQ(stored("CurrentCheckNo"), QVariant(qint64(500)));
    EXPECT_DOUBLE_EQ(stored("CheckWidth").toDouble(), 8.5);
    EXPECT_DOUBLE_EQ(stored("CheckHeight").toDouble(), 3.5);
    EXPECT_EQ(stored("ExField1"), QVariant(QStringLiteral("Top")));
    EXPECT_EQ(stored("ChecksPerPage"), QVariant(qint64(3)));
    // Columns missing from the insert, offsets included, are left null.
    for (const char* empty : {"OffsetLeft", "OffsetRight", "OffsetUp", "OffsetDown", "StartCheckNo", "prefix", "suffix",
                              "ExField2", "ExField3", "nodisplaymicr"})
        EXPECT_EQ(storedType(empty), QStringLiteral("null")) << empty;
}

// --- failures -------------------------------------------------------------------------

TEST_F(CheckSetupWindow, AFailedStatementIsReportedAndTheWindowKeepsWhatWasTyped)
{
    // Kept alive for the whole test and created before the trigger.
    const penvora::test::FileTriggersRun triggersRun;
    // Every update of T100 aborts with this text, so the write fails after validation has passed.
    a.exec(QStringLiteral("create trigger keep before update on T100 begin select raise(abort, 'row is locked'); end"));
    const QString before = row();
    auto w = open();
    w->bankNameEdit()->setText(QStringLiteral("New bank"));
    w->updateButton()->click();
    // The failure is reported as an error, not as the "updated" message, and the dialog stays open
    // with the user's text intact.
    EXPECT_TRUE(test::scripted().messages.isEmpty());
    ASSERT_EQ(test::scripted().errors.size(), 1);
    EXPECT_TRUE(test::scripted().errors[0].contains(QStringLiteral("row is locked")));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->bankNameEdit()->text(), QStringLiteral("New bank"));
    EXPECT_EQ(row(), before);
}

// The row the window loads is the row it saves, whatever its ID holds; a
// row behind it, even one with ID 1, keeps its values.
TEST_F(CheckSetupWindow, SavesTheRowItLoadedWhateverItsIdHolds)
{
    // Each case damages the ID differently. In the last, the copied row gets rowid 2 and keeps ID
    // 1, while the loaded first row is set to ID 2 and renamed "First bank".
    const QStringList cases[] = {
        {QStringLiteral("update T100 set ID=2")},
        {QStringLiteral("update T100 set ID=NULL")},
        {QStringLiteral("update T100 set ID='1 or 1=1'")},
        {QStringLiteral("insert into T100 select * from T100"),
         QStringLiteral("update T100 set ID=2, BankName='First bank' where rowid=1")},
    };
    for (const QStringList& damage : cases) {
        SCOPED_TRACE(damage.join(QStringLiteral("; ")).toStdString());
        test::scripted().reset();
        // A fresh database per case, with prompts reset, so no case sees another's rows or
        // messages.
        AccountFixture account;
        for (const QString& sql : damage)
            account.exec(sql);
        // `quote(ID)` keeps the ID's type visible, so null, integer and text IDs compare exactly.
        const QList<QVariantList> before =
            account.rows(QStringLiteral("select quote(ID), BankName, Company1 from T100 order by rowid"));
        CheckSetupDialog w(account.session);
        w.show();
        EXPECT_EQ(w.bankNameEdit()->text(), before[0][1].toString());
        w.bankNameEdit()->setText(QStringLiteral("Second Street Bank"));
        w.updateButton()->click();
        EXPECT_EQ(test::scripted().messages, QStringList{kUpdated});
        EXPECT_TRUE(test::scripted().errors.isEmpty()) << test::scripted().errors.join(QLatin1Char('\n')).toStdString();
        QList<QVariantList> expected = before;
        // Only the first row's bank name may change. This matches the update's where clause, which
        // picks the smallest rowid rather than any ID.
        expected[0][1] = QStringLiteral("Second Street Bank");
        EXPECT_EQ(account.rows(QStringLiteral("select quote(ID), BankName, Company1 from T100 order by rowid")),
                  expected);
    }
}

TEST_F(CheckSetupWindow, ARowThatCannotBeReadOpensNoWindow)
{
    a.exec(QStringLiteral("drop table T100"));
    CheckSetupDialog w(a.session);
    // A failed load is reported once as an error and leaves the dialog unloaded, and `exec` then
    // returns `Rejected`.
    ASSERT_FALSE(w.loaded());
    EXPECT_EQ(test::scripted().errors.size(), 1);
    EXPECT_EQ(w.exec(), QDialog::Rejected);
}

TEST_F(CheckSetupWindow, ClosingWritesNothing)
{
    const QString before = row();
    auto w = open();
    w->bankNameEdit()->setText(QStringLiteral("Changed"));
    w->close();
    EXPECT_EQ(row(), before);
    EXPECT_TRUE(test::scripted().messages.isEmpty());
}

// --- pictures, help ----------------------------------------------------------------------

TEST_F(CheckSetupWindow, PictureChoosersTakeTheChosenFileAndKeepTheTextOnCancel)
{
    auto w = open();
    // Answers are consumed one per chooser opened, in order; the empty second answer stands for a
    // cancelled chooser.
    test::scripted().openFileAnswers = {QStringLiteral("/home/me/sign.png"), QString(), QStringLiteral("/home/me/logo.jpg")};
    QTest::mouseClick(w->signatureBrowseButton(), Qt::LeftButton);
    EXPECT_EQ(w->signaturePathEdit()->text(), QStringLiteral("/home/me/sign.png"));
    QTest::mouseClick(w->logoBrowseButton(), Qt::LeftButton);
    // The cancel keeps the logo path loaded from the row rather than clearing it.
    EXPECT_EQ(w->logoPathEdit()->text(), QStringLiteral("dog.gif"));
    QTest::mouseClick(w->logoBrowseButton(), Qt::LeftButton);
    EXPECT_EQ(w->logoPathEdit()->text(), QStringLiteral("/home/me/logo.jpg"));
}

TEST_F(CheckSetupWindow, PictureMarksExplainThePathsAndHelpOpensThePage)
{
    auto w = open();
    const QString hint = QStringLiteral(
        "If you do not need these images, you can clear this text box with DELETE key. you can only use image "
        "file(.bmp,.jpg,.gif) for the logo and signature");
    QTest::mouseClick(w->findChild<QLabel*>(QStringLiteral("Image2")), Qt::LeftButton);
    QTest::mouseClick(w->findChild<QLabel*>(QStringLiteral("Image3")), Qt::LeftButton);
    // Both picture marks show the same hint, one message per click.
    EXPECT_EQ(test::scripted().messages, (QStringList{hint, hint}));
    QTest::mouseClick(w->helpButton(), Qt::LeftButton);
    EXPECT_EQ(test::scripted().openedUrls.size(), 1);
}

TEST_F(CheckSetupWindow, PreviewIsReadAsTheLineItShows)
{
    auto w = open();
    w->bankAccountEdit()->setText(QStringLiteral("C55C"));
    QAccessibleInterface* preview = QAccessible::queryAccessibleInterface(w->micrPreviewLabel());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->role(), QAccessible::StaticText);
    // The accessible name follows the preview text, so it too shows the account "C55C" just typed.
    EXPECT_EQ(preview->text(QAccessible::Name), QStringLiteral("A123456789A C55C 0101"));
    EXPECT_EQ(preview->text(QAccessible::Description), QStringLiteral("MICR line preview"));
}

TEST_F(CheckSetupWindow, EveryFieldIsNamedForTheScreenReader)
{
    auto w = open();
    EXPECT_EQ(w->bankNameEdit()->accessibleName(), QStringLiteral("Bank Name"));
    EXPECT_EQ(w->routingNumberEdit()->accessibleName(), QStringLiteral("Routing Number"));
    EXPECT_EQ(w->checkNumberEdit()->accessibleName(), QStringLiteral("Current Check No"));
    EXPECT_EQ(w->checkMarginSpin()->accessibleName(), QStringLiteral("Check Margin*"));
    for (QWidget* f : w->findChildren<QWidget*>()) {
        // A spin box owns an inner line edit, so such edits are skipped and the spin box itself is
        // checked instead.
        const bool field = (qobject_cast<QLineEdit*>(f) && !qobject_cast<QAbstractSpinBox*>(f->parentWidget()))
                           || qobject_cast<QAbstractSpinBox*>(f);
        if (field) {
            EXPECT_FALSE(f->accessibleName().isEmpty()) << f->objectName().toStdString();
        }
    }
}

// --- the alignment page ------------------------------------------------------------------

TEST_F(CheckSetupWindow, AlignmentButtonShowsOnePageHoweverOftenClicked)
{
    auto w = open();
    int pages = -1;
    // Records the page count of each report shown; the last value is the one checked after two
    // clicks.
    test::scripted().onShowReport = [&](Report& r) { pages = r.pages.count(); };
    QTest::mouseClick(w->alignmentButton(), Qt::LeftButton);
    QTest::mouseClick(w->alignmentButton(), Qt::LeftButton);
    EXPECT_EQ(test::scripted().reportsShown, 2);
    // Each click rebuilds the report rather than adding to it, so the second show still has one
    // page of 83 objects.
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(w->alignmentReport().pages[0].count(), 83);
}

// --- the real window, modal -------------------------------------------------------------

TEST_F(CheckSetupWindow, ModalWindowSavesWhatTheUserTypesAndCloses)
{
    CheckSetupDialog w(a.session);
    // The scripted user acts once the modal dialog appears, typing a name and clicking Update,
    // which ends the `exec` below.
    test::OnModal<CheckSetupDialog> user([](CheckSetupDialog* d) {
        d->bankNameEdit()->selectAll();
        QTest::keyClicks(d->bankNameEdit(), QStringLiteral("First Bank"));
        QTest::mouseClick(d->updateButton(), Qt::LeftButton);
    });
    EXPECT_EQ(w.exec(), QDialog::Accepted);
    // Confirms that the modal dialog was actually reached once, so the assertions inside the
    // lambda really ran.
    EXPECT_EQ(user.seen, 1);
    EXPECT_EQ(stored("BankName"), QVariant(QStringLiteral("First Bank")));
    EXPECT_EQ(test::scripted().messages, QStringList{kUpdated});
}

} // namespace
