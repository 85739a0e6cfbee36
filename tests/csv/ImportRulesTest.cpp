/*
 * Checks two field rules used on import: parseImportDate reads month/day/year text against a given
 * current year, and parseImportCheckNo reads a check number; each gives an empty result when it
 * refuses. Date cases are table rows in which an invalid QDate means the text must be refused.
 */
#include <gtest/gtest.h>

#include "csv/ImportRules.h"

using namespace penvora;

namespace {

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
    // A valid expected date demands a value equal to it, and an invalid one demands no value at
    // all.
    if (GetParam().date.isValid()) {
        ASSERT_TRUE(d.has_value()) << GetParam().text;
        EXPECT_EQ(*d, GetParam().date);
    } else {
        EXPECT_FALSE(d.has_value()) << GetParam().text;
    }
}

// With 2026 the window runs fifty years back and forty-nine ahead, so 76 is the earliest two-digit
// year kept in the last century. Only slash-separated digits are read: blanks around are trimmed,
// but a sign, dashes, a bare eight-digit run, a fourth part, a three-digit year and year 0000 are
// refused, and the date must exist (no 29 February 2015).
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

// Eighteen nines is the largest accepted value, and 10^18 with nineteen digits is refused. Blanks
// around are trimmed, but a minus sign, a decimal point, a trailing letter or a leading symbol all
// refuse the text.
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
