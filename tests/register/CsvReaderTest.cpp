/*
 * Tests how CSV bytes are split into lines, delimiters and records. CsvText breaks raw bytes into
 * lines, and CsvDelimiter turns a user's delimiter choice into a single byte. SplitString cuts a
 * header line at each delimiter as it stands. SplitStringCSV reads one record from a given line,
 * letting a quoted field run over several lines. It reports the fields, the number of lines taken
 * and whether the file ended inside quotes.
 */
#include <gtest/gtest.h>

#include "register/CsvReader.h"

using namespace penvora;

namespace {

// Builds a list of byte arrays from literals, so expected fields read inline.
QList<QByteArray> L(std::initializer_list<const char*> items)
{
    QList<QByteArray> out;
    for (const char* s : items)
        out << QByteArray(s);
    return out;
}

TEST(CsvText, LinesEndAtLfCrOrCrLfAndAFinalEndingStartsNoLine)
{
    // CR LF counts as one ending, and the final LF starts no fifth line.
    const CsvText t(QByteArray("a\nb\r\nc\rd\n"));
    ASSERT_EQ(t.LineCount(), 4);
    EXPECT_EQ(t.Line(0), "a");
    EXPECT_EQ(t.Line(1), "b");
    EXPECT_EQ(t.Line(2), "c");
    EXPECT_EQ(t.Line(3), "d");
    EXPECT_EQ(CsvText(QByteArray("a\n\n")).LineCount(), 2);   // a blank last line counts
    EXPECT_EQ(CsvText(QByteArray("x")).LineCount(), 1);
    EXPECT_EQ(CsvText(QByteArray()).LineCount(), 0);
}

TEST(CsvDelimiter, TabChoiceIsTheTabCharacterAndLongerTextsMatchNoCharacter)
{
    // A choice longer than one character, or an empty one, gives byte -1, which no byte matches,
    // so the line stays whole.
    EXPECT_EQ(CsvDelimiter::FromChoice("{tab}").byte, '\t');
    EXPECT_EQ(CsvDelimiter::FromChoice("{tab}").text, "\t");
    EXPECT_EQ(CsvDelimiter::FromChoice("|").byte, '|');
    EXPECT_EQ(CsvDelimiter::FromChoice(";;").byte, -1);
    EXPECT_EQ(CsvDelimiter::FromChoice("").byte, -1);
}

TEST(SplitString, SplitsTheHeaderAtEveryDelimiterKeepingQuotes)
{
    // Quotes are kept, a trailing delimiter gives an empty last field, a two-character delimiter
    // splits here, and an empty one does not split.
    EXPECT_EQ(SplitString("a,\"b\",c,", ","), L({"a", "\"b\"", "c", ""}));
    EXPECT_EQ(SplitString("a\tb", "\t"), L({"a", "b"}));
    EXPECT_EQ(SplitString("a::b", "::"), L({"a", "b"}));
    EXPECT_EQ(SplitString("abc", ""), L({"abc"}));
}

// first is the line where the record starts, lines is how many lines it took, and unclosed is
// whether the text ended inside a quoted field.
struct SplitCase {
    const char* name;
    const char* file;
    const char* delimiter;
    int first;
    QList<QByteArray> fields;
    int lines;
    bool unclosed;
};

// Lets a failing case print as its name rather than as the raw struct.
void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

class SplitRecord : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitRecord, GivesTheFieldsAndTheLinesTaken)
{
    const SplitCase& c = GetParam();
    const CsvText text{QByteArray(c.file)};
    const CsvRecord r = SplitStringCSV(text, c.first, CsvDelimiter::FromChoice(c.delimiter));
    EXPECT_EQ(r.fields, c.fields);
    EXPECT_EQ(r.lines, c.lines);
    EXPECT_EQ(r.unclosed, c.unclosed);
}

// An empty line gives no field at all, unlike ",,", which gives three empty ones. An unclosed
// quote takes the rest of the text, commas and line breaks included, and sets unclosed.
const SplitCase kSplitCases[] = {
    {"Plain", "a,b,c", ",", 0, L({"a", "b", "c"}), 1, false},
    {"QuotedHoldsDelimiter", "a,\"b, c\",d", ",", 0, L({"a", "b, c", "d"}), 1, false},
    {"DoubledQuoteIsOne", "\"say \"\"hi\"\"\",x", ",", 0, L({"say \"hi\"", "x"}), 1, false},
    {"QuoteInsideUnquotedIsOrdinary", "ab\"c,d", ",", 0, L({"ab\"c", "d"}), 1, false},
    {"LoneQuoteField", "\",x", ",", 0, L({",x"}), 1, true},
    {"TrailingDelimiterGivesEmptyField", "a,b,", ",", 0, L({"a", "b", ""}), 1, false},
    {"EmptyFields", ",,", ",", 0, L({"", "", ""}), 1, false},
    {"EmptyLineHasNoField", "\nnext", ",", 0, L({}), 1, false},
    {"QuotedLastFieldEndsOnItsLine", "a,\"b\"\nc,d", ",", 0, L({"a", "b"}), 1, false},
    {"NextRecordAfterQuotedLast", "a,\"b\"\nc,d", ",", 1, L({"c", "d"}), 1, false},
    {"LineBreaksKeptOverThreeLines", "x,\"one\ntwo\r\nthree\",y\nz", ",", 0, L({"x", "one\ntwo\r\nthree", "y"}), 3,
     false},
    {"TextAfterClosingQuoteKept", "\"ab\"cd,e", ",", 0, L({"abcd", "e"}), 1, false},
    {"UnclosedAtEndOfFile", "a,\"open\nmore", ",", 0, L({"a", "open\nmore"}), 2, true},
    {"Pipe", "a|\"b|c\"|d", "|", 0, L({"a", "b|c", "d"}), 1, false},
    {"Tab", "a\t\"b\tc\"\td", "{tab}", 0, L({"a", "b\tc", "d"}), 1, false},
    {"LongDelimiterMakesOneField", "a,b", "ab", 0, L({"a,b"}), 1, false},
    {"CommaIsOrdinaryWithPipe", "a,b|c", "|", 0, L({"a,b", "c"}), 1, false},
    {"BytesKeptAsTheyAre", "caf\xc3\xa9,\xff\xfe", ",", 0, L({"caf\xc3\xa9", "\xff\xfe"}), 1, false},
};

// Names each instance after its case so failures point to the case.
INSTANTIATE_TEST_SUITE_P(Csv, SplitRecord, ::testing::ValuesIn(kSplitCases),
                         [](const ::testing::TestParamInfo<SplitCase>& i) { return std::string(i.param.name); });

} // namespace
