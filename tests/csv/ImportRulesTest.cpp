#include <gtest/gtest.h>

#include "csv/ImportRules.h"

using namespace penvora;

namespace {

struct AmountCase {
    const char* name;
    const char* text;
    bool valid;
};

void PrintTo(const AmountCase& c, std::ostream* os)
{
    *os << c.name;
}

class ImportAmount : public ::testing::TestWithParam<AmountCase> {};

TEST_P(ImportAmount, AcceptsOnlyPlainDecimalsACheckCanCarry)
{
    EXPECT_EQ(isValidImportAmount(QByteArray(GetParam().text)), GetParam().valid) << GetParam().text;
}

const AmountCase kAmountCases[] = {
    {"Whole", "100", true},
    {"WholeThousand", "1000", true},
    {"TwoDecimals", "10.50", true},
    {"ZeroInWholePart", "100.50", true},
    {"ThousandWithZeroCents", "1000.00", true},
    {"HundredWithZeroCents", "100.00", true},
    {"Cents", "20.05", true},
    {"UnderOneDollar", "0.5", true},
    {"LeadingZeros", "00.5", true},
    {"Zero", "0", true},
    {"Largest", "99999999.99", true},
    // A third decimal is refused as the entry window's save refuses it, zero
    // or not.
    {"ThreeDecimals", "10.555", false},
    {"ThirdDecimalZero", "1.500", false},
    {"LargestWithTrailingZeros", "99999999.9900", false},
    {"LeadingZerosBeforeTheLargest", "00099999999.99", true},
    {"AboveLargest", "99999999.991", false},
    {"NineDigits", "100000000", false},
    {"NineDigitsWithLeadingZero", "0100000000", false},
    {"Empty", "", false},
    {"Minus", "-5", false},
    {"Plus", "+5", false},
    {"Dollar", "$12.50", false},
    {"ThousandsComma", "1,234.50", false},
    {"BlankBefore", " 12.50", false},
    {"BlankAfter", "12.50 ", false},
    {"TwoPoints", "1.2.3", false},
    {"LeadingPoint", ".5", false},
    {"TrailingPoint", "5.", false},
    {"LonePoint", ".", false},
    {"Letters", "12a", false},
    {"Exponent", "1e5", false},
    {"Nan", "nan", false},
};

INSTANTIATE_TEST_SUITE_P(Import, ImportAmount, ::testing::ValuesIn(kAmountCases),
                         [](const ::testing::TestParamInfo<AmountCase>& i) { return std::string(i.param.name); });

struct DateCase {
    const char* name;
    const char* text;
    QDate date;   // invalid: refused
};

void PrintTo(const DateCase& c, std::ostream* os)
{
    *os << c.name;
}

class ImportDateRule : public ::testing::TestWithParam<DateCase> {};

TEST_P(ImportDateRule, ReadsMonthDayYear)
{
    // Read in 2026: two-digit years fall in 1976 to 2075.
    const auto d = parseImportDate(QByteArray(GetParam().text), 2026);
    if (GetParam().date.isValid()) {
        ASSERT_TRUE(d.has_value()) << GetParam().text;
        EXPECT_EQ(*d, GetParam().date);
    } else {
        EXPECT_FALSE(d.has_value()) << GetParam().text;
    }
}

const DateCase kDateCases[] = {
    {"Full", "06/19/2014", QDate(2014, 6, 19)},
    {"OneDigitMonthAndDay", "6/9/2014", QDate(2014, 6, 9)},
    {"TwoDigitYear", "06/19/14", QDate(2014, 6, 19)},
    {"TwoDigitYearOfTheLastCentury", "12/31/99", QDate(1999, 12, 31)},
    {"TwoDigitYearFiftyBack", "01/01/76", QDate(1976, 1, 1)},
    {"TwoDigitYearFiftyOneBack", "01/01/75", QDate(2075, 1, 1)},
    {"BlanksAround", " 06/19/2014 ", QDate(2014, 6, 19)},
    {"LeapDay", "02/29/2016", QDate(2016, 2, 29)},
    {"NoLeapDay", "02/29/2015", QDate()},
    {"MonthThirteen", "13/01/2014", QDate()},
    {"DayZero", "01/00/2014", QDate()},
    {"ThreeDigitYear", "01/01/201", QDate()},
    {"YearZero", "01/01/0000", QDate()},
    {"Dashes", "2014-06-19", QDate()},
    {"Stored", "20140619", QDate()},
    {"Empty", "", QDate()},
    {"Letters", "ab/cd/efgh", QDate()},
    {"SignedMonth", "+6/19/2014", QDate()},
    {"ExtraPart", "06/19/2014/1", QDate()},
};

INSTANTIATE_TEST_SUITE_P(Import, ImportDateRule, ::testing::ValuesIn(kDateCases),
                         [](const ::testing::TestParamInfo<DateCase>& i) { return std::string(i.param.name); });

TEST(ImportCheckNoRule, WholeNumbersOfUpToEighteenDigits)
{
    EXPECT_EQ(parseImportCheckNo("5001"), 5001);
    EXPECT_EQ(parseImportCheckNo(" 42 "), 42);
    EXPECT_EQ(parseImportCheckNo("999999999999999999"), 999999999999999999LL);
    EXPECT_FALSE(parseImportCheckNo("1000000000000000000"));
    EXPECT_FALSE(parseImportCheckNo(""));
    EXPECT_FALSE(parseImportCheckNo("-1"));
    EXPECT_FALSE(parseImportCheckNo("12.0"));
    EXPECT_FALSE(parseImportCheckNo("50x"));
    EXPECT_FALSE(parseImportCheckNo("$1F"));
}

} // namespace
