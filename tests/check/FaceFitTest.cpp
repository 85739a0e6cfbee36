#include <gtest/gtest.h>

#include <QLabel>

#include "check/CheckFace.h"
#include "check/CheckPicture.h"
#include "check/FaceFit.h"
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
        EXPECT_GE(size, kSmallestPointSize) << "no size below the smallest there is is tried";
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FitPointSize,
    ::testing::Values(SizeCase{"FitsAtItsOwnSize", 10, 150, 10, 10, true},
                      SizeCase{"EndsExactlyAtTheRoom", 10, 100, 10, 10, true},
                      SizeCase{"OneSizeSmaller", 10, 95, 10, 9, true},
                      SizeCase{"DownToTheSmallest", 10, 60, 10, 6, true},
                      SizeCase{"BelowSixPointsSmallerStillAndNamed", 10, 59.9, 10, 5, false},
                      SizeCase{"DownToOnePoint", 10, 10, 10, 1, false},
                      SizeCase{"TooLongEvenAtOnePoint", 10, 9.9, 10, 0, false},
                      SizeCase{"ALargeSizeComesDownFar", 24, 150, 10, 15, true},
                      SizeCase{"ASmallOwnSizeThatFitsStays", 4, 40, 10, 4, true},
                      SizeCase{"ASmallOwnSizeGoesSmaller", 4, 25, 10, 2, false},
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

TEST_F(FaceFitterTest, APayeeTooLongAtSixPointsIsSetSmallerStillAndNamed)
{
    const QString payee = QString(100, QLatin1Char('W'));
    const CheckFace face = fitted(payee);
    EXPECT_GE(face.payeeSize, kSmallestPointSize);
    EXPECT_LT(face.payeeSize, kSmallestFittedPointSize);
    EXPECT_EQ(face.payee, payee) << "the whole payee is kept";
    EXPECT_EQ(face.problems(),
              QStringList{QStringLiteral("Check 101 to %1: the payee is too long for its line even at 6 points, so it "
                                         "is set in %2 points to end before layout item 10 \"Dollar\".")
                              .arg(payee, QString::number(face.payeeSize))});
}

TEST_F(FaceFitterTest, WithNothingToItsRightTheTextEndsBeforeTheCheckEdge)
{
    // The amount in words moved right, with "Dollars" and the amount out of
    // its way: only the check's edge is left.
    account.exec(QStringLiteral("update T200 set XPos = 3 where ID = 22"));
    account.exec(QStringLiteral("update T200 set Display = 0 where ID in (1, 10, 29)"));
    const CheckFace face = fitted(QStringLiteral("Jane"), QString(60, QLatin1Char('W')));
    EXPECT_GE(face.wordsSize, kSmallestPointSize);
    EXPECT_LT(face.wordsSize, kSmallestFittedPointSize);
    EXPECT_EQ(face.wordsFitProblem,
              QStringLiteral("Check 101 to Jane: the amount in words is too long for the check even at 6 points, so it "
                             "is set in %1 points to end before the check's right edge.")
                  .arg(face.wordsSize));
}

// A designer layout can leave no room at all: the text is left out and
// named, never printed over the item it would run into.
TEST_F(FaceFitterTest, ATextThatFitsAtNoSizeIsLeftOutAndNamed)
{
    account.exec(QStringLiteral("update T200 set XPos = 0.91 where ID = 10"));
    const CheckFace face = fitted(QStringLiteral("Jane Doe"));
    EXPECT_EQ(face.payeeSize, 0);
    EXPECT_TRUE(face.payee.isEmpty());
    EXPECT_EQ(face.payeeFitProblem,
              QStringLiteral("Check 101 to Jane Doe: the payee is too long for its line even at 1 point, so it is "
                             "left out: it would run into layout item 10 \"Dollar\"."));
}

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
    EXPECT_TRUE(face.problems().isEmpty());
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
