/*
 * Exercises check printing end to end. Each test writes check rows into T104, layout rows into
 * T200 and account settings into T100 through SQL. It then runs buildCheckPages or previewChecks
 * over a list of row identities and inspects the pages, views, positions, fonts and messages left
 * in the fixture's report. The fixture's helpers insert a check with defaults, build pages in a
 * chosen order and pick the amount figures out of a page; the parameterised suites reuse them. A
 * build replaces the report's pages, so each assertion reads what the most recent build or preview
 * left.
 */
#include <gtest/gtest.h>

#include "platform/AppError.h"
#include "platform/Units.h"
#include "print/CheckPrinting.h"
#include "print/PrintTestSupport.h"
#include "register/Register.h"
#include "check/AmountInWords.h"

using namespace penvora;
using namespace penvora::test;

namespace {

// Fixture for every test here. AddCheck keeps a running CheckID, so checks inserted without one
// get 1, 2, 3 and so on in insertion order. Build's default ascending CheckID order then prints
// them in that same order.
class CheckPrintingTest : public PrintAccountFixture {
protected:
    // Inserts a check and returns its row identity, which printing selects by.
    qint64 AddCheck(const QVariant& checkNo, const QString& date = QStringLiteral("20130607"),
                    const QVariant& amount = 100.0, const QString& payee = QStringLiteral("Jane Doe"),
                    const QVariant& checkId = {})
    {
        // An explicit checkId wins over the counter, even a typed null string, which is a valid
        // variant. The counter advances only when no ID is given.
        const QVariant id = checkId.isValid() ? checkId : QVariant(nextId_++);
        // Memo and both address lines are fixed, so every check carries the "Rent" memo and the "1
        // Main St" / "Springfield" address that the address tests look for.
        Exec(QStringLiteral("insert into T104 (CheckID, CheckNo, Payee, CheckDate, Amount, Memo, PayeeAddress1, "
                            "PayeeAddress2) values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"),
             {id, checkNo, payee, date, amount, QStringLiteral("Rent"), QStringLiteral("1 Main St"),
              QStringLiteral("Springfield")});
        // The row just inserted has the largest rowid, so max(rowid) identifies it even when its
        // CheckID repeats or is null.
        return Scalar(QStringLiteral("select max(rowid) from T104")).toLongLong();
    }

    // Returns the problem messages from buildCheckPages, which fills the fixture's report. Field
    // and direction pass through checkOrderClause first, so a test can hand in arbitrary text and
    // see what order results.
    QStringList Build(const QList<qint64>& ids, const QString& field = QStringLiteral("CheckID"),
                      const QString& order = QStringLiteral("asc"))
    {
        return buildCheckPages(session, ids, checkOrderClause(field, order), report);
    }

    // The amount views of a page, top to bottom as laid out.
    QList<const ReportText*> Amounts(const ReportPage& page)
    {
        QList<const ReportText*> out;
        // Amount figures are the texts that begin with "**", as "**100.00" on a check of 100, so
        // that prefix is how they are picked out of the page's memos.
        for (const ReportText* m : Memos(page))
            if (m->text().startsWith(QLatin1String("**")))
                out << m;
        return out;
    }

    // Next CheckID for AddCheck calls that give none. gtest makes a new fixture for each test, so
    // it starts at 1 every time.
    qint64 nextId_ = 1;
};

} // namespace

// One check of 100 on the default blank-stock layout takes the first slot of a single page. The
// expected rectangles are in report units after the layout's inch positions are converted.
TEST_F(CheckPrintingTest, DefaultLayoutOnBlankStockPlacesTheFirstCheckOfAPage)
{
    // Only the logo file is supplied, so the page should carry exactly one picture.
    SupplyPicture("dog.gif", QStringLiteral("dog.gif"));
    const qint64 id = AddCheck(101);
    // An empty problem list means nothing was left out.
    EXPECT_TRUE(Build({id}).isEmpty());
    ASSERT_EQ(report.pages.count(), 1);
    const ReportPage& page = report.pages[0];
    EXPECT_EQ(page.className(), QStringLiteral("TfrPageReport"));

    const auto amount = MemosWithText(page, QStringLiteral("**100.00"));
    ASSERT_EQ(amount.size(), 1);
    // Top 95 is also the first slot's top in the checks-per-page cases below.
    EXPECT_EQ(amount[0]->bounds(), QRect(671, 95, 90, 18));
    EXPECT_EQ(amount[0]->font.name, QStringLiteral("Times New Roman"));
    EXPECT_EQ(amount[0]->font.size, 10);
    EXPECT_FALSE(amount[0]->font.bold || amount[0]->font.italic);

    const auto date = MemosWithText(page, QStringLiteral("06/07/2013"));
    ASSERT_EQ(date.size(), 1);
    // The date shares the amount's left edge and size and sits 36 units above it (95 - 59).
    EXPECT_EQ(date[0]->bounds(), QRect(671, 59, 90, 18));

    const auto number = MemosWithText(page, QStringLiteral("101"));
    ASSERT_EQ(number.size(), 1);
    EXPECT_EQ(number[0]->bounds(), QRect(703, 22, 181, 36));

    // The bank block is a single memo whose lines all end in CRLF, the last one too; only its size
    // is checked.
    const auto bank = MemosWithText(page, QStringLiteral("My bank\r\n123 Bank Road\r\nNowhere,KY,40000\r\n"));
    ASSERT_EQ(bank.size(), 1);
    EXPECT_EQ(bank[0]->bounds().size(), QSize(453, 91));
    const auto words = MemosWithText(page, amountInWords(QStringLiteral("100.00")));
    ASSERT_EQ(words.size(), 1);
    EXPECT_EQ(words[0]->bounds().size(), QSize(589, 36));
    EXPECT_EQ(MemosWithText(page, QStringLiteral("Jane Doe")).size(), 1);
    // This two-line address text, with an empty third line, is what the pre-printed test finds
    // once a payee address row is added.
    EXPECT_EQ(MemosWithText(page, QStringLiteral("1 Main St\r\nSpringfield\r\n\r\n")).size(), 0)
        << "the default layout has no payee address row";

    // The amount line: 0.24 to 4.67 in, its length converted as one difference.
    const auto lines = ViewsOf(page, ReportView::Kind::Line);
    ASSERT_EQ(lines.size(), 4);   // amount, memo, pay-to and signature lines
    const auto& amountLine = static_cast<const ReportLine&>(*lines[0]);
    EXPECT_EQ(amountLine.left, 248);
    EXPECT_EQ(amountLine.top, 124);
    EXPECT_EQ(amountLine.width, 401);
    EXPECT_EQ(amountLine.height, 0);
    EXPECT_EQ(amountLine.frameWidth, 1);
    EXPECT_TRUE(amountLine.isHorizontal());

    // The logo: 2.0 to 2.6 across and 0.15 to 0.75 down.
    const auto pictures = ViewsOf(page, ReportView::Kind::Picture);
    ASSERT_EQ(pictures.size(), 1);   // no signature file in the folder
    // Both spans are 0.6 in, yet they give 54 across and 55 down, so the horizontal and vertical
    // conversions differ.
    EXPECT_EQ(pictures[0]->bounds().size(), QSize(54, 55));

    const auto micr = MicrViews(page);
    // 29 views, one per character of the joined string, the two spaces included: 11 + 1 + 12 + 1 +
    // 4.
    ASSERT_EQ(micr.size(), 29);
    // With no prefix or suffix set, the string ends in 0101 for check number 101.
    EXPECT_EQ(Joined(micr), QStringLiteral("A123456789A C0123456789C 0101"));
    // The steps between lefts are 11 or 12 units, so no fixed whole-unit step reproduces them.
    // Only the first twelve characters are checked.
    const int lefts[] = {268, 279, 291, 302, 313, 324, 336, 347, 358, 370, 381, 392};
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(micr[k]->left, lefts[k]) << "character " << k;
    // Every MICR character shares one top, one 18 by 36 cell and font size 11, and holds a single
    // line.
    for (const ReportText* m : micr) {
        EXPECT_EQ(m->top, 216);
        EXPECT_EQ(m->bounds().size(), QSize(18, 36));
        EXPECT_EQ(m->font.size, 11);
        EXPECT_EQ(m->memo.size(), 1);
    }
}

// The printed check number stays as stored, while the MICR string gets CheckNoPrefix before the
// number and CheckNoSuffix after it.
TEST_F(CheckPrintingTest, TheCheckNumberIsBareWhileTheMicrLineCarriesPrefixAndSuffix)
{
    // Prefix 77 and suffix X turn check 1005 into 771005X at the end of the MICR string.
    Exec(QStringLiteral("update T100 set CheckNoPrefix = 77, CheckNoSuffix = 'X'"));
    Build({AddCheck(1005)});
    const ReportPage& page = report.pages[0];
    EXPECT_EQ(MemosWithText(page, QStringLiteral("1005")).size(), 1);
    EXPECT_EQ(Joined(MicrViews(page)), QStringLiteral("A123456789A C0123456789C 771005X"));
}

namespace {

// A slot count and the amount tops expected on the first page. The second page reuses the same
// tops for the checks that carry over.
struct SlotCase {
    int perPage;
    QList<int> tops;   // amount tops of the first page
};

class CheckSlotsTest : public CheckPrintingTest, public ::testing::WithParamInterface<SlotCase> {};

} // namespace

// Five checks overflow three or four slots, so the first page is full and the remainder start
// again at the top slot of the second.
TEST_P(CheckSlotsTest, FiveChecksFillOnePageAndStartTheNext)
{
    const SlotCase& c = GetParam();
    Exec(QStringLiteral("update T100 set ChecksPerPage = ?1"), {c.perPage});
    QList<qint64> ids;
    for (int n = 1; n <= 5; ++n)
        ids << AddCheck(1000 + n, QStringLiteral("20130607"), n);
    Build(ids);

    ASSERT_EQ(report.pages.count(), 2);
    const auto first = Amounts(report.pages[0]);
    const auto second = Amounts(report.pages[1]);
    ASSERT_EQ(first.size(), c.perPage);
    // Two checks carry over at three a page, one at four.
    ASSERT_EQ(second.size(), 5 - c.perPage);
    for (int p = 0; p < c.perPage; ++p) {
        EXPECT_EQ(first[p]->top, c.tops[p]) << "slot " << p;
        EXPECT_EQ(first[p]->left, 671);
        EXPECT_EQ(first[p]->text(), QStringLiteral("**%1.00").arg(p + 1));   // the register's order
    }
    for (int p = 0; p < second.size(); ++p) {
        EXPECT_EQ(second[p]->top, c.tops[p]);
        EXPECT_EQ(second[p]->text(), QStringLiteral("**%1.00").arg(c.perPage + p + 1));
    }
}

// The margin 0.36 adds only at three a page; a damaged ChecksPerPage of 0
// or below prints as three.
INSTANTIATE_TEST_SUITE_P(Print, CheckSlotsTest,
                         ::testing::Values(SlotCase{3, {95, 357, 620}}, SlotCase{4, {95, 324, 554, 783}}),
                         [](const auto& testCase) { return std::to_string(testCase.param.perPage) + "PerPage"; });

// ChecksPerPage values of 0 and -2 both lay out like three. Four checks make two pages, and the
// first uses the three-per-page tops.
TEST_F(CheckPrintingTest, ChecksPerPageBelowOnePrintsAsThree)
{
    for (int perPage : {0, -2}) {
        Exec(QStringLiteral("update T100 set ChecksPerPage = ?1"), {perPage});
        QList<qint64> ids;
        for (int n = 1; n <= 4; ++n)
            ids << AddCheck(n);
        Build(ids);
        ASSERT_EQ(report.pages.count(), 2) << perPage;
        QList<int> tops;
        for (const ReportText* m : Amounts(report.pages[0]))
            tops << m->top;
        EXPECT_EQ(tops, (QList<int>{95, 357, 620}));
        // Emptying T104 keeps the two rounds apart. nextId_ keeps rising, so the second round's
        // CheckIDs continue from the first's.
        Exec(QStringLiteral("delete from T104"));
    }
}

// On pre-printed stock (BlankBankStock '0') the page holds only each check's own texts and the
// signature. There are no lines, logo, bank block, MICR or fixed text.
TEST_F(CheckPrintingTest, PrePrintedStockPrintsOnlyTheChecksOwnData)
{
    SupplyPicture("dog.gif", QStringLiteral("dog.gif"));
    SupplyPicture("signature.gif", QStringLiteral("signature.gif"));
    Exec(QStringLiteral("update T100 set BlankBankStock = '0'"));
    // A payee address row, which the default layout lacks.
    Exec(QStringLiteral("insert into T200 (ID, FldName, FldFontName, FldFontSize, FldFontType, FldType, XPos, YPos, "
                        "XEndPos, YEndPos, Display) values (18, 'Payee Addr', 'Arial', 9, 2, 'Regular', 0.9, 1.5, 0, 0, 1)"));
    Build({AddCheck(101)});
    const ReportPage& page = report.pages[0];

    QStringList texts;
    for (const ReportText* m : Memos(page))
        texts << m->text();
    // Both lists are sorted, so the comparison ignores layout order but still counts duplicates.
    texts.sort();
    QStringList expected{QStringLiteral("**100.00"), QStringLiteral("06/07/2013"), QStringLiteral("Rent"),
                         QStringLiteral("1 Main St\r\nSpringfield\r\n\r\n"), QStringLiteral("Jane Doe"),
                         amountInWords(QStringLiteral("100.00"))};
    expected.sort();
    EXPECT_EQ(texts, expected);
    // No line view at all: the amount, memo, pay-to and signature lines print only on blank stock.
    EXPECT_TRUE(ViewsOf(page, ReportView::Kind::Line).isEmpty());
    // The signature prints; the logo does not.
    const auto pictures = ViewsOf(page, ReportView::Kind::Picture);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures[0]->bounds(), QRect(573, 152, 139, 48));
    // Same places as on blank stock.
    EXPECT_EQ(MemosWithText(page, QStringLiteral("**100.00"))[0]->bounds(), QRect(671, 95, 90, 18));
    const auto address = MemosWithText(page, QStringLiteral("1 Main St\r\nSpringfield\r\n\r\n"));
    ASSERT_EQ(address.size(), 1);
    // The address memo comes out 589 wide, like the amount in words on blank stock, and 91 high,
    // like the bank block.
    EXPECT_EQ(address[0]->bounds().size(), QSize(589, 91));
    EXPECT_EQ(address[0]->font.name, QStringLiteral("Arial"));
    EXPECT_TRUE(address[0]->font.italic);
}

namespace {

// One T100 offset column, the inch value written to it, and the shift every view should make.
struct OffsetCase {
    const char* column;
    double value;
    int dx;   // expected move across, report units (+/- 1 for truncation)
    int dy;
};

class CheckOffsetsTest : public CheckPrintingTest, public ::testing::WithParamInterface<OffsetCase> {};

} // namespace

// Builds with the current offsets, then again after setting one column, and compares views by
// index. Views must therefore come out in the same order in both builds.
TEST_P(CheckOffsetsTest, AnOffsetMovesEveryItem)
{
    const qint64 id = AddCheck(101);
    Build({id});
    QList<QRect> before;
    for (int i = 0; i < report.pages[0].count(); ++i)
        before << report.pages[0].object(i).bounds();

    // A column name cannot be bound, so it is formatted into the SQL. Only the four fixed names
    // from the cases reach it.
    Exec(QStringLiteral("update T100 set %1 = ?1").arg(QLatin1String(GetParam().column)), {GetParam().value});
    Build({id});
    const ReportPage& page = report.pages[0];
    ASSERT_EQ(page.count(), before.size());
    for (int i = 0; i < page.count(); ++i) {
        const QRect now = page.object(i).bounds();
        EXPECT_NEAR(now.left() - before[i].left(), GetParam().dx, 1) << "view " << i;
        EXPECT_NEAR(now.top() - before[i].top(), GetParam().dy, 1) << "view " << i;
        // An offset only moves a view; its size must not change.
        EXPECT_EQ(now.size(), before[i].size());
    }
}

// 0.1 in is about 9 units either way; OffsetUp starts at 0.12.
INSTANTIATE_TEST_SUITE_P(Print, CheckOffsetsTest,
                         ::testing::Values(OffsetCase{"OffsetLeft", 0.1, -9, 0}, OffsetCase{"OffsetRight", 0.1, 9, 0},
                                           OffsetCase{"OffsetUp", 0.22, 0, -9}, OffsetCase{"OffsetDown", 0.1, 0, 9}),
                         [](const auto& testCase) { return std::string(testCase.param.column); });

// Hiding layout item 1 removes only the amount figures. Hiding every row leaves an empty page on
// blank and pre-printed stock alike.
TEST_F(CheckPrintingTest, AHiddenRowPrintsNothingOnEitherStock)
{
    const qint64 id = AddCheck(101);
    Exec(QStringLiteral("update T200 set Display = 0 where ID = 1"));
    Build({id});
    EXPECT_TRUE(Amounts(report.pages[0]).isEmpty());

    Exec(QStringLiteral("update T200 set Display = 0"));
    for (const char* stock : {"1", "0"}) {
        Exec(QStringLiteral("update T100 set BlankBankStock = ?1"), {QString::fromLatin1(stock)});
        Build({id});
        // The check still gets its page even with nothing to draw on it.
        ASSERT_EQ(report.pages.count(), 1);
        EXPECT_EQ(report.pages[0].count(), 0);
    }
}

// Two checks share check number 1005. Selection is by row identity, so only the row passed in
// prints.
TEST_F(CheckPrintingTest, OnlyTheTickedCheckOfTwoSharingANumberPrints)
{
    AddCheck(1005, QStringLiteral("20130607"), 10.0, QStringLiteral("First"));
    const qint64 second = AddCheck(1005, QStringLiteral("20130607"), 20.0, QStringLiteral("Second"));
    Build({second});
    ASSERT_EQ(report.pages.count(), 1);
    EXPECT_EQ(MemosWithText(report.pages[0], QStringLiteral("Second")).size(), 1);
    EXPECT_TRUE(MemosWithText(report.pages[0], QStringLiteral("First")).isEmpty());
    EXPECT_EQ(Amounts(report.pages[0]).size(), 1);
}

TEST_F(CheckPrintingTest, ExactlyTheTickedRowsPrintWhateverTheirSerials)
{
    // Two checks sharing a serial, one without a serial, one with a text one.
    const qint64 first = AddCheck(11, QStringLiteral("20130607"), 1.0, QStringLiteral("First"), 7);
    // Passing CheckID 7 again bypasses the counter, so first and twin share a CheckID.
    const qint64 twin = AddCheck(12, QStringLiteral("20130607"), 2.0, QStringLiteral("Twin"), 7);
    // A typed null string is stored as a NULL CheckID, which the next line confirms.
    const qint64 none = AddCheck(13, QStringLiteral("20130607"), 3.0, QStringLiteral("None"), QVariant(QMetaType(QMetaType::QString)));
    const qint64 text = AddCheck(14, QStringLiteral("20130607"), 4.0, QStringLiteral("Text"), QStringLiteral("x9"));
    ASSERT_TRUE(Scalar(QStringLiteral("select CheckID is null from T104 where rowid=%1").arg(none)).toBool());
    // Selection by rowid prints twin without first despite the shared CheckID, and the NULL and
    // text CheckIDs print as well.
    Build({twin, none, text});
    ASSERT_EQ(report.pages.count(), 1);
    QStringList amounts;
    for (const ReportText* m : Amounts(report.pages[0]))
        amounts << m->text();
    amounts.sort();
    // Sorted, because the order these mixed CheckIDs sort into is not under test.
    EXPECT_EQ(amounts, (QStringList{"**2.00", "**3.00", "**4.00"}));
    EXPECT_TRUE(MemosWithText(report.pages[0], QStringLiteral("First")).isEmpty());
    // Built alone, first prints on its own and its twin stays out.
    Build({first});
    EXPECT_EQ(Amounts(report.pages[0]).size(), 1);
    EXPECT_EQ(MemosWithText(report.pages[0], QStringLiteral("First")).size(), 1);
}

// Amounts 30, 10 and 20 in insertion order, so each order clause is visible in the sequence of
// figures.
TEST_F(CheckPrintingTest, ChecksFollowTheRegistersOrder)
{
    const qint64 a = AddCheck(1, QStringLiteral("20130607"), 30.0);
    const qint64 b = AddCheck(2, QStringLiteral("20130607"), 10.0);
    const qint64 c = AddCheck(3, QStringLiteral("20130607"), 20.0);
    auto order = [&](const QString& field, const QString& dir) {
        Build({a, b, c}, field, dir);
        QStringList out;
        for (const ReportText* m : Amounts(report.pages[0]))
            out << m->text();
        return out;
    };
    EXPECT_EQ(order(QStringLiteral("Amount"), QStringLiteral("asc")),
              (QStringList{"**10.00", "**20.00", "**30.00"}));
    // Field and direction are accepted regardless of letter case.
    EXPECT_EQ(order(QStringLiteral("amount"), QStringLiteral("DESC")),
              (QStringList{"**30.00", "**20.00", "**10.00"}));
    // Anything that is not a column and a direction falls back to the
    // newest first and never reaches the SQL.
    EXPECT_EQ(order(QStringLiteral("Amount; delete from T104"), QStringLiteral("asc; --")),
              (QStringList{"**20.00", "**10.00", "**30.00"}));
    // Three rows remain, so the delete inside the field text never ran.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from T104")).toInt(), 3);
}

// A date stored as 2013-06-07 prints as 06/07/2013, the same as 20130607.
TEST_F(CheckPrintingTest, ADashedDatePrintsLikeAPlainOne)
{
    Build({AddCheck(101, QStringLiteral("2013-06-07"))});
    EXPECT_EQ(MemosWithText(report.pages[0], QStringLiteral("06/07/2013")).size(), 1);
}

// Zero is not negative: it prints as **0.00, and its words are expected as " 00/100".
TEST_F(CheckPrintingTest, AnAmountOfZeroPrintsItsFiguresAndWords)
{
    Build({AddCheck(101, QStringLiteral("20130607"), 0.0)});
    EXPECT_EQ(MemosWithText(report.pages[0], QStringLiteral("**0.00")).size(), 1);
    EXPECT_EQ(MemosWithText(report.pages[0], QStringLiteral(" 00/100")).size(), 1);
}

// Three checks each have one fault, and the logo file cannot load. previewChecks gathers
// everything into one message, still shows the report once, and leaves only the faulty items
// empty.
TEST_F(CheckPrintingTest, FaultyItemsAreLeftEmptyAndNamedInOneMessage)
{
    SupplyPicture("signature.gif", QStringLiteral("signature.gif"));
    // The logo file's bytes are not a loadable picture, so the logo fails on every check while the
    // signature loads.
    folder.write(QStringLiteral("dog.gif"), "GIF89a but not a picture");
    const qint64 badDate = AddCheck(201, QStringLiteral("2013-13-45"), 10.0, QStringLiteral("Bad Date"));
    const qint64 noDate = AddCheck(202, QString(), 11.0, QStringLiteral("No Date"));
    // 100000000.00 is past the 99999999.99 upper bound the message names, so the figures print but
    // the words cannot.
    const qint64 huge = AddCheck(203, QStringLiteral("20130607"), 100000000.0, QStringLiteral("Too Much"));
    const qint64 good = AddCheck(204, QStringLiteral("20130607"), 12.0, QStringLiteral("Fine"));

    auto& shown = scripted();
    int pages = -1;
    // Records how many pages the report has when it is shown.
    shown.onShowReport = [&](Report& r) { pages = r.pages.count(); };
    previewChecks(session, {badDate, noDate, huge, good}, QStringLiteral("CheckID asc"), report);

    ASSERT_EQ(shown.messages.size(), 1);
    const QString msg = shown.messages[0];
    EXPECT_TRUE(msg.contains(QLatin1String("Check 201 to Bad Date"))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QLatin1String("2013-13-45")));
    EXPECT_TRUE(msg.contains(QLatin1String("Check 202 to No Date")));
    EXPECT_TRUE(msg.contains(QLatin1String("Check 203 to Too Much")));
    EXPECT_TRUE(msg.contains(QLatin1String("Out of range, must between 0.01 - 99999999.99")));
    EXPECT_TRUE(msg.contains(QLatin1String("dog.gif")));
    EXPECT_EQ(msg.count(QLatin1String("dog.gif")), 1) << "one line per picture, not per check";
    EXPECT_FALSE(msg.contains(QLatin1String("Check 204")));
    EXPECT_EQ(shown.reportsShown, 1);
    // At the default three a page, four checks make two pages.
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(shown.errors.isEmpty());

    const ReportPage& page = report.pages[0];
    // Every check still has its amount; only the faulty items are missing.
    QStringList amounts;
    for (const ReportText* m : Amounts(page))
        amounts << m->text();
    // Page one holds checks 201 to 203. The 11.00 figure prints even though that check has no
    // date.
    EXPECT_EQ(amounts, (QStringList{"**10.00", "**11.00", "**100000000.00"}));
    EXPECT_TRUE(MemosWithText(page, QStringLiteral("06/07/2013")).size() == 1);   // the third check's date
    EXPECT_EQ(MemosWithText(page, amountInWords(QStringLiteral("10.00"))).size(), 1);
    EXPECT_EQ(MemosWithText(page, amountInWords(QStringLiteral("11.00"))).size(), 1);
    // No logo anywhere, every signature there.
    EXPECT_EQ(ViewsOf(page, ReportView::Kind::Picture).size(), 3);
    // The fourth check, alone on page two, keeps its date.
    EXPECT_EQ(MemosWithText(report.pages[1], QStringLiteral("06/07/2013")).size(), 1);
}

// Build returns one sentence per faulty item, in check order. Each names the check number, the
// payee and the stored value, and says which item is left empty.
TEST_F(CheckPrintingTest, ItemsLeftEmptyAreNamedInTheWordsOfTheCheckPicture)
{
    const qint64 badDate = AddCheck(201, QStringLiteral("2013-13-45"), 10.0, QStringLiteral("Bad Date"));
    const qint64 noDate = AddCheck(202, QString(), 11.0, QStringLiteral("No Date"));
    const qint64 huge = AddCheck(203, QStringLiteral("20130607"), 100000000.0, QStringLiteral("Too Much"));
    const qint64 text = AddCheck(204, QStringLiteral("20130607"), QStringLiteral("abc"), QStringLiteral("Abc Amount"));
    EXPECT_EQ(Build({badDate, noDate, huge, text}),
              (QStringList{
                  QStringLiteral("Check 201 to Bad Date: the date \"2013-13-45\" is not a date, so the date is left "
                                 "empty."),
                  QStringLiteral("Check 202 to No Date has no date, so the date is left empty."),
                  QStringLiteral("Check 203 to Too Much: the amount 100000000.00 cannot be written in words (Out of "
                                 "range, must between 0.01 - 99999999.99), so the amount in words is left empty."),
                  QStringLiteral("Check 204 to Abc Amount: the amount \"abc\" is not a number, so the amount is left empty.")}));
}

// With nothing ticked, previewChecks shows only the request and returns before the report is
// touched, so the page added beforehand survives.
TEST_F(CheckPrintingTest, NothingTickedAsksForATickAndTouchesNoPage)
{
    report.pages.add();
    previewChecks(session, {}, QStringLiteral("CheckID desc"), report);
    EXPECT_EQ(scripted().shown, QStringList{QStringLiteral("message: Please select checks by click the checkboxes.")});
    EXPECT_EQ(report.pages.count(), 1);
}

// An ID that matches no row still opens a preview, and the report's earlier page is cleared,
// leaving none.
TEST_F(CheckPrintingTest, TickedChecksThatAreGoneShowAnEmptyPreview)
{
    report.pages.add();
    previewChecks(session, {42}, QStringLiteral("CheckID desc"), report);
    EXPECT_EQ(scripted().shown, QStringList{QStringLiteral("preview")});
    EXPECT_EQ(report.pages.count(), 0);
}

namespace {

// One corrupt value per case: the layout row ID, the T200 column, the text written there, the view
// kind the item makes, and the fragment the problem must contain.
struct BadLayoutCase {
    const char* name;
    int item;
    const char* column;
    const char* stored;
    ReportView::Kind kind;   // what the item prints
    const char* named;    // how the message names the item and the value
};

class CheckPrintingBadLayout : public CheckPrintingTest, public ::testing::WithParamInterface<BadLayoutCase> {};

// Names each instantiation after its case name, such as LineThickness.
std::string BadLayoutName(const ::testing::TestParamInfo<BadLayoutCase>& info)
{
    return info.param.name;
}

} // namespace

// Builds two checks cleanly to count views, then stores the bad value and rebuilds. The result
// must be one problem for the item, not one per check, and the item missing from both checks.
TEST_P(CheckPrintingBadLayout, TheItemIsLeftOutAndNamedOnceTheRestPrints)
{
    const BadLayoutCase& c = GetParam();
    // Both pictures are supplied so that the picture cases have a view to lose.
    SupplyPicture("dog.gif", QStringLiteral("dog.gif"));
    SupplyPicture("signature.gif", QStringLiteral("signature.gif"));
    const QList<qint64> ids{AddCheck(101), AddCheck(102)};
    EXPECT_TRUE(Build(ids).isEmpty());
    const int views = report.pages[0].count();
    const int ofKind = ViewsOf(report.pages[0], c.kind).size();

    // Every value is bound as a QString, the empty string included.
    Exec(QStringLiteral("update T200 set %1 = ?1 where ID = ?2").arg(QLatin1String(c.column)),
         {QString::fromLatin1(c.stored), c.item});
    const QStringList problems = Build(ids);
    // Only one problem, although both checks use the item.
    ASSERT_EQ(problems.size(), 1) << problems.join(QLatin1Char('\n')).toStdString();
    // The 1e308 and 1e999 cases expect 1e+308 and inf in the message, not the text that was
    // written.
    EXPECT_TRUE(problems[0].contains(QLatin1String(c.named))) << problems[0].toStdString();
    ASSERT_EQ(report.pages.count(), 1);
    // One view fewer for each of the two checks, nothing else missing.
    EXPECT_EQ(report.pages[0].count(), views - 2);
    EXPECT_EQ(ViewsOf(report.pages[0], c.kind).size(), ofKind - 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckPrintingBadLayout,
    ::testing::Values(
        BadLayoutCase{"LineThickness", 2, "LnThick", "thick", ReportView::Kind::Line,
                      "Layout item 2 \"Amount Line\": LnThick \"thick\" is not a whole number"},
        BadLayoutCase{"LineEnd", 16, "XEndPos", "far", ReportView::Kind::Line,
                      "Layout item 16 \"Pay To Line\": XEndPos \"far\" is not a number"},
        BadLayoutCase{"AmountFontSize", 1, "FldFontSize", "big", ReportView::Kind::Memo,
                      "Layout item 1 \"Amount\": FldFontSize \"big\" is not a whole number"},
        BadLayoutCase{"PayeeAcross", 19, "XPos", "1,5", ReportView::Kind::Memo,
                      "Layout item 19 \"Payee Name\": XPos \"1,5\" is not a number"},
        BadLayoutCase{"MemoDown", 12, "YPos", "", ReportView::Kind::Memo,
                      "Layout item 12 \"Memo\": YPos \"\" is not a number"},
        BadLayoutCase{"FixedTextFractionalSize", 17, "FldFontSize", "10.5", ReportView::Kind::Memo,
                      "Layout item 17 \"Pay To The Text\": FldFontSize \"10.5\" is not a whole number"},
        // Numbers beyond what the designer sets: nothing is drawn at a size
        // without bound.
        BadLayoutCase{"LogoEndFarDown", 11, "YEndPos", "1e308", ReportView::Kind::Picture,
                      "Layout item 11 \"Logo\": YEndPos \"1e+308\" is outside the designer's range of 0 to 3.5"},
        BadLayoutCase{"SignatureEndFarLeft", 20, "XEndPos", "-1e308", ReportView::Kind::Picture,
                      "Layout item 20 \"Signature\": XEndPos \"-1e+308\" is outside the designer's range of 0 to 8.5"},
        BadLayoutCase{"LogoStartInfinite", 11, "XPos", "1e999", ReportView::Kind::Picture,
                      "Layout item 11 \"Logo\": XPos \"inf\" is not a number"},
        BadLayoutCase{"LineStartInfinityText", 21, "YPos", "-Infinity", ReportView::Kind::Line,
                      "Layout item 21 \"Signature Line\": YPos \"-Infinity\" is not a number"},
        BadLayoutCase{"HugeFont", 19, "FldFontSize", "100000", ReportView::Kind::Memo,
                      "Layout item 19 \"Payee Name\": FldFontSize \"100000\" is outside the designer's range of 1 to 200"},
        BadLayoutCase{"NegativeFont", 1, "FldFontSize", "-8", ReportView::Kind::Memo,
                      "Layout item 1 \"Amount\": FldFontSize \"-8\" is outside the designer's range of 1 to 200"},
        BadLayoutCase{"HugeLine", 13, "LnThick", "100000", ReportView::Kind::Line,
                      "Layout item 13 \"Memo Line\": LnThick \"100000\" is outside the designer's range of 0 to 100"},
        BadLayoutCase{"TextBelowTheCheck", 12, "YPos", "3.51", ReportView::Kind::Memo,
                      "Layout item 12 \"Memo\": YPos \"3.51\" is outside the designer's range of 0 to 3.5"}),
    BadLayoutName);

// What the designer sets at its edges prints as it is.
TEST_F(CheckPrintingTest, LayoutNumbersAtTheDesignersEdgesPrint)
{
    SupplyPicture("dog.gif", QStringLiteral("dog.gif"));
    const qint64 id = AddCheck(101);
    EXPECT_TRUE(Build({id}).isEmpty());
    const int views = report.pages[0].count();
    // The logo spans the whole face, 0 to 8.5 across and 0 to 3.5 down, the designer's full
    // ranges.
    Exec(QStringLiteral("update T200 set XPos = 0, YPos = 0, XEndPos = 8.5, YEndPos = 3.5 where ID = 11"));
    // The memo, low on the face, is set in its own size whatever that is; the
    // payee and the amount in words would be fitted to their lines.
    Exec(QStringLiteral("update T200 set FldFontSize = 200 where ID = 12"));
    // Font sizes 200 and 1 are the two ends of the 1 to 200 range.
    Exec(QStringLiteral("update T200 set FldFontSize = 1 where ID = 1"));
    // Thicknesses 100 and 0 are the two ends of the 0 to 100 range.
    Exec(QStringLiteral("update T200 set LnThick = 100 where ID = 13"));
    Exec(QStringLiteral("update T200 set LnThick = 0 where ID = 16"));
    const QStringList problems = Build({id});
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(report.pages.count(), 1);
    // Nothing is dropped: the view count matches the build before the edits.
    EXPECT_EQ(report.pages[0].count(), views);
    const auto pictures = ViewsOf(report.pages[0], ReportView::Kind::Picture);
    ASSERT_EQ(pictures.size(), 1);
    // The logo's size equals the conversion of 8.5 by 3.5 inches exactly.
    EXPECT_EQ(pictures[0]->width, reportUnitsX(8.5));
    EXPECT_EQ(pictures[0]->height, reportUnitsY(3.5));
    bool memoAt200 = false;
    for (const ReportText* memo : Memos(report.pages[0]))
        memoAt200 = memoAt200 || (memo->text() == QStringLiteral("Rent") && memo->font.size == 200);
    EXPECT_TRUE(memoAt200);
}

// A bad value is never read when its item prints nothing: item 2's line is skipped on pre-printed
// stock, and item 19 is hidden.
TEST_F(CheckPrintingTest, ABadNumberOfAnItemThatDoesNotPrintIsNotReported)
{
    const qint64 id = AddCheck(101);
    // Pre-printed stock draws no line; a hidden row is never read.
    Exec(QStringLiteral("update T200 set LnThick = 'thick' where ID = 2"));
    Exec(QStringLiteral("update T200 set XPos = 'x', Display = 0 where ID = 19"));
    Exec(QStringLiteral("update T100 set BlankBankStock = '0'"));
    // No problem is reported, and the amount still prints.
    EXPECT_TRUE(Build({id}).isEmpty());
    EXPECT_EQ(Amounts(report.pages[0]).size(), 1);
}

// Amounts that are text, contain a thousands comma or are negative are left empty, and the rest of
// each check prints. Only the good check shows a figure.
TEST_F(CheckPrintingTest, AnAmountThatIsNotANumberOrIsNegativeIsLeftEmptyAndNamed)
{
    const qint64 text = AddCheck(301, QStringLiteral("20130607"), QStringLiteral("abc"), QStringLiteral("Text"));
    const qint64 comma = AddCheck(302, QStringLiteral("20130607"), QStringLiteral("1,000"), QStringLiteral("Comma"));
    const qint64 negative = AddCheck(303, QStringLiteral("20130607"), -5.0, QStringLiteral("Negative"));
    const qint64 good = AddCheck(304, QStringLiteral("20130607"), 12.0, QStringLiteral("Good"));
    int pages = -1;
    scripted().onShowReport = [&](Report& r) { pages = r.pages.count(); };
    previewChecks(session, {text, comma, negative, good}, QStringLiteral("CheckID asc"), report);
    ASSERT_EQ(scripted().messages.size(), 1);
    const QString msg = scripted().messages[0];
    EXPECT_TRUE(msg.contains(QLatin1String("Check 301 to Text: the amount \"abc\" is not a number"))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QLatin1String("Check 302 to Comma: the amount \"1,000\" is not a number")));
    EXPECT_TRUE(msg.contains(QLatin1String("Check 303 to Negative: the amount -5.00 is negative")));
    EXPECT_FALSE(msg.contains(QLatin1String("Check 304")));
    // At three a page, four checks make two pages.
    EXPECT_EQ(pages, 2);
    QStringList amounts;
    for (int p = 0; p < report.pages.count(); ++p)
        for (const ReportText* m : Amounts(report.pages[p]))
            amounts << m->text();
    // Only the good check's figure appears, and that check is the fourth, alone on page two.
    EXPECT_EQ(amounts, QStringList{QStringLiteral("**12.00")});
    // Nothing takes the place of a bad amount: no zero figure, no negative figure and no zero
    // words.
    for (const char* absent : {"**0.00", "**-5.00", " 00/100"})
        EXPECT_TRUE(MemosWithText(report.pages[0], QString::fromLatin1(absent)).isEmpty()) << absent;
    // The rest of each check prints.
    EXPECT_EQ(MemosWithText(report.pages[0], QStringLiteral("Negative")).size(), 1);
    // All three faulty checks on page one keep their dates.
    EXPECT_EQ(MemosWithText(report.pages[0], QStringLiteral("06/07/2013")).size(), 3);
}
