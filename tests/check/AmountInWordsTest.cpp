/*
 * Checks that amountInWords spells each worked amount exactly, runs of spaces included, and throws
 * for input it cannot spell. The parameterised cases share one test body, each comparing the
 * result with a stored string. The range tests show that 99999999.99 is spelled while 100000000.00
 * and any negative amount throw AppError with a fixed message. Text that does not parse throws
 * ConversionError.
 */
#include <gtest/gtest.h>

#include "platform/AppError.h"
#include "check/AmountInWords.h"
#include "support/TestNames.h"

using namespace penvora;

struct WordsCase {
    const char* amount;
    const char* words;
};

class AmountInWordsTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(AmountInWordsTest, SpellsTheAmountWithItsExactSpacing)
{
    // Comparing as std::string makes a failure print both texts, where a missing or extra space
    // shows.
    EXPECT_EQ(amountInWords(QString::fromLatin1(GetParam().amount)).toStdString(), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, AmountInWordsTest,
    ::testing::Values(
        WordsCase{"0.00", " 00/100"}, WordsCase{"0.05", "05 /100"}, WordsCase{"0.01", "01 /100"},
        WordsCase{"1.00", "One  and 00/100"}, WordsCase{"21.30", "Twenty-One  and 30 /100"},
        WordsCase{"100.00", "One Hundred  and 00/100"}, WordsCase{"101.00", "One Hundred  One  and 00/100"},
        WordsCase{"115.25", "One Hundred  Fifteen  and 25 /100"},
        WordsCase{"1234.56", "One Thousand Two Hundred  Thirty-Four  and 56 /100"},
        WordsCase{"5000.00", "Five Thousand   and 00/100"},
        WordsCase{"100100.00", "One Hundred Thousand One Hundred  and 00/100"},
        WordsCase{"123456.78", "One Hundred Twenty-Three Thousand Four Hundred  Fifty-Six  and 78 /100"},
        WordsCase{"1000000.00", "One million   and 00/100"},
        WordsCase{"1000123.45", "One million One Hundred  Twenty-Three  and 45 /100"},
        WordsCase{"12345678.90",
                  "Twelve million Three Hundred Forty-Five Thousand Six Hundred  Seventy-Eight  and 90 /100"},
        WordsCase{"99999999.99",
                  "Ninety-Nine million Nine Hundred Ninety-Nine Thousand Nine Hundred  Ninety-Nine  and 99 /100"}),
    [](const auto& testCase) { return test::caseName(testCase.param.amount); });

TEST(AmountInWordsRange, RefusesAmountsOutsideTheRange)
{
    // The first amount is one cent past the largest allowed; both negatives, -0.01 included, are
    // refused with the same message.
    for (const char* amount : {"100000000.00", "-1.00", "-0.01"}) {
        try {
            amountInWords(QString::fromLatin1(amount));
            // Reached only when no exception was thrown; it fails the test and names the amount.
            FAIL() << amount;
        } catch (const AppError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Out of range, must between 0.01 - 99999999.99")) << amount;
        }
    }
}

TEST(AmountInWordsRange, TextThatIsNoNumberIsAConversionError)
{
    // A non-numeric amount throws ConversionError rather than the range error.
    EXPECT_THROW(amountInWords(QStringLiteral("12a.00")), ConversionError);
}
