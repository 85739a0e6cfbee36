/*
 * Drives bulk blank-check printing from layout to stored numbers. buildBlankCheckPages lays out
 * checks from the account's settings row in T100 and its layout rows in T200, gives each check the
 * next number, and stores the one after the last back; it returns one message per layout row it
 * had to leave out. BlankChecksDialog puts that call behind a print dialog, whose answers and
 * results the tests set and read through scripted(). The dialog must be accepted before any number
 * is taken, so a cancelled dialog uses none.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "platform/AppError.h"
#include "print/BlankChecks.h"
#include "print/BlankChecksDialog.h"
#include "print/PrintTestSupport.h"
#include "support/FileTriggersRun.h"
#include "support/TestNames.h"

using namespace penvora;
using namespace penvora::test;

namespace {

// The account starts with CurrentCheckNo 101, as the first numbers printed in these tests show.
class BlankChecks : public PrintAccountFixture {
protected:
    // Reads the stored number straight from T100, so a test sees what was written back and not the
    // session's copy.
    qint64 currentCheckNo() { return Scalar(QStringLiteral("select CurrentCheckNo from T100")).toLongLong(); }

    // The check-number views of a page, top to bottom: item 5 sits at 5.25 in
    // across, 703 units with the default offsets.
    QList<const ReportText*> Numbers(const ReportPage& page)
    {
        QList<const ReportText*> out;
        // Keeps the order Memos gives; a test that needs top-to-bottom order asserts the tops
        // itself. Views in the MICRCHECK font are excluded, so a MICR character at the same left
        // cannot count as a number.
        for (const ReportText* m : Memos(page))
            if (m->left == 703 && m->font.name != QLatin1String("MICRCHECK"))
                out << m;
        return out;
    }
};

// Margin 0.36 and an included signature match the dialog's starting values.
BlankCheckOptions options(int copies, int perPage, double margin = 0.36, bool signature = true)
{
    BlankCheckOptions o;
    o.copies = copies;
    o.checksPerPage = perPage;
    o.margin = margin;
    o.includeSignature = signature;
    return o;
}

} // namespace

TEST_F(BlankChecks, EveryBlankCheckTakesTheNextNumberPageByPageTopToBottom)
{
    // Two copies at four a page give two pages of four checks, and an empty return means no layout
    // row was left out.
    EXPECT_TRUE(buildBlankCheckPages(session, options(2, 4), report).isEmpty());
    ASSERT_EQ(report.pages.count(), 2);
    QStringList numbers;
    for (int p = 0; p < 2; ++p) {
        const auto views = Numbers(report.pages[p]);
        ASSERT_EQ(views.size(), 4);
        for (int k = 0; k < 4; ++k) {
            numbers << views[k]->text();
            if (k > 0) {
                EXPECT_GT(views[k]->top, views[k - 1]->top);
            }
        }
    }
    EXPECT_EQ(numbers, (QStringList{"101", "102", "103", "104", "105", "106", "107", "108"}));
    // The stored number is the next one to hand out, one past the last printed, and the session's
    // copy is moved on too.
    EXPECT_EQ(currentCheckNo(), 109);
    EXPECT_EQ(session.currentCheckNo(), QStringLiteral("109"));
    // Each MICR line ends in its own check's number.
    const auto micr = MicrViews(report.pages[1]);
    // Each check's MICR line is 29 views, so the fourth check on the second page starts at view 3
    // * 29 = 87.
    ASSERT_EQ(micr.size(), 4 * 29);
    EXPECT_EQ(Joined(micr.mid(3 * 29, 29)), QStringLiteral("A123456789A C0123456789C 0108"));
}

TEST_F(BlankChecks, DefaultLayoutShowsTheFaceAndLeavesTheChecksDataEmpty)
{
    SupplyPicture("dog.gif", QStringLiteral("dog.gif"));
    SupplyPicture("signature.gif", QStringLiteral("signature.gif"));
    buildBlankCheckPages(session, options(1, 3), report);
    const ReportPage& page = report.pages[0];

    QStringList texts;
    // MICR views are skipped because the first check's MICR line sits at 216, below the top < 200
    // cut.
    for (const ReportText* m : Memos(page))
        if (m->font.name != QLatin1String("MICRCHECK") && m->top < 200)   // the first check
            texts << m->text();
    texts.sort();
    QStringList expected{"No.", "Date", "$", "For:", "Order Of", "Pay To The", "Dollars",
                         "My bank\r\n123 Bank Road\r\nNowhere,KY,40000\r\n", "67-76890", "101", "John Smith",
                         "100 Somewhere Rd.\r\nNowhere, CA 90000\r\n(111) 111-1111"};
    expected.sort();
    EXPECT_EQ(texts, expected);
    for (const ReportText* m : Memos(page)) {
        // Every text view gets a fixed 200 x 150 box and every MICR character 60 x 50, whatever
        // its content.
        const QSize expectedSize = m->font.name == QLatin1String("MICRCHECK") ? QSize(60, 50) : QSize(200, 150);
        EXPECT_EQ(m->bounds().size(), expectedSize) << m->text().toStdString();
    }
    // Four shown lines and both pictures on each of the three checks.
    EXPECT_EQ(ViewsOf(page, ReportView::Kind::Line).size(), 3 * 4);
    EXPECT_EQ(ViewsOf(page, ReportView::Kind::Picture).size(), 3 * 2);

    // Same places as a printed check on blank stock.
    const auto no = MemosWithText(page, QStringLiteral("101"));
    ASSERT_EQ(no.size(), 1);
    // Same point as in the units tests: 5.25 in across is 703, and 0.18 in below the base is 22.
    EXPECT_EQ(no[0]->bounds().topLeft(), QPoint(703, 22));
    const auto micr = MicrViews(page);
    EXPECT_EQ(micr[0]->bounds().topLeft(), QPoint(268, 216));
    // The twelfth MICR character falls on the twelfth pitch position, 392.
    EXPECT_EQ(micr[11]->left, 392);
    const auto line = static_cast<const ReportLine&>(*ViewsOf(page, ReportView::Kind::Line)[0]);
    // A horizontal line's rectangle has zero height.
    EXPECT_EQ(line.bounds(), QRect(248, 124, 401, 0));
    EXPECT_EQ(line.frameWidth, 1);
}

namespace {

struct BulkSlotCase {
    int perPage;
    double margin;
    QList<int> tops;   // check-number tops down the page
};

class BulkSlotsTest : public BlankChecks, public ::testing::WithParamInterface<BulkSlotCase> {};

} // namespace

TEST_P(BulkSlotsTest, ChecksAreShiftedByTheirSlot)
{
    // Only checksPerPage and margin vary; one copy fills one page.
    buildBlankCheckPages(session, options(1, GetParam().perPage, GetParam().margin), report);
    ASSERT_EQ(report.pages.count(), 1);
    QList<int> tops;
    for (const ReportText* m : Numbers(report.pages[0]))
        tops << m->top;
    // At three a page the pitch is 2.5 in plus the margin. 0.36 gives 262 units between tops (22,
    // 284, 546), while 0.0 gives 22, 251, 480, the same tops as four a page.
    EXPECT_EQ(tops, GetParam().tops);
}

// Slots 2.86 in apart at three a page with margin 0.36, 2.5 at four a page
// whatever the margin says.
INSTANTIATE_TEST_SUITE_P(Bulk, BulkSlotsTest,
                         ::testing::Values(BulkSlotCase{3, 0.36, {22, 284, 546}},
                                           BulkSlotCase{4, 0.36, {22, 251, 480, 710}},
                                           BulkSlotCase{4, 2.0, {22, 251, 480, 710}},
                                           BulkSlotCase{3, 0.0, {22, 251, 480}}),
                         [](const auto& testCase) {
                             return std::to_string(testCase.param.perPage) + "PerPage_Margin"
                                    + test::numberName(testCase.param.margin);
                         });

TEST_F(BlankChecks, WithoutTheMicrFlagNoMicrLinePrintsButNumbersAreTaken)
{
    // With nodisplaymicr set to 'N' no MICR view is laid out, yet numbers 101 to 103 are still
    // used.
    Exec(QStringLiteral("update T100 set nodisplaymicr = 'N'"));
    buildBlankCheckPages(session, options(1, 3), report);
    EXPECT_TRUE(MicrViews(report.pages[0]).isEmpty());
    EXPECT_EQ(Numbers(report.pages[0]).size(), 3);
    EXPECT_EQ(currentCheckNo(), 104);
}

TEST_F(BlankChecks, AHiddenNumberRowPrintsNoNumberButEveryCheckTakesOne)
{
    // Row 5 is the Check Number item (see the range cases). Hiding it drops the printed number,
    // but 101 to 104 are still taken.
    Exec(QStringLiteral("update T200 set Display = 0 where ID = 5"));
    buildBlankCheckPages(session, options(1, 4), report);
    EXPECT_TRUE(Numbers(report.pages[0]).isEmpty());
    EXPECT_EQ(currentCheckNo(), 105);
}

TEST_F(BlankChecks, TheSignaturePrintsOnlyWhenAskedForButItsLineAlways)
{
    SupplyPicture("signature.gif", QStringLiteral("signature.gif"));
    buildBlankCheckPages(session, options(1, 3, 0.36, false), report);
    EXPECT_TRUE(ViewsOf(report.pages[0], ReportView::Kind::Picture).isEmpty());
    // All four lines per check stay when the signature picture is off.
    EXPECT_EQ(ViewsOf(report.pages[0], ReportView::Kind::Line).size(), 3 * 4);

    // The same report is built again; pages[0] holding the new page shows that a build replaces
    // earlier pages instead of adding to them.
    buildBlankCheckPages(session, options(1, 3, 0.36, true), report);
    // Only the signature file is supplied, so three pictures means one per check and no logo.
    const auto pictures = ViewsOf(report.pages[0], ReportView::Kind::Picture);
    ASSERT_EQ(pictures.size(), 3);
    EXPECT_EQ(pictures[0]->bounds(), QRect(573, 152, 139, 48));
}

TEST_F(BlankChecks, PicturesNeedAKnownKindOfFile)
{
    // A signature named with a folder is taken as it stands; a .bmp never prints.
    const QString bmp = folder.file(QStringLiteral("sig.bmp"));
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::black);
    ASSERT_TRUE(img.save(bmp, "BMP"));
    Exec(QStringLiteral("update T100 set Signature = ?1, Logo = 'missing.png'"), {bmp});
    buildBlankCheckPages(session, options(1, 3), report);
    EXPECT_TRUE(ViewsOf(report.pages[0], ReportView::Kind::Picture).isEmpty());
}

TEST_F(BlankChecks, APictureThatDoesNotDecodeIsLeftOutAndNamedOnce)
{
    // The file exists, but its content is not a picture.
    folder.write(QStringLiteral("dog.gif"), "GIF89a but not a picture");
    auto& shown = scripted();
    shown.printDialogAnswers = {true};
    int pictures = -1;
    shown.onPrintReport = [&](Report& r, QPrinter&) {
        pictures = static_cast<int>(ViewsOf(r.pages[0], ReportView::Kind::Picture).size());
    };
    BlankChecksDialog form(session);
    form.printButton()->click();
    ASSERT_EQ(shown.messages.size(), 1);
    // The name appears once in the one message, even though the logo is on all three checks.
    EXPECT_EQ(shown.messages[0].count(QLatin1String("dog.gif")), 1);
    EXPECT_EQ(shown.reportsPrinted, 1);
    EXPECT_EQ(pictures, 0);
    // The checks still print, so 101 to 103 are used.
    EXPECT_EQ(currentCheckNo(), 104);
}

TEST_F(BlankChecks, AFailedNumberUpdateStopsBeforeAnyPagePrints)
{
    const penvora::test::FileTriggersRun triggersRun;
    // The fourth number cannot be stored.
    Exec(QStringLiteral("create trigger full before update on T100 when NEW.CurrentCheckNo > 104 "
                        "begin select raise(abort, 'disk full'); end"));
    // Six checks are asked for. Storing 105 is aborted, and the exception leaves no pages behind.
    EXPECT_THROW(buildBlankCheckPages(session, options(2, 3), report), DatabaseError);
    EXPECT_EQ(report.pages.count(), 0);
    EXPECT_EQ(currentCheckNo(), 104);   // the three numbers handed out stay used

    auto& shown = scripted();
    shown.printDialogAnswers = {true};
    BlankChecksDialog form(session);
    form.printButton()->click();
    EXPECT_EQ(shown.reportsPrinted, 0);
    ASSERT_EQ(shown.errors.size(), 1);
    EXPECT_TRUE(shown.errors[0].contains(QLatin1String("disk full")));
    // The dialog's run fails on its first update, from 104 to 105, so no further number is used.
    EXPECT_EQ(currentCheckNo(), 104);
}

TEST_F(BlankChecks, AnAccountWithoutSettingsTakesNoNumberAndSaysSo)
{
    // With no settings row there is no number to read, so none is taken and no page is built.
    Exec(QStringLiteral("delete from T100"));
    auto& shown = scripted();
    shown.printDialogAnswers = {true};
    BlankChecksDialog form(session);
    form.printButton()->click();
    EXPECT_EQ(shown.reportsPrinted, 0);
    ASSERT_EQ(shown.errors.size(), 1);
    EXPECT_TRUE(shown.errors[0].contains(QLatin1String("no check settings")));
    EXPECT_EQ(form.report().pages.count(), 0);
}

namespace {

struct BlankRangeCase {
    const char* name;
    int item;
    const char* column;
    const char* stored;   // bound as text; the column's type converts it
    ReportView::Kind kind;
    const char* named;
};

class BlankChecksLayoutRange : public BlankChecks, public ::testing::WithParamInterface<BlankRangeCase> {};

} // namespace

// A number beyond what the designer sets leaves its item out of every blank
// check, named once; the rest prints.
TEST_P(BlankChecksLayoutRange, TheItemIsLeftOutAndNamedOnce)
{
    const BlankRangeCase& c = GetParam();
    SupplyPicture("dog.gif", QStringLiteral("dog.gif"));
    SupplyPicture("signature.gif", QStringLiteral("signature.gif"));
    EXPECT_TRUE(buildBlankCheckPages(session, options(1, 3), report).isEmpty());
    // Counted from a clean build, so the second build can be compared view for view.
    const int views = report.pages[0].count();
    const int ofKind = ViewsOf(report.pages[0], c.kind).size();
    Exec(QStringLiteral("update T200 set %1 = ?1 where ID = ?2").arg(QLatin1String(c.column)),
         {QString::fromLatin1(c.stored), c.item});
    const QStringList problems = buildBlankCheckPages(session, options(1, 3), report);
    // One message for the row, though each of the three checks would have drawn the item.
    EXPECT_EQ(problems.join(QLatin1Char('\n')).toStdString(), std::string(c.named) + ", so the item was left out.");
    ASSERT_EQ(report.pages.count(), 1);
    // Exactly the row's three views go, one per check, and everything else still prints.
    EXPECT_EQ(report.pages[0].count(), views - 3);
    EXPECT_EQ(ViewsOf(report.pages[0], c.kind).size(), ofKind - 3);
}

// Values are named as read back: 1e308 shows as 1e+308, and 1e999, too large for a double, shows
// as inf and is refused as not a number rather than as out of range. X positions run from 0 to
// 8.5, Y positions from 0 to 3.5.
INSTANTIATE_TEST_SUITE_P(
    Values, BlankChecksLayoutRange,
    ::testing::Values(
        BlankRangeCase{"LogoEndFarDown", 11, "YEndPos", "1e308", ReportView::Kind::Picture,
                       "Layout item 11 \"Logo\": YEndPos \"1e+308\" is outside the designer's range of 0 to 3.5"},
        BlankRangeCase{"SignatureStartFarUp", 20, "YPos", "-1e308", ReportView::Kind::Picture,
                       "Layout item 20 \"Signature\": YPos \"-1e+308\" is outside the designer's range of 0 to 3.5"},
        BlankRangeCase{"LineEndInfinite", 16, "XEndPos", "1e999", ReportView::Kind::Line,
                       "Layout item 16 \"Pay To Line\": XEndPos \"inf\" is not a number"},
        BlankRangeCase{"NegativeLine", 21, "LnThick", "-1", ReportView::Kind::Line,
                       "Layout item 21 \"Signature Line\": LnThick \"-1\" is outside the designer's range of 0 to 100"},
        BlankRangeCase{"HugeFont", 5, "FldFontSize", "100000", ReportView::Kind::Memo,
                       "Layout item 5 \"Check Number\": FldFontSize \"100000\" is outside the designer's range of 1 to "
                       "200"},
        BlankRangeCase{"TextFarRight", 3, "XPos", "8.51", ReportView::Kind::Memo,
                       "Layout item 3 \"Bank Information\": XPos \"8.51\" is outside the designer's range of 0 to 8.5"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(BlankChecks, ALayoutRowWithABadNumberIsLeftOutAndNamedTheRestPrints)
{
    EXPECT_TRUE(buildBlankCheckPages(session, options(1, 3), report).isEmpty());
    const int views = report.pages[0].count();
    const int lines = ViewsOf(report.pages[0], ReportView::Kind::Line).size();
    Exec(QStringLiteral("update T200 set FldFontSize = 'big' where ID = 6"));
    Exec(QStringLiteral("update T200 set LnThick = '1.5' where ID = 16"));
    Exec(QStringLiteral("update T200 set XEndPos = 'wide' where ID = 11"));   // the logo: no file, prints nothing anyway
    const QStringList problems = buildBlankCheckPages(session, options(1, 3), report);
    // The messages are expected in the order 6, 16, 11, not sorted by item number. FldFontSize and
    // LnThick must be whole numbers, so 1.5 is refused.
    EXPECT_EQ(problems,
              (QStringList{QStringLiteral("Layout item 6 \"Check Number Text\": FldFontSize \"big\" is not a whole number, so the "
                                          "item was left out."),
                           QStringLiteral("Layout item 16 \"Pay To Line\": LnThick \"1.5\" is not a whole number, so the "
                                          "item was left out."),
                           QStringLiteral("Layout item 11 \"Logo\": XEndPos \"wide\" is not a number, so the item was "
                                          "left out.")}));
    ASSERT_EQ(report.pages.count(), 1);
    // Rows 6 and 16 each lose three views, one per check; the logo row had none to lose. That
    // makes six in all, three of them lines.
    EXPECT_EQ(report.pages[0].count(), views - 6);
    EXPECT_EQ(ViewsOf(report.pages[0], ReportView::Kind::Line).size(), lines - 3);
    // Each build takes three numbers: 101 to 103, then 104 to 106.
    EXPECT_EQ(currentCheckNo(), 107);
    // A hidden row is never read.
    Exec(QStringLiteral("update T200 set Display = 0 where ID in (6, 11, 16)"));
    EXPECT_TRUE(buildBlankCheckPages(session, options(1, 3), report).isEmpty());
}

TEST_F(BlankChecks, TheWindowStartsWithItsDesignedValues)
{
    BlankChecksDialog form(session);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Print Bulk Check"));
    EXPECT_EQ(form.size(), QSize(570, 279));
    const QLabel* heading = nullptr;
    for (const QLabel* label : form.findChildren<QLabel*>())
        if (label->text() == QStringLiteral("You can print bulk blank check to take with you."))
            heading = label;
    ASSERT_NE(heading, nullptr);
    EXPECT_TRUE(heading->font().bold());
    EXPECT_EQ(heading->font().pixelSize(), 15);
    EXPECT_EQ(form.copiesSpin()->minimum(), 1);
    EXPECT_EQ(form.copiesSpin()->maximum(), 100);
    EXPECT_EQ(form.copiesSpin()->value(), 1);
    EXPECT_EQ(form.signatureBox()->text(), QStringLiteral("Including Signature."));
    EXPECT_TRUE(form.signatureBox()->isChecked());
    EXPECT_EQ(form.threePerPageRadio()->text(), QStringLiteral("3 Checks Per Page"));
    EXPECT_EQ(form.fourPerPageRadio()->text(), QStringLiteral("4 Checks Per Page"));
    EXPECT_TRUE(form.threePerPageRadio()->isChecked());
    EXPECT_DOUBLE_EQ(form.marginSpin()->value(), 0.36);
    EXPECT_EQ(form.marginSpin()->decimals(), 2);
    EXPECT_DOUBLE_EQ(form.marginSpin()->maximum(), 10.0);
    EXPECT_DOUBLE_EQ(form.marginSpin()->singleStep(), 0.01);
    EXPECT_EQ(form.marginSpin()->textFromValue(0.36), QStringLiteral("0.36"));
    EXPECT_TRUE(form.marginSpin()->isEnabled());
    EXPECT_EQ(form.orderChecksButton()->text(), QStringLiteral("Order Checks"));
    EXPECT_EQ(form.printButton()->text(), QStringLiteral("Print Blank Check"));
    // The number fields are read by their captions.
    EXPECT_EQ(form.copiesSpin()->accessibleName(), QStringLiteral("Copies:"));
    EXPECT_EQ(form.marginSpin()->accessibleName(), QStringLiteral("Check Margin:"));
}

TEST_F(BlankChecks, TheMarginIsOnlyForThreeAPage)
{
    BlankChecksDialog form(session);
    form.fourPerPageRadio()->setChecked(true);
    EXPECT_FALSE(form.marginSpin()->isEnabled());
    // options() follows the radio at once. Four a page disables the margin, which the slot tests
    // show is then ignored.
    EXPECT_EQ(form.options().checksPerPage, 4);
    form.threePerPageRadio()->setChecked(true);
    EXPECT_TRUE(form.marginSpin()->isEnabled());
    EXPECT_EQ(form.options().checksPerPage, 3);
}

TEST_F(BlankChecks, OrderChecksOpensTheOrderingPage)
{
    BlankChecksDialog form(session);
    form.orderChecksButton()->click();
    // The requested page is recorded through scripted() rather than opened.
    EXPECT_EQ(scripted().openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://penvora.example/order-checks"))});
}

TEST_F(BlankChecks, OrderChecksWithoutABrowserSaysSoAndShowsTheAddress)
{
    // The answer false makes opening the browser fail, so the address is given in a message
    // instead.
    scripted().browserAnswers = {false};
    BlankChecksDialog form(session);
    form.orderChecksButton()->click();
    EXPECT_EQ(scripted().messages,
              QStringList{QStringLiteral("No web browser could be opened to show this page. You can open its address "
                                         "yourself:\n\nhttps://penvora.example/order-checks")});
}

TEST_F(BlankChecks, ACancelledPrintDialogTakesNoNumber)
{
    auto& shown = scripted();
    shown.printDialogAnswers = {false};
    BlankChecksDialog form(session);
    form.printButton()->click();
    // Only the print dialog was shown; cancelling it stops before any number is taken or any page
    // is built.
    EXPECT_EQ(shown.shown, QStringList{QStringLiteral("print dialog")});
    EXPECT_EQ(currentCheckNo(), 101);
    EXPECT_EQ(form.report().pages.count(), 0);
}

TEST_F(BlankChecks, PrintGoesStraightToThePrinterWithTheChosenPages)
{
    auto& shown = scripted();
    shown.printDialogAnswers = {true};
    QStringList printed;
    shown.onPrintReport = [&](Report& r, QPrinter&) {
        for (int p = 0; p < r.pages.count(); ++p)
            for (const ReportText* m : Memos(r.pages[p]))
                if (m->left == 703 && m->font.name != QLatin1String("MICRCHECK"))
                    printed << m->text();
    };
    BlankChecksDialog form(session);
    form.copiesSpin()->setValue(2);
    form.fourPerPageRadio()->setChecked(true);
    form.printButton()->click();
    // No preview is shown: after the dialog the pages go straight to printing.
    EXPECT_EQ(shown.shown, (QStringList{"print dialog", "print"}));
    // Two copies at four a page give eight checks, 101 to 108.
    EXPECT_EQ(printed, (QStringList{"101", "102", "103", "104", "105", "106", "107", "108"}));
    EXPECT_EQ(currentCheckNo(), 109);

    // A second print lays out only its own pages.
    shown.printDialogAnswers = {true};
    printed.clear();
    form.copiesSpin()->setValue(1);
    form.printButton()->click();
    // One copy gives four checks, and the earlier eight are not printed again.
    EXPECT_EQ(printed, (QStringList{"109", "110", "111", "112"}));
}

// A print that fails once numbers were taken names them, so the checks can
// be voided; the numbers stay used.
TEST_F(BlankChecks, APrinterThatFailsNamesTheNumbersUsed)
{
    Exec(QStringLiteral("update T100 set CurrentCheckNo = 3001"));
    auto& shown = scripted();
    shown.printDialogAnswers = {true};
    // Printing fails after the numbers are stored, so all six stay used and the message names
    // them.
    shown.printerFails = true;
    BlankChecksDialog form(session);
    // Two copies at the default three a page make six checks, 3001 to 3006.
    form.copiesSpin()->setValue(2);
    form.printButton()->click();
    EXPECT_EQ(shown.reportsPrinted, 0);
    ASSERT_EQ(shown.errors.size(), 1);
    const QString error = shown.errors[0];
    EXPECT_TRUE(error.contains(QLatin1String("The printer could not be started."))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String("check numbers 3001 to 3006 were used"))) << error.toStdString();
    EXPECT_EQ(currentCheckNo(), 3007);
}

TEST_F(BlankChecks, ARunStoppedAfterOneNumberNamesThatNumber)
{
    const penvora::test::FileTriggersRun triggersRun;
    Exec(QStringLiteral("update T100 set CurrentCheckNo = 3001"));
    Exec(QStringLiteral("create trigger full before update on T100 when NEW.CurrentCheckNo > 3002 "
                        "begin select raise(abort, 'disk full'); end"));
    auto& shown = scripted();
    shown.printDialogAnswers = {true};
    BlankChecksDialog form(session);
    // The first check's update to 3002 succeeds and the next, to 3003, is aborted. Only 3001 was
    // used, so the singular wording is chosen.
    form.printButton()->click();
    EXPECT_EQ(shown.reportsPrinted, 0);
    ASSERT_EQ(shown.errors.size(), 1);
    const QString error = shown.errors[0];
    EXPECT_TRUE(error.contains(QLatin1String("disk full"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String("check number 3001 was used"))) << error.toStdString();
    EXPECT_EQ(currentCheckNo(), 3002);
}

namespace {

struct UsedCase {
    QList<qint64> numbers;
    const char* text;
};

class NumbersUsedTest : public ::testing::TestWithParam<UsedCase> {};

} // namespace

TEST_P(NumbersUsedTest, SaysWhichNumbersToVoid)
{
    // A single number takes the singular wording, and an unbroken run is given as first to last.
    // Any gap lists every number with commas, so 5, 9, 10 is not shortened to 5 and 9 to 10.
    EXPECT_EQ(numbersUsedText(GetParam().numbers), QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Bulk, NumbersUsedTest,
                         ::testing::Values(UsedCase{{3001}, "check number 3001 was used"},
                                           UsedCase{{3001, 3002}, "check numbers 3001 to 3002 were used"},
                                           UsedCase{{3001, 3002, 3003, 3004, 3005, 3006},
                                                    "check numbers 3001 to 3006 were used"},
                                           UsedCase{{5, 9, 10}, "check numbers 5, 9, 10 were used"}),
                         [](const auto& testCase) { return test::caseName(testCase.param.text); });
