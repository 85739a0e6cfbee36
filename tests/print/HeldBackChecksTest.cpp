#include <gtest/gtest.h>

#include "check/AmountInWords.h"
#include "platform/TextExcerpt.h"
#include "print/CheckPrinting.h"
#include "print/PrintTestSupport.h"

using namespace penvora;
using namespace penvora::test;

// A check whose payee, amount or amount in words does not fit its line at
// 6 points is held back from printing, named with the item to move; the
// other checks print, and take its slot.

namespace {

class HeldBackChecks : public PrintAccountFixture {
protected:
    qint64 AddCheck(int checkNo, const QString& payee, double amount)
    {
        Exec(QStringLiteral("insert into T104 (CheckID, CheckNo, Payee, CheckDate, Amount) values (?1, ?1, ?2, "
                            "'20130607', ?3)"),
             {checkNo, payee, amount});
        return Scalar(QStringLiteral("select max(rowid) from T104")).toLongLong();
    }

    QStringList Print(const QList<qint64>& ids)
    {
        return buildCheckPages(session, ids, QStringLiteral("CheckID asc"), report);
    }

    // The check numbers printed on a page, top to bottom.
    static QStringList CheckNumbers(const ReportPage& page)
    {
        QStringList numbers;
        for (const ReportText* memo : Memos(page))
            if (memo->text().startsWith(QLatin1String("10")) && memo->text().size() == 3)
                numbers << memo->text();
        return numbers;
    }
};

struct HeldBackCase {
    const char* name;
    const char* layout;   // moves an item in the way of the text
    const char* payee;    // of the second check
    double amount;        // of the second check
    const char* message;
};

class HeldBackItem : public HeldBackChecks, public ::testing::WithParamInterface<HeldBackCase> {};

} // namespace

TEST_P(HeldBackItem, TheOtherChecksPrintInItsPlace)
{
    const HeldBackCase& c = GetParam();
    SupplyPicture("signature.gif", QStringLiteral("signature.gif"));
    Exec(QString::fromLatin1(c.layout));
    const qint64 first = AddCheck(101, QStringLiteral("Jane Doe"), 1.0);
    const qint64 held = AddCheck(102, QString::fromLatin1(c.payee), c.amount);
    const qint64 third = AddCheck(103, QStringLiteral("John Roe"), 2.0);

    EXPECT_EQ(Print({first, held, third}), QStringList{QString::fromUtf8(c.message)});
    ASSERT_EQ(report.pages.count(), 1);
    const ReportPage& page = report.pages[0];
    EXPECT_EQ(CheckNumbers(page), (QStringList{"101", "103"}));
    // Nothing of the held-back check: no payee, amount or signature of its own.
    EXPECT_EQ(MemosWithText(page, QStringLiteral("Jane Doe")).size(), 1);
    EXPECT_EQ(MemosWithText(page, QStringLiteral("John Roe")).size(), 1);
    EXPECT_EQ(MemosWithText(page, QStringLiteral("**1.00")).size(), 1);
    EXPECT_EQ(MemosWithText(page, QStringLiteral("**2.00")).size(), 1);
    EXPECT_EQ(MemosWithText(page, QString::fromLatin1(c.payee)).size(), 0);
    EXPECT_EQ(MemosWithText(page, QStringLiteral("**") + QString::number(c.amount, 'f', 2)).size(), 0);
    EXPECT_EQ(ViewsOf(page, ReportView::Kind::Picture).size(), 2);
    // The third check stands in the second slot, where the second would have.
    Report alone;
    buildCheckPages(session, {first, third}, QStringLiteral("CheckID asc"), alone);
    const auto johnAlone = MemosWithText(alone.pages[0], QStringLiteral("John Roe"));
    ASSERT_EQ(johnAlone.size(), 1);
    EXPECT_EQ(MemosWithText(page, QStringLiteral("John Roe"))[0]->bounds(), johnAlone[0]->bounds());
}

INSTANTIATE_TEST_SUITE_P(
    Items, HeldBackItem,
    ::testing::Values(
        HeldBackCase{"Payee", "select 1",
                     "Springfield County Department of Public Works and Transportation, Accounts Payable Division, "
                     "Attn: Water Billing Office",
                     5.0,
                     "Check 102 to Springfield County Department of Public Works and Transportation, Accounts "
                     "Payable Division, Attn: W\u2026: the payee is too long for its line even at 6 points: it would run into layout item "
                     "10 \"Dollar\". The check will not be printed until \"Payee\" is moved in the layout designer."},
        // "Dollars" 0.45 in right of the amount: room for "**1.00", not for
        // eight figures.
        HeldBackCase{"Amount", "update T200 set XPos = 5.35, YPos = 0.98 where ID = 29", "Acme Hardware",
                     12345678.9,
                     "Check 102 to Acme Hardware: the amount is too long for its line even at 6 points: it would run "
                     "into layout item 29 \"Text Dollars\". The check will not be printed until \"Amount\" is moved "
                     "in the layout designer."},
        // "Dollars" 2 in right of the words: room for "One  and 00/100",
        // not for the words of millions.
        HeldBackCase{"AmountInWords", "update T200 set XPos = 2.24 where ID = 29", "Acme Hardware", 77777777.77,
                     "Check 102 to Acme Hardware: the amount in words is too long for its line even at 6 points: it "
                     "would run into layout item 29 \"Text Dollars\". The check will not be printed until \"Amount "
                     "in words\" is moved in the layout designer."}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(HeldBackChecks, EveryCheckHeldBackShowsTheMessageAndNoPreview)
{
    const qint64 one = AddCheck(101, QString(100, QLatin1Char('W')), 1.0);
    const qint64 two = AddCheck(102, QString(90, QLatin1Char('M')), 2.0);
    previewChecks(session, {one, two}, QStringLiteral("CheckID asc"), report);
    EXPECT_EQ(scripted().reportsShown, 0);
    EXPECT_EQ(report.pages.count(), 0);
    ASSERT_EQ(scripted().messages.size(), 1);
    const QString& message = scripted().messages[0];
    EXPECT_TRUE(message.startsWith(QStringLiteral("Some items could not be printed as laid out:\n\nCheck 101 to ")));
    EXPECT_EQ(message.count(QStringLiteral("will not be printed until \"Payee\" is moved")), 2);
    EXPECT_TRUE(message.contains(QStringLiteral("Check 102 to ")));
}

// One message names both what printed without an item and what was held
// back; the preview shows what prints.
TEST_F(HeldBackChecks, HeldBackAndLeftEmptyItemsShareOneMessage)
{
    Exec(QStringLiteral("insert into T104 (CheckID, CheckNo, Payee, CheckDate, Amount) values (1, 101, 'Jane Doe', "
                         "'2013-13-45', 1.0)"));
    const qint64 badDate = Scalar(QStringLiteral("select max(rowid) from T104")).toLongLong();
    const qint64 held = AddCheck(102, QString(100, QLatin1Char('W')), 2.0);
    int pages = -1;
    scripted().onShowReport = [&](Report& shown) { pages = shown.pages.count(); };
    previewChecks(session, {badDate, held}, QStringLiteral("CheckID asc"), report);
    EXPECT_EQ(scripted().shown.size(), 2);
    ASSERT_EQ(scripted().messages.size(), 1);
    EXPECT_TRUE(scripted().messages[0].contains(QStringLiteral("\"2013-13-45\" is not a date")));
    EXPECT_TRUE(scripted().messages[0].contains(QStringLiteral("Check 102 to WWW")));
    EXPECT_EQ(scripted().reportsShown, 1);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(CheckNumbers(report.pages[0]), QStringList{"101"});
}

// A payee of megabytes from a file made elsewhere: the check is held back,
// its message quotes the payee's start, and the other check prints.
TEST_F(HeldBackChecks, AHugePayeeIsHeldBackAndQuotedInPart)
{
    const QString payee = QStringLiteral("Jane Doe ").repeated(400000);
    const qint64 huge = AddCheck(101, payee, 1.0);
    const qint64 fine = AddCheck(102, QStringLiteral("John Roe"), 2.0);
    const QStringList problems = Print({huge, fine});
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].startsWith(QStringLiteral("Check 101 to ") + payee.left(kQuotedChars) + QChar(0x2026) + QLatin1Char(':')));
    EXPECT_LT(problems[0].size(), 400);
    ASSERT_EQ(report.pages.count(), 1);
    EXPECT_EQ(CheckNumbers(report.pages[0]), QStringList{"102"});
}

// An amount in a size its inch-wide view cannot hold, with room before the
// check's edge: it prints whole in its own size; the view grows rather than
// cut its last figures.
TEST_F(HeldBackChecks, AnAmountWiderThanItsViewPrintsWhole)
{
    Exec(QStringLiteral("update T200 set FldFontSize = '11' where ID = 1"));
    EXPECT_TRUE(Print({AddCheck(101, QStringLiteral("Jane Doe"), 12345678.9)}).isEmpty());
    const auto amounts = MemosWithText(report.pages[0], QStringLiteral("**12345678.90"));
    ASSERT_EQ(amounts.size(), 1);
    const ReportText& amount = *amounts[0];
    EXPECT_EQ(amount.font.size, 11);
    EXPECT_GT(reportTextWidth(amount.font, amount.text()), 90) << "wider than the view of 1 in";
    EXPECT_EQ(amount.bounds().topLeft(), QPoint(671, 95));
    EXPECT_GE(amount.width, reportTextWidth(amount.font, amount.text()));
    EXPECT_GE(amount.height, reportLineHeight(amount.font));

    // In the layout's size of 10 points it fits its view, which keeps its
    // size.
    Exec(QStringLiteral("update T200 set FldFontSize = '10' where ID = 1"));
    Print({Scalar(QStringLiteral("select max(rowid) from T104")).toLongLong()});
    EXPECT_EQ(MemosWithText(report.pages[0], QStringLiteral("**12345678.90"))[0]->bounds(), QRect(671, 95, 90, 18));
}

// An imported check may come without a payee: signed, with an amount and a
// blank payee line, anyone could cash it.
TEST_F(HeldBackChecks, ACheckWithoutAPayeeIsHeldBackAndNamed)
{
    SupplyPicture("signature.gif", QStringLiteral("signature.gif"));
    const qint64 first = AddCheck(101, QStringLiteral("Jane Doe"), 1.0);
    const qint64 empty = AddCheck(102, QString(), 5.0);
    const qint64 blanks = AddCheck(103, QStringLiteral("   "), 6.0);
    EXPECT_EQ(Print({first, empty, blanks}),
              (QStringList{"Check 102: it has no payee. The check will not be printed until it is given one with Edit.",
                           "Check 103: it has no payee. The check will not be printed until it is given one with "
                           "Edit."}));
    ASSERT_EQ(report.pages.count(), 1);
    EXPECT_EQ(CheckNumbers(report.pages[0]), QStringList{"101"});
    EXPECT_EQ(MemosWithText(report.pages[0], QStringLiteral("**5.00")).size(), 0);
    EXPECT_EQ(ViewsOf(report.pages[0], ReportView::Kind::Picture).size(), 1);
}
