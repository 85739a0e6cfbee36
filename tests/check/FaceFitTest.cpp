#include <gtest/gtest.h>

#include <QLabel>

#include "check/CheckFace.h"
#include "check/FaceFit.h"
#include "checkview/CheckPicture.h"
#include "platform/TextExcerpt.h"
#include "platform/Units.h"
#include "support/AccountFixture.h"

using namespace penvora;
using namespace penvora::test;

namespace {

struct SizeCase {
    const char* name;
    int designSize;
    double room;
    double widthPerPoint;   // the text's width grows with its size
    int pointSize;
    bool fits;
};

class FitPointSize : public ::testing::TestWithParam<SizeCase> {};

} // namespace

TEST_P(FitPointSize, TakesTheLargestSizeThatFits)
{
    const SizeCase& c = GetParam();
    QList<int> asked;
    const FittedSize fitted = fitPointSize(c.designSize, c.room, [&](int size) {
        asked << size;
        return size * c.widthPerPoint;
    });
    EXPECT_EQ(fitted.pointSize, c.pointSize);
    EXPECT_EQ(fitted.fits, c.fits);
    for (int size : asked)
        EXPECT_GE(size, qMin(c.designSize, kSmallestFittedPointSize)) << "no size below 6 points is tried";
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FitPointSize,
    ::testing::Values(SizeCase{"FitsAtItsOwnSize", 10, 150, 10, 10, true},
                      SizeCase{"EndsExactlyAtTheRoom", 10, 100, 10, 10, true},
                      SizeCase{"OneSizeSmaller", 10, 95, 10, 9, true},
                      SizeCase{"DownToTheSmallest", 10, 60, 10, 6, true},
                      SizeCase{"FittingOnlyBelowSixPointsDoesNotFit", 10, 59.9, 10, 0, false},
                      SizeCase{"FittingOnlyAtOnePointDoesNotFit", 10, 10, 10, 0, false},
                      SizeCase{"TooLongEvenAtOnePoint", 10, 9.9, 10, 0, false},
                      SizeCase{"ALargeSizeComesDownFar", 24, 150, 10, 15, true},
                      SizeCase{"ASmallOwnSizeThatFitsStays", 4, 40, 10, 4, true},
                      SizeCase{"ASmallOwnSizeThatDoesNotFitIsNotMadeSmaller", 4, 25, 10, 0, false},
                      SizeCase{"NoRoomAtAll", 10, -3, 10, 0, false},
                      SizeCase{"NoSizeIsLeftAlone", 0, 5, 10, 0, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

namespace {

struct LineCase {
    const char* name;
    ItemExtent item;
    bool runsInto;
};

class NextOnLine : public ::testing::TestWithParam<LineCase> {};

const ItemExtent kText{19, QStringLiteral("Payee Name"), 100, 50, 65};

} // namespace

TEST_P(NextOnLine, IsAnItemToTheRightWhoseExtentDownOverlaps)
{
    const LineCase& c = GetParam();
    // The text itself and an item far to the right on the same line are
    // always there: the case's item must be found before the far one.
    const ItemExtent far{29, QStringLiteral("Far"), 900, 50, 65};
    const std::optional<ItemExtent> next = nextOnLine(kText, {kText, c.item, far});
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->id, c.runsInto ? c.item.id : 29);
}

INSTANTIATE_TEST_SUITE_P(
    Items, NextOnLine,
    ::testing::Values(LineCase{"ToTheRightOnTheSameLine", {10, QStringLiteral("Dollar"), 400, 52, 67}, true},
                      LineCase{"ReachingDownIntoTheLine", {20, QStringLiteral("Signature"), 400, 10, 51}, true},
                      LineCase{"ReachingUpIntoTheLine", {1, QStringLiteral("Amount"), 400, 64, 80}, true},
                      LineCase{"JustAbove", {1, QStringLiteral("Amount"), 400, 30, 50}, false},
                      LineCase{"JustBelow", {22, QStringLiteral("Text Amount"), 400, 65, 80}, false},
                      LineCase{"ToTheLeft", {15, QStringLiteral("Order Of"), 20, 50, 65}, false},
                      LineCase{"StartingWhereTheTextStarts", {12, QStringLiteral("Memo"), 100, 50, 65}, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(NextOnLineFree, AnEmptyLineRunsToTheCheckEdge)
{
    EXPECT_FALSE(nextOnLine(kText, {kText}).has_value());
}

namespace {

// A check on the default layout, fitted as the picture and the printouts fit it.
class FaceFitterTest : public ::testing::Test {
protected:
    CheckFace fitted(const QString& payee, const QString& words = QStringLiteral("One Hundred Fifty  and 00/100"))
    {
        CheckFace face;
        face.checkNo = QStringLiteral("101");
        face.payee = payee;
        face.amountWords = words;
        FaceFitter(readLayoutRows(account.path(), true)).fit(face);
        return face;
    }

    AccountFixture account;
};

} // namespace

TEST_F(FaceFitterTest, AShortPayeeKeepsItsLayoutSizeAndNamesNothing)
{
    const CheckFace face = fitted(QStringLiteral("Jane Doe"));
    EXPECT_EQ(face.payeeSize, 10);
    EXPECT_EQ(face.wordsSize, 10);
    EXPECT_TRUE(face.problems().isEmpty());
}

TEST_F(FaceFitterTest, APayeeTooLongAtSixPointsIsLeftOutAndNamesTheItemToMove)
{
    const QString payee = QString(60, QLatin1Char('W'));
    const CheckFace face = fitted(payee);
    EXPECT_EQ(face.payeeSize, 0);
    EXPECT_TRUE(face.payee.isEmpty()) << "never shown too small to read";
    EXPECT_TRUE(face.heldBack());
    EXPECT_EQ(face.problems(),
              QStringList{QStringLiteral("Check 101 to %1: the payee is too long for its line even at 6 points: it "
                                         "would run into layout item 10 \"Dollar\". The check will not be printed "
                                         "until \"Payee\" is moved in the layout designer.")
                              .arg(payee)});
    EXPECT_EQ(face.wordsSize, 10) << "the amount in words still fits";
}

TEST_F(FaceFitterTest, WithNothingToItsRightTheTextMustEndBeforeTheCheckEdge)
{
    // The amount in words moved right, with "Dollars" and the amount out of
    // its way: only the check's edge is left.
    account.exec(QStringLiteral("update T200 set XPos = 3 where ID = 22"));
    account.exec(QStringLiteral("update T200 set Display = 0 where ID in (1, 10, 29)"));
    const CheckFace face = fitted(QStringLiteral("Jane"), QString(60, QLatin1Char('W')));
    EXPECT_EQ(face.wordsSize, 0);
    EXPECT_TRUE(face.amountWords.isEmpty());
    EXPECT_EQ(face.wordsFitProblem,
              QStringLiteral("Check 101 to Jane: the amount in words is too long for the check even at 6 points: it "
                             "would run past the check's right edge. The check will not be printed until \"Amount in "
                             "words\" is moved in the layout designer."));
    EXPECT_EQ(face.fitProblems(), QStringList{face.wordsFitProblem});
}

// The layout leaves the payee almost no room before the "$": it fits at no
// size. The check is named and held back, never printed signed with an
// empty payee line.
TEST_F(FaceFitterTest, ATextThatFitsAtNoSizeIsLeftOutAndNamed)
{
    account.exec(QStringLiteral("update T200 set XPos = 0.95 where ID = 10"));
    const CheckFace face = fitted(QStringLiteral("Jane Doe"));
    EXPECT_EQ(face.payeeSize, 0);
    EXPECT_TRUE(face.payee.isEmpty());
    EXPECT_TRUE(face.heldBack());
    EXPECT_EQ(face.payeeFitProblem,
              QStringLiteral("Check 101 to Jane Doe: the payee is too long for its line even at 6 points: it would "
                             "run into layout item 10 \"Dollar\". The check will not be printed until \"Payee\" is "
                             "moved in the layout designer."));
}

namespace {

struct AmountCase {
    const char* name;
    double nextItemAt;   // inches: where "Text Dollars" is moved onto the amount's line
    bool setSmaller;     // the amount fits, in a smaller size
    bool fits;
};

class AmountFit : public FaceFitterTest, public ::testing::WithParamInterface<AmountCase> {};

} // namespace

// The amount is fitted as the payee is: an item moved onto its line makes
// it smaller, down to 6 points; with less room the check is held back.
TEST_P(AmountFit, EndsBeforeTheNextItemOrHoldsTheCheckBack)
{
    const AmountCase& c = GetParam();
    account.exec(QStringLiteral("update T200 set XPos = %1, YPos = 0.98 where ID = 29").arg(c.nextItemAt));
    CheckFace face;
    face.checkNo = QStringLiteral("101");
    face.payee = QStringLiteral("Jane Doe");
    face.amount = QStringLiteral("**12345678.90");
    FaceFitter(readLayoutRows(account.path(), true)).fit(face);
    EXPECT_EQ(face.amountSize == 10, !c.setSmaller && c.fits);
    EXPECT_EQ(face.amountSize >= kSmallestFittedPointSize, c.fits);
    EXPECT_EQ(face.heldBack(), !c.fits);
    if (c.fits) {
        ReportFont font{QStringLiteral("Times New Roman"), face.amountSize};
        EXPECT_LE(4.9 * 96 * 0.945 + reportTextWidth(font, face.amount), c.nextItemAt * 96 * 0.945);
        EXPECT_EQ(face.amount, QStringLiteral("**12345678.90"));
    } else {
        EXPECT_TRUE(face.amount.isEmpty());
        EXPECT_EQ(face.amountFitProblem,
                  QStringLiteral("Check 101 to Jane Doe: the amount is too long for its line even at 6 points: it "
                                 "would run into layout item 29 \"Text Dollars\". The check will not be printed "
                                 "until \"Amount\" is moved in the layout designer."));
    }
}

INSTANTIATE_TEST_SUITE_P(Room, AmountFit,
                         ::testing::Values(AmountCase{"PastItsText", 5.9, false, true},
                                           AmountCase{"ALittleShort", 5.7, true, true},
                                           AmountCase{"FarTooShort", 5.1, false, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A payee of megabytes, as a file made elsewhere can hold: it is judged too
// long without being measured, and the message quotes only its start, as it
// does a layout item's name of any length.
TEST_F(FaceFitterTest, AHugePayeeIsHeldBackAndQuotedInPart)
{
    account.exec(QStringLiteral("update T200 set FldName = '$' || hex(zeroblob(5000)) where ID = 10"));
    QString payee = QStringLiteral("Jane Doe ").repeated(250000);
    // A character of two halves where the quote ends.
    payee.insert(kQuotedChars - 1, QChar(0xd83d));
    payee.insert(kQuotedChars, QChar(0xde00));
    const CheckFace face = fitted(payee);
    EXPECT_TRUE(face.heldBack());
    EXPECT_TRUE(face.payee.isEmpty());
    ASSERT_EQ(face.problems().size(), 1);
    const QString& message = face.payeeFitProblem;
    EXPECT_TRUE(message.startsWith(QStringLiteral("Check 101 to ") + payee.left(kQuotedChars - 1) + QChar(0x2026)
                                   + QLatin1Char(':')))
        << "the quoted characters, never half of one";
    EXPECT_TRUE(message.contains(QStringLiteral("layout item 10 \"$") + QString(kQuotedChars - 1, QLatin1Char('0')) + QChar(0x2026)
                                 + QLatin1Char('"')));
    EXPECT_LT(message.size(), 500);
}

namespace {

struct LengthCase {
    const char* name;
    qsizetype length;
    bool fits;
};

class LongestFittingText : public FaceFitterTest, public ::testing::WithParamInterface<LengthCase> {};

} // namespace

// Characters that take no room (zero-width spaces) would fit a line at any
// length if measured: past the longest text a line holds, a text is judged
// without measuring.
TEST_P(LongestFittingText, IsMeasuredUpToItAndJudgedTooLongPastIt)
{
    const LengthCase& c = GetParam();
    const CheckFace face = fitted(QString(c.length, QChar(0x200b)));
    EXPECT_EQ(face.heldBack(), !c.fits);
    EXPECT_EQ(face.payeeSize, c.fits ? 10 : 0);
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongestFittingText,
                         ::testing::Values(LengthCase{"AtTheLongest", kLongestFittingText, true},
                                           LengthCase{"OnePast", kLongestFittingText + 1, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(FaceFitterTest, HiddenItemsAndLinesLeaveTheRoomFree)
{
    const QString payee = QStringLiteral("Springfield County Department of Public Works and Transportation");
    const int before = fitted(payee).payeeSize;
    // "$" and the amount hidden, and a line drawn across the payee's line:
    // a line is a rule a text stands on, not an item it runs into.
    account.exec(QStringLiteral("update T200 set Display = 0 where ID in (1, 10)"));
    account.exec(QStringLiteral("update T200 set XPos = 3, XEndPos = 5, YPos = 1.0, YEndPos = 1.0 where ID = 13"));
    const int after = fitted(payee).payeeSize;
    EXPECT_LT(before, 10);
    EXPECT_EQ(after, 10);
}

TEST_F(FaceFitterTest, AnEmptyTextNeverRunsIntoAnything)
{
    account.exec(QStringLiteral("update T200 set XPos = 7 where ID = 19"));   // past the check's edge
    const CheckFace face = fitted(QString());
    EXPECT_EQ(face.payeeSize, 10);
    // Not too long: only missing, which holds the check back all the same.
    EXPECT_EQ(face.problems(), QStringList{face.payeeFitProblem});
    EXPECT_TRUE(face.payeeFitProblem.contains(QStringLiteral("it has no payee")));
    EXPECT_TRUE(face.heldBack());
}

TEST_F(FaceFitterTest, NoLayoutFitsNothing)
{
    CheckFace face;
    face.payee = QString(100, QLatin1Char('W'));
    FaceFitter().fit(face);
    EXPECT_EQ(face.payeeSize, 0);
    EXPECT_TRUE(face.problems().isEmpty());
}

TEST_F(FaceFitterTest, ThePictureFitsItsShownTextsAgainWhenTheLayoutChanges)
{
    CheckPicture picture;
    picture.applyLayout(readLayoutRows(account.path(), false), kScreenPixelsPerInch);
    CheckFace face;
    face.checkNo = QStringLiteral("101");
    face.payee = QString(40, QLatin1Char('W'));
    const CheckFace shown = picture.applyTexts(face);
    EXPECT_EQ(shown.payeeSize, 6);
    EXPECT_EQ(picture.label(19)->font().pointSize(), 6);

    // The designer moved "Dollar" and the amount out of the payee's way.
    account.exec(QStringLiteral("update T200 set YPos = 1.5 where ID in (1, 10)"));
    picture.applyLayout(readLayoutRows(account.path(), false), kScreenPixelsPerInch);
    EXPECT_GT(picture.label(19)->font().pointSize(), 6);
    EXPECT_EQ(picture.label(19)->text(), face.payee);
}

// A text left out because it fits at no size that reads well comes back
// when the designer gives it room: the picture keeps the check's own texts.
TEST_F(FaceFitterTest, ThePictureShowsALeftOutTextOnceTheLayoutGivesItRoom)
{
    CheckPicture picture;
    picture.applyLayout(readLayoutRows(account.path(), false), kScreenPixelsPerInch);
    CheckFace face;
    face.checkNo = QStringLiteral("101");
    face.payee = QString(60, QLatin1Char('W'));
    face.amount = QStringLiteral("**150.00");
    const CheckFace shown = picture.applyTexts(face);
    EXPECT_TRUE(shown.heldBack());
    EXPECT_TRUE(picture.label(19)->text().isEmpty()) << "the picture does not show what will not print";
    EXPECT_EQ(picture.label(1)->text(), face.amount);

    account.exec(QStringLiteral("update T200 set YPos = 1.5 where ID in (1, 10)"));
    picture.applyLayout(readLayoutRows(account.path(), false), kScreenPixelsPerInch);
    EXPECT_EQ(picture.label(19)->text(), face.payee);
    EXPECT_GE(picture.label(19)->font().pointSize(), kSmallestFittedPointSize);
}
