#include <gtest/gtest.h>

#include "check/CheckFace.h"

using namespace penvora;

namespace {

struct FaceCase {
    const char* name;
    const char* payee;
    const char* checkDate;
    QVariant amount;
    const char* date;
    const char* figures;
    const char* words;
    QStringList problems;
};

class CheckFaceTest : public ::testing::TestWithParam<FaceCase> {};

const MicrValues kMicr{QStringLiteral("123456789"), QStringLiteral("C0123"), QStringLiteral("77"),
                       QStringLiteral("X")};

} // namespace

TEST_P(CheckFaceTest, ShowsWhatReadsAndNamesWhatIsLeftEmpty)
{
    const FaceCase& c = GetParam();
    CheckFaceValues stored;
    stored.checkNo = QStringLiteral("101");
    stored.payee = QString::fromLatin1(c.payee);
    stored.checkDate = QString::fromLatin1(c.checkDate);
    stored.amount = c.amount;
    stored.memo = QStringLiteral("Rent");
    const CheckFace face = checkFace(stored, kMicr);
    EXPECT_EQ(face.date, QString::fromLatin1(c.date));
    EXPECT_EQ(face.amount, QString::fromLatin1(c.figures));
    EXPECT_EQ(face.amountWords, QString::fromLatin1(c.words));
    EXPECT_EQ(face.problems(), c.problems);
    // The rest of the face shows whatever the stored values are.
    EXPECT_EQ(face.payee, stored.payee);
    EXPECT_EQ(face.memo, QStringLiteral("Rent"));
    EXPECT_EQ(face.checkNo, QStringLiteral("101"));
    EXPECT_EQ(face.micr, QStringLiteral("A123456789A C0123 77101X"));
}

INSTANTIATE_TEST_SUITE_P(
    StoredValues, CheckFaceTest,
    ::testing::Values(
        FaceCase{"Sound", "Jane", "20130607", 1234.5, "06/07/2013", "**1234.50",
                 "One Thousand Two Hundred  Thirty-Four  and 50 /100", {}},
        FaceCase{"DashedDateAndTextAmount", "Jane", "2013-06-07", QStringLiteral(" 12.5 "), "06/07/2013", "**12.50",
                 "Twelve  and 50 /100", {}},
        FaceCase{"DateThatIsNoDate", "Jane", "2013-13-45", 10.0, "", "**10.00", "Ten  and 00/100",
                 {QStringLiteral("Check 101 to Jane: the date \"2013-13-45\" is not a date, so the date is left "
                                 "empty.")}},
        FaceCase{"NoDate", "Jane", "", 10.0, "", "**10.00", "Ten  and 00/100",
                 {QStringLiteral("Check 101 to Jane has no date, so the date is left empty.")}},
        FaceCase{"AmountThatIsNoNumber", "Jane", "20130607", QStringLiteral("1,000"), "06/07/2013", "", "",
                 {QStringLiteral("Check 101 to Jane: the amount \"1,000\" is not a number, so the amount is left "
                                 "empty.")}},
        FaceCase{"NegativeAmountNoPayee", "", "20130607", -5.0, "06/07/2013", "", "",
                 {QStringLiteral("Check 101: the amount -5.00 is negative, so the amount is left empty.")}},
        FaceCase{"AmountTooLargeForWords", "Jane", "20130607", 100000000.0, "06/07/2013", "**100000000.00", "",
                 {QStringLiteral("Check 101 to Jane: the amount 100000000.00 cannot be written in words (Out of "
                                 "range, must between 0.01 - 99999999.99), so the amount in words is left empty.")}},
        FaceCase{"BadDateAndBadAmount", "Jane", "abc", QStringLiteral("abc"), "", "", "",
                 {QStringLiteral("Check 101 to Jane: the date \"abc\" is not a date, so the date is left empty."),
                  QStringLiteral("Check 101 to Jane: the amount \"abc\" is not a number, so the amount is left "
                                 "empty.")}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });
