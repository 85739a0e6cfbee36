// Every stored value of a new account's default rows, as SQLite's quote()
// gives it: the text, the type and the number at once ('text', 12, 4.9, NULL).

#include <gtest/gtest.h>

#include <QStringList>

#include "support/AccountFixture.h"

using penvora::test::AccountFixture;

namespace {

// One account for the whole table: the rows are only read.
AccountFixture& account()
{
    // A function-level static is built on first use and lives until the program exits, so every
    // case reads the same file.
    static AccountFixture a;
    return a;
}

struct StoredCase {
    // The name doubles as the gtest case name, so it must stay a valid identifier: letters, digits
    // and underscores only.
    const char* name;    // column, or "<append order>_<item name>"
    const char* stored;  // quote() of the value, or of each column joined by "|"
};

// Turns each case's name into its test name, so a failure names the column or layout row.
std::string caseName(const ::testing::TestParamInfo<StoredCase>& info)
{
    return info.param.name;
}

} // namespace

// One instantiation per settings column, each comparing the column's quote() text.
class DefaultSettingsRow : public ::testing::TestWithParam<StoredCase> {};

TEST_P(DefaultSettingsRow, StoresTheValueWithItsType)
{
    const QString column = QString::fromLatin1(GetParam().name);
    // Asserts there is exactly one settings row, so the scalar read below cannot come from another
    // row.
    ASSERT_EQ(account().scalar(QStringLiteral("select count(*) from T100")).toInt(), 1);
    // quote() tells types apart: '1' is text, 1 is an integer, 6.0 is a real, and NULL is a
    // missing value.
    EXPECT_EQ(account().scalar(QStringLiteral("select quote(%1) from T100").arg(column)).toString().toStdString(),
              GetParam().stored);
}

// Entries follow the table's declared column order; a separate test relies on that.
const StoredCase kSettingsRow[] = {
    {"ID", "1"},
    {"BankName", "'My bank'"},
    {"BankInfo1", "'123 Bank Road'"},
    {"BankInfo2", "'Nowhere,KY,40000'"},
    {"BankInfo3", "NULL"},
    {"TransitCode", "'67-76890'"},
    {"BankRouteNo", "'123456789'"},
    {"BankAccountNo", "'C0123456789C'"},
    {"StartCheckNo", "100"},
    {"CurrentCheckNo", "101"},
    {"CheckNoPrefix", "0"},
    {"CheckNoSuffix", "NULL"},
    {"CheckWidth", "6.0"},
    {"CheckHeight", "2.6"},
    {"OffsetLeft", "0.0"},
    {"OffsetRight", "0.0"},
    {"OffsetUp", "0.12"},
    {"OffsetDown", "0.0"},
    {"Logo", "'dog.gif'"},
    {"Signature", "'signature.gif'"},
    {"Company1", "'John Smith'"},
    {"Company2", "'100 Somewhere Rd.'"},
    {"Company3", "'Nowhere, CA 90000'"},
    {"Company4", "'(111) 111-1111'"},
    {"BlankBankStock", "'1'"},
    {"ExField1", "'Top'"},
    {"ChecksPerPage", "3"},
    {"CheckMargin", "0.36"},
    {"ExField2", "NULL"},
    {"ExField3", "NULL"},
    {"prefix", "NULL"},
    {"suffix", "NULL"},
    {"nodisplaymicr", "'Y'"},
};

INSTANTIATE_TEST_SUITE_P(Columns, DefaultSettingsRow, ::testing::ValuesIn(kSettingsRow), caseName);

// Guards the table above: a column added to, removed from or reordered in T100 fails here, not
// silently.
TEST(DefaultSettingsRowColumns, TheTableAboveCoversEveryColumnInTableOrder)
{
    const auto cols = account().rows(QStringLiteral("select name from pragma_table_info('T100') order by cid"));
    // The counts must match exactly, so every column of T100 is covered and no extra entry is
    // listed.
    ASSERT_EQ(cols.size(), int(std::size(kSettingsRow)));
    for (int i = 0; i < cols.size(); ++i)
        EXPECT_EQ(cols[i][0].toString().toStdString(), kSettingsRow[i].name);
}

// One instantiation per default layout row, checked in the order the rows were appended.
class DefaultLayoutRows : public ::testing::TestWithParam<StoredCase> {};

// Columns: ID, FldName, FldText, FldFontName, FldFontSize, FldFontType,
// FldType, LnThick, XPos, YPos, XEndPos, YEndPos, Display, NotForPreprint.
const StoredCase kLayoutRows[] = {
    {"1_Amount", "1|'Amount'|NULL|'Times New Roman'|10|0|'Regular'|0|4.9|0.98|0.0|0.0|1|0"},
    {"2_AmountLine", "2|'Amount Line'|NULL|NULL|0|NULL|'Line'|1|0.24|1.3|4.67|1.3|1|1"},
    {"3_BankInformation", "3|'Bank Information'|NULL|'Times New Roman'|10|0|'Regular'|0|0.24|1.4|0.0|0.0|1|1"},
    {"4_BankTransitCode", "4|'Bank Transit Code'|NULL|'Times New Roman'|6|0|'Regular'|0|5.13|0.42|0.0|0.0|1|1"},
    {"5_CheckNumber", "5|'Check Number'|NULL|'Times New Roman'|10|0|'Regular'|0|5.25|0.18|0.0|0.0|1|1"},
    {"6_CheckNumberText", "6|'Check Number Text'|'No.'|'Times New Roman'|10|0|'Text'|0|5.0|0.18|0.0|0.0|1|1"},
    {"7_PersonName", "7|'Person Name'|NULL|'Times New Roman'|10|0|'Regular'|0|0.24|0.18|0.0|0.0|1|1"},
    {"8_HomeAddr", "38|'Home Addr'|NULL|'Times New Roman'|10|0|'Regular'|NULL|0.24|0.34|0.0|0.0|1|1"},
    {"9_Date", "8|'Date'|NULL|'Times New Roman'|10|0|'Regular'|0|4.9|0.59|0.0|0.0|1|0"},
    {"10_DateText", "9|'Date Text'|'Date'|'Times New Roman'|10|0|'Text'|0|4.62|0.59|0.0|0.0|1|1"},
    {"11_Dollar", "10|'Dollar'|'$'|'Times New Roman'|10|0|'Text'|0|4.73|0.98|0.0|0.0|1|1"},
    {"12_Memo", "12|'Memo'|NULL|'Times New Roman'|10|0|'Regular'|0|0.62|1.98|0.0|0.0|1|0"},
    {"13_MemoLine", "13|'Memo Line'|NULL|NULL|0|NULL|'Line'|1|0.57|2.13|2.3|2.13|1|1"},
    {"14_MemoText", "14|'Memo Text'|'For:'|'Times New Roman'|10|0|'Text'|0|0.33|1.99|0.0|0.0|1|1"},
    {"15_OrderOf", "15|'Order Of'|'Order Of'|'Times New Roman'|10|0|'Text'|0|0.24|1.0|0.0|0.0|1|1"},
    {"16_PayToLine", "16|'Pay To Line'|NULL|NULL|0|NULL|'Line'|1|0.79|1.1|4.67|1.1|1|1"},
    {"17_PayToTheText", "17|'Pay To The Text'|'Pay To The'|'Times New Roman'|10|0|'Text'|0|0.24|0.85|0.0|0.0|1|1"},
    {"18_PayeeName", "19|'Payee Name'|NULL|'Times New Roman'|10|0|'Regular'|0|0.9|0.95|0.0|0.0|1|0"},
    {"19_Signature", "20|'Signature'|NULL|NULL|0|NULL|'Graph'|0|3.82|1.6|5.36|2.13|1|0"},
    {"20_SignatureLine", "21|'Signature Line'|NULL|NULL|0|NULL|'Line'|1|3.81|2.13|5.57|2.13|1|1"},
    {"21_TextAmount", "22|'Text Amount'|NULL|'Times New Roman'|10|0|'Regular'|0|0.24|1.17|0.0|0.0|1|0"},
    {"22_TextDollars", "29|'Text Dollars'|'Dollars'|'Times New Roman'|10|0|'Text'|NULL|4.75|1.16|0.0|0.0|1|1"},
    {"23_Logo", "11|'Logo'|NULL|NULL|0|NULL|'Graph'|0|2.0|0.15|2.6|0.75|1|1"},
    {"24_CustomText0", "23|'Custom Text 0'|'CHANGE TO YOUR TEXT'|'Times New Roman'|10|0|'Text'|0|0.4|2.5|0.0|0.0|0|1"},
    {"25_CustomText1", "24|'Custom Text 1'|'CHANGE TO YOUR TEXT'|'Times New Roman'|10|0|'Text'|0|2.0|2.5|0.0|0.0|0|1"},
    {"26_CustomText2", "25|'Custom Text 2'|'CHANGE TO YOUR TEXT'|'Times New Roman'|10|0|'Text'|0|3.6|2.5|0.0|0.0|0|1"},
    {"27_CustomLine0", "26|'Custom Line 0'|NULL|NULL|0|NULL|'Line'|2|0.4|2.6|1.8|2.6|0|1"},
    {"28_CustomLine1", "27|'Custom Line 1'|NULL|NULL|0|NULL|'Line'|2|2.0|2.6|3.4|2.6|0|1"},
    {"29_CustomLine2", "28|'Custom Line 2'|NULL|NULL|0|NULL|'Line'|2|3.6|2.6|6.0|2.6|0|1"},
    {"30_Micr", "37|'Micr'|NULL|'MICRCHECK'|11|0|'Regular'|NULL|0.46|2.3|0.0|0.0|1|1"},
};

// Append order and ID differ: the eighth row appended has ID 38, and the ninth has ID 8.
TEST_P(DefaultLayoutRows, StoresEveryColumnWithItsTypeInAppendOrder)
{
    // The number before the first underscore is the 1-based append position; "18_PayeeName" gives
    // 18.
    const int order = QString::fromLatin1(GetParam().name).section(QLatin1Char('_'), 0, 0).toInt();
    // All fourteen columns are joined with "|" so a single comparison checks every value and type
    // of a row.
    const auto rows = account().rows(QStringLiteral(
        "select quote(ID)||'|'||quote(FldName)||'|'||quote(FldText)||'|'||quote(FldFontName)||'|'||"
        "quote(FldFontSize)||'|'||quote(FldFontType)||'|'||quote(FldType)||'|'||quote(LnThick)||'|'||"
        "quote(XPos)||'|'||quote(YPos)||'|'||quote(XEndPos)||'|'||quote(YEndPos)||'|'||quote(Display)||'|'||"
        "quote(NotForPreprint) from T200 order by rowid"));
    // The row count must equal the table's length, so a missing or extra default row fails every
    // case.
    ASSERT_EQ(rows.size(), int(std::size(kLayoutRows)));
    // The row is indexed at order − 1 because the positions in the names start at 1.
    EXPECT_EQ(rows[order - 1][0].toString().toStdString(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(rows, DefaultLayoutRows, ::testing::ValuesIn(kLayoutRows), caseName);
