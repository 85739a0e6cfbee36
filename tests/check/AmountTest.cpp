#include <gtest/gtest.h>

#include <cmath>

#include "check/Amount.h"
#include "support/TestNames.h"

using namespace penvora;

namespace {

TEST(DecimalValue, ReadsPlainDecimalsOfAnyLengthExactly)
{
    EXPECT_EQ(decimalValue(QStringView(u"12")), 12.0);
    EXPECT_EQ(decimalValue(QStringView(u"12.5")), 12.5);
    EXPECT_EQ(decimalValue(QStringView(u".5")), 0.5);
    EXPECT_EQ(decimalValue(QStringView(u"5.")), 5.0);
    EXPECT_EQ(decimalValue(QStringView(u"99999999.99")), 99999999.99);
    // Longer than a double's own digits: still read, not refused.
    const QString longZeros = QStringLiteral("1.5") + QString(400, QLatin1Char('0'));
    EXPECT_EQ(decimalValue(QStringView(longZeros)), 1.5);
    const QString tiny = QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("6");
    EXPECT_EQ(decimalValue(QStringView(tiny)), 0.0);
    const QString huge = QString(400, QLatin1Char('9'));
    EXPECT_TRUE(std::isinf(*decimalValue(QStringView(huge))));
    for (const char* bad : {"", ".", "-5", "+5", "1e5", " 5", "5 ", "1,5", "1.2.3", "nan", "inf"})
        EXPECT_FALSE(decimalValue(QByteArrayView(bad)).has_value()) << bad;
    EXPECT_FALSE(decimalValue(QStringView(u"\u0661\u0662")).has_value()) << "only ASCII digits";
}

// The amount field once held a long decimal that the number conversion gave
// up on: read as 0, it let the typing limit through and broke leaving the
// field.
TEST(AmountField, ALongDecimalKeepsTheTypingLimitAndLeavesTheFieldCleanly)
{
    const QString longTail = QStringLiteral(".") + QString(300, QLatin1Char('0')) + QStringLiteral("1");
    EXPECT_EQ(amountExitText(longTail), QStringLiteral("0.00"));
    const QString nearLimit = QStringLiteral("9999999") + longTail;
    EXPECT_TRUE(amountKeyFilter(nearLimit, 0, 0, QLatin1Char('1')).accept == false);
    EXPECT_EQ(amountValue(QStringLiteral("12") + longTail), 12.0);
}

struct AmountKeyCase {
    const char* name;
    const char* text;
    int selStart;
    int selLength;
    char16_t key;
    bool accept;
    const char* after;
    int cursor;
};

class AmountKeyFilterTest : public ::testing::TestWithParam<AmountKeyCase> {};

TEST_P(AmountKeyFilterTest, JudgesTheKeyAgainstTheTextAfterIt)
{
    const AmountKeyCase& c = GetParam();
    const AmountKey r = amountKeyFilter(QString::fromLatin1(c.text), c.selStart, c.selLength, QChar(c.key));
    EXPECT_EQ(r.accept, c.accept);
    EXPECT_EQ(r.text, QString::fromLatin1(c.after));
    if (c.accept) {
        EXPECT_EQ(r.cursor, c.cursor);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AmountKeyFilterTest,
    ::testing::Values(
        AmountKeyCase{"DigitAppended", "12", 2, 0, u'5', true, "125", 3},
        AmountKeyCase{"DigitInserted", "12", 1, 0, u'5', true, "152", 2},
        AmountKeyCase{"LetterRefused", "12", 2, 0, u'a', false, "12", 0},
        AmountKeyCase{"MinusRefused", "12", 0, 0, u'-', false, "12", 0},
        AmountKeyCase{"CommaRefused", "12", 2, 0, u',', false, "12", 0},
        AmountKeyCase{"BlankRefused", "12", 2, 0, u' ', false, "12", 0},
        AmountKeyCase{"PlusRefused", "12", 0, 0, u'+', false, "12", 0},
        AmountKeyCase{"ExponentRefused", "12", 2, 0, u'e', false, "12", 0},
        AmountKeyCase{"FirstPoint", "12", 2, 0, u'.', true, "12.", 3},
        AmountKeyCase{"SecondPointRefused", "1.2", 3, 0, u'.', false, "1.2", 0},
        AmountKeyCase{"PointReplacingThePoint", "1.2", 1, 1, u'.', true, "1.2", 2},
        // With "0.00" selected the point replaces the text that held one.
        AmountKeyCase{"PointOverSelectedZero", "0.00", 0, 4, u'.', true, ".", 1},
        AmountKeyCase{"DigitAfterLonePoint", ".", 1, 0, u'2', true, ".2", 2},
        AmountKeyCase{"DigitOverSelectedZero", "0.00", 0, 4, u'5', true, "5", 1},
        AmountKeyCase{"BackspaceBeforeCursor", "12", 2, 0, 8, true, "1", 1},
        AmountKeyCase{"BackspaceAtStart", "12", 0, 0, 8, true, "12", 0},
        AmountKeyCase{"BackspaceSelection", "1234", 1, 2, 8, true, "14", 1},
        AmountKeyCase{"DeleteAfterCursor", "12.5", 3, 0, 127, true, "12.", 3},
        AmountKeyCase{"DeleteAtEnd", "12", 2, 0, 127, true, "12", 2},
        AmountKeyCase{"EnterChangesNothing", "12", 2, 0, 13, true, "12", 2},
        AmountKeyCase{"SevenDigits", "123456", 6, 0, u'7', true, "1234567", 7},
        // A key past the limit is refused; the field keeps its text.
        AmountKeyCase{"EighthDigitRefused", "1234567", 7, 0, u'8', false, "1234567", 0},
        AmountKeyCase{"AtTheLimit", "9999999.9", 9, 0, u'9', true, "9999999.99", 10},
        AmountKeyCase{"ThirdDecimalPastLimit", "9999999.99", 10, 0, u'1', false, "9999999.99", 0},
        AmountKeyCase{"BackspaceJoiningDigits", "1234567.5", 8, 0, 8, false, "1234567.5", 0},
        AmountKeyCase{"DeleteJoiningDigits", "1234567.5", 7, 0, 127, false, "1234567.5", 0},
        AmountKeyCase{"ReplacingPointJoinsDigits", "1234567.5", 7, 1, u'0', false, "1234567.5", 0},
        // A stored or pasted amount above the limit may only shrink.
        AmountKeyCase{"LargeStoredShrinks", "50000000.00", 0, 1, u'4', true, "40000000.00", 1},
        AmountKeyCase{"LargeStoredBackspace", "50000000.00", 11, 0, 8, true, "50000000.0", 10},
        AmountKeyCase{"LargeStoredGrowsRefused", "50000000.00", 8, 0, u'1', false, "50000000.00", 0},
        AmountKeyCase{"SelectionOutOfRangeClamped", "12", -3, 99, u'5', true, "5", 1}),
    [](const auto& testCase) { return test::caseName(testCase.param.name); });

struct SaveCase {
    const char* name;
    const char* text;
    const char* saved;   // nullptr: refused
};

class AmountForSaveTest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(AmountForSaveTest, AcceptsOnlyPlainDecimalsWithAtMostTwoDecimals)
{
    const std::optional<QString> r = amountForSave(QString::fromLatin1(GetParam().text));
    if (GetParam().saved) {
        EXPECT_EQ(r, std::optional<QString>(QString::fromLatin1(GetParam().saved)));
    } else {
        EXPECT_FALSE(r.has_value()) << r->toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AmountForSaveTest,
    ::testing::Values(SaveCase{"Empty", "", "0.00"}, SaveCase{"LonePoint", ".", "0.00"},
                      SaveCase{"Whole", "12", "12"}, SaveCase{"TrailingPoint", "12.", "12."},
                      SaveCase{"OneDecimal", "12.5", "12.5"}, SaveCase{"TwoDecimals", "12.34", "12.34"},
                      SaveCase{"NoWholePart", ".5", ".5"}, SaveCase{"Highest", "99999999.99", "99999999.99"},
                      SaveCase{"LeadingZeros", "000000012.34", "000000012.34"},
                      SaveCase{"GroupComma", "1,000", nullptr}, SaveCase{"PlusSign", "+5", nullptr},
                      SaveCase{"MinusSign", "-5", nullptr}, SaveCase{"LeadingBlank", " 5", nullptr},
                      SaveCase{"TrailingBlank", "5 ", nullptr}, SaveCase{"Exponent", "1e2", nullptr},
                      SaveCase{"FourDecimals", "12.3456", nullptr}, SaveCase{"ThreeDecimals", "12.345", nullptr},
                      SaveCase{"NineDigits", "100000000", nullptr},
                      SaveCase{"AboveHighest", "99999999.999", nullptr}, SaveCase{"Letters", "12abc", nullptr},
                      SaveCase{"TwoPoints", "1.2.3", nullptr}, SaveCase{"Dollar", "$5", nullptr},
                      SaveCase{"Infinity", "inf", nullptr}),
    [](const auto& testCase) { return test::caseName(testCase.param.name); });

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

TEST(ExportAmount, GeneralFormWithoutTrailingZeros)
{
    EXPECT_EQ(exportAmount(12.50), "12.5");
    EXPECT_EQ(exportAmount(100), "100");
    EXPECT_EQ(exportAmount(1234.56), "1234.56");
    EXPECT_EQ(exportAmount(99999999.99), "99999999.99");
}

} // namespace

// A stored amount of 40 million characters is named by its beginning: a
// message that quoted it whole froze the window.
TEST(StoredAmount, ThatIsAHugeTextIsNamedByItsBeginning)
{
    const QString stored = QStringLiteral("12") + QString(40'000'000, QLatin1Char('x'));
    const StoredAmount amount = readStoredAmount(QVariant(stored));
    EXPECT_FALSE(amount.text);
    EXPECT_EQ(amount.problem, QStringLiteral("the amount \"12") + QString(98, QLatin1Char('x')) + QChar(0x2026)
                                  + QStringLiteral("\" is not a number"));
}
