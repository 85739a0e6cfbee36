/*
 * Tests the account-setup dialog TchkSetupFrm, which loads the one settings row of table T100 into
 * its fields, keeps a MICR preview line in step with five of them, checks required fields and the
 * check number, and writes the row back. Entry() gathers the fields into the value that
 * CheckSetupUpdateSql and CheckSetupInsertSql turn into a statement, and SaveCheckSetup runs the
 * statement and returns its text. Update inserts the row when none exists and, when one does,
 * updates it by its id. Tests read the stored row back with SQLite's typeof to check the type of
 * each value, and the recorder of prompts is reset before each test.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "design/FloatSpinEdit.h"
#include "register/CheckSetup.h"
#include "register/ChkSetupFrm.h"
#include "register/ModalDriver.h"
#include "support/AccountFixture.h"
#include "support/ScriptedPrompts.h"

using namespace penvora;
using penvora::test::AccountFixture;

namespace {

// The message Update shows after a successful write.
const QString kUpdated = QStringLiteral("Database updated.");

// The statement an Update of the untouched default row sends.
const QString kDefaultUpdate = QStringLiteral(
    "update T100 set BankName='My bank',BankInfo1='123 Bank Road',BankInfo2='Nowhere,KY,40000',BankInfo3='',"
    "TransitCode='67-76890',BankRouteNo='123456789',BankAccountNo='C0123456789C',CurrentCheckNo='101',"
    "CheckNoPrefix='0',CheckNoSuffix='',Signature='signature.gif',Logo='dog.gif',Company1='John Smith',"
    "Company2='100 Somewhere Rd.',Company3='Nowhere, CA 90000',Company4='(111) 111-1111',OffsetLeft='0.00',"
    "OffsetRight='0.00',OffsetUp='0.12',OffsetDown='0.00',BlankBankStock='1',ExField1='Top',ChecksPerPage=3,"
    "CheckMargin=0.36 where id=1");

class CheckSetupWindow : public ::testing::Test {
protected:
    void SetUp() override { test::scripted().reset(); }

    // Shows the window so that visibility and focus can be checked afterwards.
    std::unique_ptr<TchkSetupFrm> open()
    {
        auto w = std::make_unique<TchkSetupFrm>(a.dm);
        w->show();
        return w;
    }

    // The whole settings row, each value with its stored type.
    QString row() const
    {
        // Reads the file through its own dataset, apart from the window's connection.
        TSqlite3Dataset ds(a.path());
        ds.Open(QStringLiteral("select * from T100"), {});
        QStringList out;
        for (int r = 0; r < ds.RecordCount(); ++r)
            for (int c = 0; c < ds.FieldDefs().size(); ++c) {
                const QVariant& v = ds.Value(r, c);
                // Each value is labelled with its QVariant type name, so a value that turns from
                // text into a number still changes the result.
                out << ds.FieldDefs()[c].name + QLatin1Char('=')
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
        // SQLite's typeof, which answers "integer", "real", "text" or "null".
        return a.scalar(QStringLiteral("select typeof(%1) from T100").arg(QLatin1String(column))).toString();
    }

    AccountFixture a;
};

TEST_F(CheckSetupWindow, LoadsTheDefaultRowAndShowsItsMicrLine)
{
    auto w = open();
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Account Setup(Default)"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Account Setup"));
    EXPECT_EQ(w->EdtBankName->text(), QStringLiteral("My bank"));
    EXPECT_EQ(w->EdtRoutNO->text(), QStringLiteral("123456789"));
    EXPECT_EQ(w->EdtBankAccount->text(), QStringLiteral("C0123456789C"));
    EXPECT_EQ(w->edtChekNo->text(), QStringLiteral("101"));
    EXPECT_EQ(w->edtCheckNoPrefix->text(), QStringLiteral("0"));
    EXPECT_EQ(w->edtCheckNoSuffix->text(), QString());
    // The preview is "A" + routing + "A", a space, the account, a space, then prefix + check
    // number + suffix: here "0" + "101" + "" gives "0101".
    EXPECT_EQ(w->lblPreview->text(), QStringLiteral("A123456789A C0123456789C 0101"));
    // Offsets are shown with two decimals.
    EXPECT_EQ(w->fseOffUp->Text(), QStringLiteral("0.12"));
    EXPECT_EQ(w->fseoffL->Text(), QStringLiteral("0.00"));
    EXPECT_TRUE(w->rbPerPage3->isChecked());
    EXPECT_FALSE(w->rbPerPage4->isChecked());
    EXPECT_TRUE(w->fseMargin->isEnabled());
    EXPECT_DOUBLE_EQ(w->fseMargin->Value(), 0.36);
    EXPECT_TRUE(w->CheckBox1->isChecked());
    EXPECT_EQ(w->size(), QSize(726, 585));
}

TEST_F(CheckSetupWindow, UpdateOfUnchangedDefaultsSendsTheStatementAndStoresNumbersAsNumbers)
{
    auto w = open();
    // The id is passed in as text and written quoted; all values but ChecksPerPage and CheckMargin
    // go into the statement quoted.
    EXPECT_EQ(CheckSetupUpdateSql(w->Entry(), QStringLiteral("1")), kDefaultUpdate);

    // A successful Update shows one message, accepts the dialog and hides it.
    QTest::mouseClick(w->BtnUpdate, Qt::LeftButton);
    EXPECT_EQ(test::scripted().messages, QStringList{kUpdated});
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_FALSE(w->isVisible());

    // The statement quotes '101', yet the value is stored as an integer, while BlankBankStock
    // stays the text '1'.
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
    // Save hands back exactly the text the update builder makes for the same entry.
    EXPECT_EQ(SaveCheckSetup(a.path(), w->Entry()), kDefaultUpdate);
}

TEST_F(CheckSetupWindow, QuotesInTextsAreStoredAsTyped)
{
    auto w = open();
    w->EdtBankName->setText(QStringLiteral("O'Neil Bank"));
    // Text that closes a quote and adds a statement; it must be stored word for word and leave
    // table T104 in place.
    w->EdtCompInfo2->setText(QStringLiteral("1 King's Rd.'); drop table T104; --"));
    // Each single quote is doubled inside the literal.
    EXPECT_TRUE(CheckSetupUpdateSql(w->Entry(), QStringLiteral("1")).startsWith(
        QStringLiteral("update T100 set BankName='O''Neil Bank',")));
    w->BtnUpdate->click();
    EXPECT_EQ(test::scripted().messages, QStringList{kUpdated});
    EXPECT_EQ(stored("BankName"), QVariant(QStringLiteral("O'Neil Bank")));
    EXPECT_EQ(stored("Company2"), QVariant(QStringLiteral("1 King's Rd.'); drop table T104; --")));
    EXPECT_EQ(a.scalar(QStringLiteral("select count(*) from sqlite_master where name='T104'")), QVariant(qint64(1)));
}

TEST_F(CheckSetupWindow, PreviewFollowsTheFiveMicrFieldsOnly)
{
    auto w = open();
    w->edtCheckNoSuffix->setText(QStringLiteral("C"));
    // Setting the suffix to "C" appends it after the check number: "0101C".
    EXPECT_EQ(w->lblPreview->text(), QStringLiteral("A123456789A C0123456789C 0101C"));
    QTest::keyClicks(w->edtChekNo, QStringLiteral("9"));
    // Typing "9" at the end of the check number makes it "1019", so the preview ends "01019C".
    EXPECT_EQ(w->lblPreview->text(), QStringLiteral("A123456789A C0123456789C 01019C"));
    w->edtCheckNoPrefix->clear();
    w->EdtRoutNO->setText(QStringLiteral("021000021"));
    w->EdtBankAccount->setText(QStringLiteral("12345D678C"));
    // With the prefix cleared, the last group is only check number and suffix: "1019C".
    EXPECT_EQ(w->lblPreview->text(), QStringLiteral("A021000021A 12345D678C 1019C"));

    // The label is overwritten by hand, so any field that rebuilt the preview would replace
    // "untouched".
    w->lblPreview->setText(QStringLiteral("untouched"));
    w->EdtBankName->setText(QStringLiteral("Other bank"));
    w->EdtTranCode->setText(QStringLiteral("1-2"));
    w->EdtSignPath->setText(QStringLiteral("x.png"));
    w->EdtCompInfo1->setText(QStringLiteral("Jane"));
    EXPECT_EQ(w->lblPreview->text(), QStringLiteral("untouched"));
}

TEST_F(CheckSetupWindow, PreviewIsSetInTheMicrFontOnYellow)
{
    auto w = open();
    EXPECT_EQ(w->lblPreview->font().family(), QStringLiteral("MICRCHECK"));
    EXPECT_EQ(w->lblPreview->size(), QSize(332, 16));
    EXPECT_TRUE(w->lblPreview->autoFillBackground());
    EXPECT_EQ(w->lblPreview->palette().color(QPalette::Window), QColor(Qt::yellow));
}

// --- the page choice and the margin -----------------------------------------------

struct PerPageCase {
    // Case name, used as the test suffix.
    const char* name;
    // SQL literal stored in ChecksPerPage before the window opens.
    const char* stored;
    // Whether the three-per-page button should be checked.
    bool three;
    // Whether the four-per-page button should be checked.
    bool four;
    // Value ChecksPerPage must hold after Update.
    qint64 written;
};

class CheckSetupPerPage : public CheckSetupWindow, public ::testing::WithParamInterface<PerPageCase> {};

// Only a stored 3 or 4 checks a button; any other value, NULL included, checks neither, leaves the
// margin disabled, and Update writes 3.
TEST_P(CheckSetupPerPage, LoadsTheChoiceEnablesTheMarginAndWritesThreeOrFour)
{
    const PerPageCase& c = GetParam();
    // The margin is set to 0.5 so the case can check it survives Update while its field is
    // disabled.
    a.exec(QStringLiteral("update T100 set ChecksPerPage=%1, CheckMargin=0.5").arg(QLatin1String(c.stored)));
    auto w = open();
    EXPECT_EQ(w->rbPerPage3->isChecked(), c.three);
    EXPECT_EQ(w->rbPerPage4->isChecked(), c.four);
    EXPECT_EQ(w->fseMargin->isEnabled(), c.three);
    w->BtnUpdate->click();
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
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckSetupWindow, ChoosingFourDisablesTheMarginAndThreeEnablesIt)
{
    auto w = open();
    // The margin field is enabled only while three per page is chosen.
    QTest::mouseClick(w->rbPerPage4, Qt::LeftButton);
    EXPECT_TRUE(w->rbPerPage4->isChecked());
    EXPECT_FALSE(w->rbPerPage3->isChecked());
    EXPECT_FALSE(w->fseMargin->isEnabled());
    QTest::mouseClick(w->rbPerPage3, Qt::LeftButton);
    EXPECT_TRUE(w->fseMargin->isEnabled());
    // A click on the chosen one keeps it chosen.
    QTest::mouseClick(w->rbPerPage3, Qt::LeftButton);
    EXPECT_TRUE(w->rbPerPage3->isChecked());
}

// FloatToStr writes the shortest text that reads back as the value, so 0.1 + 0.2 becomes "0.3" and
// whole numbers get no decimal point.
TEST_F(CheckSetupWindow, MarginIsWrittenLikeFloatToStr)
{
    EXPECT_EQ(FloatToStr(0.36), QStringLiteral("0.36"));
    EXPECT_EQ(FloatToStr(0), QStringLiteral("0"));
    EXPECT_EQ(FloatToStr(1.5), QStringLiteral("1.5"));
    EXPECT_EQ(FloatToStr(100), QStringLiteral("100"));
    EXPECT_EQ(FloatToStr(0.1 + 0.2), QStringLiteral("0.3"));

    auto w = open();
    // Replaces the spin box's text with typed keys, then commits it with interpretText so Value()
    // follows.
    auto type = [](FloatSpinEdit* f, const char* text) {
        f->selectAll();
        QTest::keyClicks(f, QLatin1String(text));
        f->interpretText();
    };
    type(w->fseMargin, "1.5");
    type(w->fseOffUp, "0.25");
    const QString sql = CheckSetupUpdateSql(w->Entry(), QStringLiteral("1"));
    // The margin is written unquoted in FloatToStr form, while offsets are written quoted with two
    // decimals.
    EXPECT_TRUE(sql.endsWith(QStringLiteral(",ChecksPerPage=3,CheckMargin=1.5 where id=1"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral(",OffsetUp='0.25',"))) << sql.toStdString();
}

TEST_F(CheckSetupWindow, StoredMarginGoesBackUnroundedUntilChanged)
{
    // A stored margin with three decimals, which the field rounds to two for display.
    a.exec(QStringLiteral("update T100 set CheckMargin=0.366"));
    auto w = open();
    EXPECT_EQ(w->fseMargin->Text(), QStringLiteral("0.37"));
    w->BtnUpdate->click();
    // Because the field was not edited, Update writes back the stored 0.366 and not the rounded
    // 0.37.
    EXPECT_DOUBLE_EQ(stored("CheckMargin").toDouble(), 0.366);
}

TEST_F(CheckSetupWindow, NumberFieldsKeepTheirRangeAndStep)
{
    auto w = open();
    // All five number fields run from 0 to 100 in steps of 0.01 with two decimals.
    for (FloatSpinEdit* f : {w->fseoffL, w->fseOffR, w->fseOffUp, w->fseOffD, w->fseMargin}) {
        EXPECT_EQ(f->minimum(), 0.0);
        EXPECT_EQ(f->maximum(), 100.0);
        EXPECT_EQ(f->singleStep(), 0.01);
        EXPECT_EQ(f->decimals(), 2);
    }
    // Values outside that range are clamped when loaded: 250 shows as 100.00 and -3 as 0.00.
    a.exec(QStringLiteral("update T100 set OffsetLeft=250, OffsetRight=-3"));
    auto again = open();
    EXPECT_EQ(again->fseoffL->Text(), QStringLiteral("100.00"));
    EXPECT_EQ(again->fseOffR->Text(), QStringLiteral("0.00"));
}

TEST_F(CheckSetupWindow, OffsetsReachTheFileWithAPointWhateverTheLocale)
{
    const QLocale before;
    // The default locale is German only while the window is built and is restored at once, so
    // other tests see the locale they had.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto w = open();
    QLocale::setDefault(before);
    w->fseOffD->setFocus();
    w->fseOffD->selectAll();
    // A point typed as the decimal separator must still give 1.25.
    QTest::keyClicks(w->fseOffD, QStringLiteral("1.25"));
    EXPECT_EQ(w->fseOffD->Text(), QStringLiteral("1.25"));
    w->BtnUpdate->click();
    EXPECT_EQ(storedType("OffsetDown"), QStringLiteral("real"));
    EXPECT_DOUBLE_EQ(stored("OffsetDown").toDouble(), 1.25);
    // The untouched offset keeps its stored 0.12.
    EXPECT_DOUBLE_EQ(stored("OffsetUp").toDouble(), 0.12);
}

// --- required fields -----------------------------------------------------------------

struct RequiredCase {
    const char* name;
    std::vector<const char*> blank;   // object names of the fields emptied
    const char* blankText;            // what they are set to
    // Object name of the field that must hold focus after the failed Update.
    const char* focus;
    // The one message expected.
    const char* message;
};

class CheckSetupRequired : public CheckSetupWindow, public ::testing::WithParamInterface<RequiredCase> {};

// The checks run in a fixed order (bank name, bank information, routing number, account, check
// number, personal information); Update stops at the first empty field, reports only that one,
// focuses it and leaves the window open.
TEST_P(CheckSetupRequired, OnlyTheFirstMissingFieldIsReportedAndNothingIsWritten)
{
    const RequiredCase& c = GetParam();
    // The whole row is captured before the window opens, so any write at all would show up as a
    // difference.
    const QString before = row();
    auto w = open();
    // Fields are found by object name, so each listed name must match a QLineEdit in the window.
    for (const char* name : c.blank)
        w->findChild<QLineEdit*>(QLatin1String(name))->setText(QLatin1String(c.blankText));
    w->BtnUpdate->click();
    EXPECT_EQ(test::scripted().messages, QStringList{QString::fromLatin1(c.message)});
    EXPECT_EQ(w->focusWidget(), w->findChild<QLineEdit*>(QLatin1String(c.focus)));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(row(), before);
}

// Blanks alone count as empty: three spaces in the routing number and one space in the check
// number each fail as missing.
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
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckSetupWindow, OptionalLinesMayStayEmpty)
{
    auto w = open();
    // None of these ten fields is required; clearing them all still saves, and empty text is
    // stored as an empty string.
    for (QLineEdit* e : {w->EdtBankInfo2, w->EdtBankInfo3, w->EdtTranCode, w->EdtCompInfo2, w->EdtCompInfo3,
                         w->EdtCompInfo4, w->EdtSignPath, w->EdtLogoPath, w->edtCheckNoPrefix, w->edtCheckNoSuffix})
        e->clear();
    w->BtnUpdate->click();
    EXPECT_EQ(test::scripted().messages, QStringList{kUpdated});
    EXPECT_EQ(stored("Company4"), QVariant(QString()));
}

// --- the current check number -------------------------------------------------------

struct CheckNoCase {
    // Case name, used as the test suffix.
    const char* name;
    // Text typed into the check-number field.
    const char* text;
    // Whether the text is accepted and saved.
    bool accepted;
};

class CheckSetupCheckNo : public CheckSetupWindow, public ::testing::WithParamInterface<CheckNoCase> {};

// Only digits are accepted, eighteen at most, so leading zeros pass and are stored as the number
// 42, while a sign, a point, a blank, a letter or a nineteenth digit are refused.
TEST_P(CheckSetupCheckNo, OnlyAWholeNumberOfAtMostEighteenDigitsIsSaved)
{
    const CheckNoCase& c = GetParam();
    EXPECT_EQ(IsCheckNumberText(QString::fromLatin1(c.text)), c.accepted);

    auto w = open();
    w->edtChekNo->setText(QString::fromLatin1(c.text));
    w->BtnUpdate->click();
    if (c.accepted) {
        EXPECT_EQ(test::scripted().messages, QStringList{kUpdated});
        EXPECT_EQ(storedType("CurrentCheckNo"), QStringLiteral("integer"));
        // The expected integer comes from the text, so "0042" is compared with 42.
        EXPECT_EQ(stored("CurrentCheckNo"), QVariant(QString::fromLatin1(c.text).toLongLong()));
    } else {
        ASSERT_EQ(test::scripted().messages.size(), 1);
        EXPECT_TRUE(test::scripted().messages[0].startsWith(QStringLiteral("The current check no must be a whole number")))
            << test::scripted().messages[0].toStdString();
        EXPECT_EQ(w->focusWidget(), w->edtChekNo);
        EXPECT_TRUE(w->isVisible());
        // A refused number leaves the stored 101 in place.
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
                         [](const auto& info) { return std::string(info.param.name); });

// The account is checked before the check number, so the empty account is the only thing reported
// even though "x" and the empty personal field would also fail.
TEST_F(CheckSetupWindow, CheckNumberIsCheckedAfterTheFieldsBeforeIt)
{
    auto w = open();
    w->EdtBankAccount->clear();
    w->edtChekNo->setText(QStringLiteral("x"));
    w->EdtCompInfo1->clear();
    w->BtnUpdate->click();
    EXPECT_EQ(test::scripted().messages, QStringList{QStringLiteral("Bank account is required!")});
}

// --- no settings row ----------------------------------------------------------------

TEST_F(CheckSetupWindow, WithoutARowLoadsEmptyAndUpdateInsertsIt)
{
    // Without the settings row the window loads empty fields, with neither page choice checked and
    // the margin disabled.
    a.exec(QStringLiteral("delete from T100"));
    auto w = open();
    EXPECT_EQ(w->EdtBankName->text(), QString());
    EXPECT_EQ(w->fseOffUp->Text(), QStringLiteral("0.00"));
    EXPECT_FALSE(w->rbPerPage3->isChecked());
    EXPECT_FALSE(w->rbPerPage4->isChecked());
    EXPECT_FALSE(w->fseMargin->isEnabled());
    EXPECT_FALSE(w->CheckBox1->isChecked());
    // The preview's fixed parts with every field empty: "A" + "" + "A", a space, "", a space, "".
    EXPECT_EQ(w->lblPreview->text(), QStringLiteral("AA  "));

    w->EdtBankName->setText(QStringLiteral("O'Neil Bank"));
    w->EdtBankInfo1->setText(QStringLiteral("1 Main St"));
    w->EdtRoutNO->setText(QStringLiteral("021000021"));
    w->EdtBankAccount->setText(QStringLiteral("C55C"));
    w->edtChekNo->setText(QStringLiteral("500"));
    w->EdtCompInfo1->setText(QStringLiteral("Jane Doe"));
    // The insert writes ID 1, three per page, margin 0, width '8.5', height '3.5' and ExField1
    // 'Top', and BlankBankStock '0' because the checkbox is clear.
    EXPECT_EQ(CheckSetupInsertSql(w->Entry()),
              QStringLiteral("insert into T100 (ID,BankName,BankInfo1,BankInfo2,BankInfo3,TransitCode,BankRouteNo,"
                             "BankAccountNo,CurrentCheckNo,CheckNoPrefix,CheckNoSuffix,Signature,Logo,ChecksPerPage,"
                             "CheckMargin,Company1,Company2,Company3,Company4,CheckWidth,CheckHeight,ExField1,"
                             "BlankBankStock) values(1,'O''Neil Bank','1 Main St','','','','021000021','C55C','500',"
                             "'','','','',3,0,'Jane Doe','','','','8.5','3.5','Top','0')"));
    w->BtnUpdate->click();
    EXPECT_EQ(test::scripted().messages, QStringList{kUpdated});

    EXPECT_EQ(a.scalar(QStringLiteral("select count(*) from T100")), QVariant(qint64(1)));
    EXPECT_EQ(stored("ID"), QVariant(qint64(1)));
    EXPECT_EQ(stored("BankName"), QVariant(QStringLiteral("O'Neil Bank")));
    EXPECT_EQ(stored("CurrentCheckNo"), QVariant(qint64(500)));
    EXPECT_DOUBLE_EQ(stored("CheckWidth").toDouble(), 8.5);
    EXPECT_DOUBLE_EQ(stored("CheckHeight").toDouble(), 3.5);
    EXPECT_EQ(stored("ExField1"), QVariant(QStringLiteral("Top")));
    EXPECT_EQ(stored("ChecksPerPage"), QVariant(qint64(3)));
    // Columns the insert does not name are left null.
    for (const char* empty : {"OffsetLeft", "OffsetRight", "OffsetUp", "OffsetDown", "StartCheckNo", "prefix", "suffix",
                              "ExField2", "ExField3", "nodisplaymicr"})
        EXPECT_EQ(storedType(empty), QStringLiteral("null")) << empty;
}

// --- failures -------------------------------------------------------------------------

TEST_F(CheckSetupWindow, AFailedStatementIsReportedAndTheWindowKeepsWhatWasTyped)
{
    // A trigger that aborts every update of T100, so Update fails inside SQLite.
    a.exec(QStringLiteral("create trigger keep before update on T100 begin select raise(abort, 'row is locked'); end"));
    const QString before = row();
    auto w = open();
    w->EdtBankName->setText(QStringLiteral("New bank"));
    w->BtnUpdate->click();
    // A failure goes to the error list only, with no success message; the window stays open with
    // the typed text and the row is unchanged.
    EXPECT_TRUE(test::scripted().messages.isEmpty());
    ASSERT_EQ(test::scripted().errors.size(), 1);
    EXPECT_TRUE(test::scripted().errors[0].contains(QStringLiteral("row is locked")));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->EdtBankName->text(), QStringLiteral("New bank"));
    EXPECT_EQ(row(), before);
}

TEST_F(CheckSetupWindow, ARowWhoseIdIsNotANumberIsNotUpdatedSilently)
{
    // With a NULL id the update matches no row; that must be reported as an error and not as a
    // success.
    a.exec(QStringLiteral("update T100 set ID=NULL"));
    auto w = open();
    w->BtnUpdate->click();
    EXPECT_TRUE(test::scripted().messages.isEmpty());
    EXPECT_EQ(test::scripted().errors.size(), 1);
    EXPECT_TRUE(w->isVisible());
    // The id is written as a quoted literal, so text like "1 or 1=1" is compared as a string and
    // not run as a condition.
    EXPECT_EQ(CheckSetupUpdateSql(w->Entry(), QStringLiteral("1 or 1=1")).right(20),
              QStringLiteral(" where id='1 or 1=1'"));
}

TEST_F(CheckSetupWindow, ARowThatCannotBeReadOpensNoWindow)
{
    // Without the table the row cannot be read: the window reports one error, is not loaded, and
    // exec ends Rejected at once.
    a.exec(QStringLiteral("drop table T100"));
    TchkSetupFrm w(a.dm);
    ASSERT_FALSE(w.Loaded());
    EXPECT_EQ(test::scripted().errors.size(), 1);
    EXPECT_EQ(w.exec(), QDialog::Rejected);
}

TEST_F(CheckSetupWindow, ClosingWritesNothing)
{
    const QString before = row();
    auto w = open();
    w->EdtBankName->setText(QStringLiteral("Changed"));
    // Closing without Update writes nothing and shows no message, whatever was typed.
    w->close();
    EXPECT_EQ(row(), before);
    EXPECT_TRUE(test::scripted().messages.isEmpty());
}

// --- pictures, help ----------------------------------------------------------------------

TEST_F(CheckSetupWindow, PictureChoosersTakeTheChosenFileAndKeepTheTextOnCancel)
{
    auto w = open();
    // Answers are used in turn, one per chooser click; the empty answer stands for Cancel and
    // leaves the logo path as it was.
    test::scripted().openFileAnswers = {QStringLiteral("/home/me/sign.png"), QString(), QStringLiteral("/home/me/logo.jpg")};
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(w->EdtSignPath->text(), QStringLiteral("/home/me/sign.png"));
    QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(w->EdtLogoPath->text(), QStringLiteral("dog.gif"));
    QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(w->EdtLogoPath->text(), QStringLiteral("/home/me/logo.jpg"));
}

TEST_F(CheckSetupWindow, PictureMarksExplainThePathsAndHelpOpensThePage)
{
    auto w = open();
    const QString hint = QStringLiteral(
        "If you do not need these images, you can clear this text box with DELETE key. you can only use image "
        "file(.bmp,.jpg,.gif) for the logo and signature");
    QTest::mouseClick(w->Image2, Qt::LeftButton);
    QTest::mouseClick(w->Image3, Qt::LeftButton);
    // Both picture marks show the same hint.
    EXPECT_EQ(test::scripted().messages, (QStringList{hint, hint}));
    QTest::mouseClick(w->BtnHelp, Qt::LeftButton);
    // Help opens one page through the recorder rather than a browser.
    EXPECT_EQ(test::scripted().openedUrls.size(), 1);
}

TEST_F(CheckSetupWindow, EveryFieldIsNamedForTheScreenReader)
{
    auto w = open();
    EXPECT_EQ(w->EdtBankName->accessibleName(), QStringLiteral("Bank Name"));
    EXPECT_EQ(w->EdtRoutNO->accessibleName(), QStringLiteral("Routing Number"));
    EXPECT_EQ(w->edtChekNo->accessibleName(), QStringLiteral("Current Check No"));
    EXPECT_EQ(w->fseMargin->accessibleName(), QStringLiteral("Check Margin*"));
    for (QWidget* f : w->findChildren<QWidget*>()) {
        // The line edit inside a spin box is skipped, since the spin box itself carries the name.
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
    test::scripted().onShowReport = [&](TfrReport& r) { pages = r.Pages.Count(); };
    // The alignment report is built anew on each click: it is shown twice, still with one page,
    // and the page holds the same 83 objects the second time.
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    EXPECT_EQ(test::scripted().reportsShown, 2);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(w->frReport1.Pages[0].Count(), 83);
}

// --- the real window, modal -------------------------------------------------------------

TEST_F(CheckSetupWindow, ModalWindowSavesWhatTheUserTypesAndCloses)
{
    TchkSetupFrm w(a.dm);
    // Runs the callback once the dialog is modal inside exec and counts the runs in seen.
    test::OnModal<TchkSetupFrm> user([](TchkSetupFrm* d) {
        d->EdtBankName->selectAll();
        QTest::keyClicks(d->EdtBankName, QStringLiteral("First Bank"));
        QTest::mouseClick(d->BtnUpdate, Qt::LeftButton);
    });
    // The click on Update inside the callback accepts the dialog, which ends exec.
    EXPECT_EQ(w.exec(), QDialog::Accepted);
    EXPECT_EQ(user.seen, 1);
    EXPECT_EQ(stored("BankName"), QVariant(QStringLiteral("First Bank")));
    EXPECT_EQ(test::scripted().messages, QStringList{kUpdated});
}

} // namespace
