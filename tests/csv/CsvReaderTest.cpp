/*
 * Checks the CSV reading layer through its free functions and small value types. CsvText cuts
 * bytes into lines, CsvDelimiter turns a user's choice into one byte or none, and headerNames and
 * splitCsvRecord split lines into fields with quote handling. shownColumnName shortens a column
 * name for display, and readCsvFile refuses files it cannot hold. Most checks are table rows whose
 * name becomes the test name. The split cases pass a starting line index, so a record may take
 * several lines and the next record begins after them. The read cases build each file in a
 * TempFolder and match a refusal by text in the AppError message.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

#include "platform/AppError.h"
#include "csv/CsvReader.h"
#include "support/TempFolder.h"

using namespace penvora;

namespace {

// Builds an expected field list from C strings so a whole case fits on one table row; each string
// ends at its first NUL byte.
QList<QByteArray> L(std::initializer_list<const char*> items)
{
    QList<QByteArray> out;
    for (const char* s : items)
        out << QByteArray(s);
    return out;
}

TEST(CsvText, LinesEndAtLfCrOrCrLfAndAFinalEndingStartsNoLine)
{
    // LF ends "a", CRLF ends "b" as a single ending, a lone CR ends "c", and the closing LF ends
    // "d" without opening a fifth line.
    const CsvText t(QByteArray("a\nb\r\nc\rd\n"));
    ASSERT_EQ(t.lineCount(), 4);
    EXPECT_EQ(t.line(0), "a");
    EXPECT_EQ(t.line(1), "b");
    EXPECT_EQ(t.line(2), "c");
    EXPECT_EQ(t.line(3), "d");
    EXPECT_EQ(CsvText(QByteArray("a\n\n")).lineCount(), 2);   // a blank last line counts
    // Text with no line ending still makes one line, while empty text makes none.
    EXPECT_EQ(CsvText(QByteArray("x")).lineCount(), 1);
    EXPECT_EQ(CsvText(QByteArray()).lineCount(), 0);
}

TEST(CsvDelimiter, TabChoiceIsTheTabCharacterAndLongerTextsMatchNoCharacter)
{
    EXPECT_EQ(CsvDelimiter::fromChoice("{tab}").byte, '\t');
    EXPECT_EQ(CsvDelimiter::fromChoice("{tab}").text, "\t");
    EXPECT_EQ(CsvDelimiter::fromChoice("|").byte, '|');
    // Any choice other than one byte, including the empty one, gives byte -1; the split cases show
    // such a delimiter leaves the whole line as one field.
    EXPECT_EQ(CsvDelimiter::fromChoice(";;").byte, -1);
    EXPECT_EQ(CsvDelimiter::fromChoice("").byte, -1);
}

// file holds raw bytes, delimiter is the choice text handed to fromChoice, maxBytes bounds how
// much of the file headerNames reads, and names is the expected result.
struct HeaderCase {
    const char* name;
    const char* file;
    const char* delimiter;
    qsizetype maxBytes;
    QList<QByteArray> names;
};

// gtest prints a failing parameter with this; only the case name is written.
void PrintTo(const HeaderCase& c, std::ostream* os)
{
    *os << c.name;
}

class Header : public ::testing::TestWithParam<HeaderCase> {};

// The first line names the columns by the rules every record follows.
TEST_P(Header, NamesTheColumnsAsARecordIsSplit)
{
    const HeaderCase& c = GetParam();
    EXPECT_EQ(headerNames(CsvText(QByteArray(c.file)), CsvDelimiter::fromChoice(c.delimiter), c.maxBytes), c.names);
}

// In ReadOnlyUpToTheBound, 12 bytes cover "Payee,Amount" exactly (5 + 1 + 6), so "Memo" is never
// seen. In OnlyTheFirstLine, the header stops at the first line ending even inside an open quote,
// giving "b", whereas splitCsvRecord carries such a field onto later lines.
const HeaderCase kHeaderCases[] = {
    {"QuotedNameHoldsTheDelimiter", "Date,\"Payee, Name\",Amount\nx", ",", kHeaderBytes,
     L({"Date", "Payee, Name", "Amount"})},
    {"DoubledQuoteIsOne", "\"say \"\"hi\"\"\",b", ",", kHeaderBytes, L({"say \"hi\"", "b"})},
    {"QuoteInsideAnUnquotedNameIsOrdinary", "ab\"c,d", ",", kHeaderBytes, L({"ab\"c", "d"})},
    {"TrailingDelimiterGivesAnEmptyLastName", "a,b,", ",", kHeaderBytes, L({"a", "b", ""})},
    {"Tab", "a\t\"b\tc\"", "{tab}", kHeaderBytes, L({"a", "b\tc"})},
    {"LongDelimiterGivesOneNameAsItGivesOneField", "a::b", "::", kHeaderBytes, L({"a::b"})},
    {"OnlyTheFirstLineEvenWithAnOpenQuote", "a,\"b\nc\",d", ",", kHeaderBytes, L({"a", "b"})},
    {"ReadOnlyUpToTheBound", "Payee,Amount,Memo\n", ",", 12, L({"Payee", "Amount"})},
    {"EmptyFile", "", ",", kHeaderBytes, L({})},
};

// gtest requires parameter names to be unique and made of letters, digits and underscores, which
// every case name here is.
INSTANTIATE_TEST_SUITE_P(Csv, Header, ::testing::ValuesIn(kHeaderCases),
                         [](const ::testing::TestParamInfo<HeaderCase>& i) { return std::string(i.param.name); });

// The limit counts UTF-16 units: "café" is 4 units and fits a limit of 4, and in the last check
// "ab" uses 2 of 3 while the four-byte character needs 2 more, so it is dropped whole before
// "...".
TEST(ShownColumnName, ALongNameIsShortenedAndAShortOneKept)
{
    EXPECT_EQ(shownColumnName("caf\xc3\xa9", 4), QStringLiteral("caf\u00e9"));
    EXPECT_EQ(shownColumnName(QByteArray(5, 'x'), 4), QStringLiteral("xxxx..."));
    EXPECT_EQ(shownColumnName(QByteArray(1 << 20, 'x')), QString(kShownNameChars, QLatin1Char('x')) + "...");
    // A character outside the first plane is never cut in half.
    EXPECT_EQ(shownColumnName("ab\xf0\x9f\x98\x80" "cd", 3), QStringLiteral("ab..."));
}

// first is the line index where the record starts, lines is how many lines it takes, and unclosed
// is set when a quoted field runs to the end of the text.
struct SplitCase {
    const char* name;
    const char* file;
    const char* delimiter;
    int first;
    QList<QByteArray> fields;
    int lines;
    bool unclosed;
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

class SplitRecord : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitRecord, GivesTheFieldsAndTheLinesTaken)
{
    const SplitCase& c = GetParam();
    const CsvText text{QByteArray(c.file)};
    const CsvRecord r = splitCsvRecord(text, c.first, CsvDelimiter::fromChoice(c.delimiter));
    EXPECT_EQ(r.fields, c.fields);
    EXPECT_EQ(r.lines, c.lines);
    EXPECT_EQ(r.unclosed, c.unclosed);
}

// LoneQuoteField: an opening quote that never closes takes the rest, delimiter included, and sets
// unclosed. An empty line gives no field at all, while ",," gives three empty ones. Text after a
// closing quote joins the field ("ab" + "cd"). Line endings inside quotes are kept byte for byte,
// CRLF included.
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

INSTANTIATE_TEST_SUITE_P(Csv, SplitRecord, ::testing::ValuesIn(kSplitCases),
                         [](const ::testing::TestParamInfo<SplitCase>& i) { return std::string(i.param.name); });

// With at most 2 fields wanted, only "a" and "b" come back, yet the quoted third field is still
// walked over its line break, so lines is 2; asking for 0 fields gives none.
TEST(SplitRecord, KeepsOnlyTheFieldsAskedForAndStillCountsTheLinesOfTheRest)
{
    const CsvText text(QByteArray("a,b,\"c\nd\",e\nnext"));
    const CsvRecord r = splitCsvRecord(text, 0, CsvDelimiter::fromChoice(","), 2);
    EXPECT_EQ(r.fields, L({"a", "b"}));
    EXPECT_EQ(r.lines, 2);
    EXPECT_EQ(splitCsvRecord(CsvText(QByteArray(",,,,")), 0, CsvDelimiter::fromChoice(","), 0).fields, L({}));
}

struct ReadCase {
    const char* name;
    // Makes the file in the folder and returns its path.
    QString (*prepare)(const test::TempFolder& folder);
    const char* refusal;   // what the message says, or null when the file reads
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadFile : public ::testing::TestWithParam<ReadCase> {};

// Small limits stand in for the real ones: 100 bytes and 3 lines.
TEST_P(ReadFile, RefusesWhatItCannotHoldNamingTheFileAndReadsTheRestWhole)
{
    test::TempFolder folder;
    const QString path = GetParam().prepare(folder);
    // The defaults are replaced so each edge can be reached with a tiny file.
    CsvFileLimits limits;
    limits.maxBytes = 100;
    limits.maxLines = 3;
    // A case with no refusal must read, and its bytes must equal the file's own bytes as QFile
    // reads them.
    if (!GetParam().refusal) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(readCsvFile(path, limits).bytes(), f.readAll());
        return;
    }
    // A refused file must throw AppError whose message holds both the path and the refusal text.
    try {
        readCsvFile(path, limits);
        FAIL() << "read without a word";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(GetParam().refusal))) << e.message().toStdString();
    }
}

// 101 bytes is one over the limit and is refused with its size, while exactly 100 reads.
// "a\nb\r\nc\rd" is four lines by CsvText's rules, one too many, but "a\nb\r\nc\r\n" is three
// because a final ending starts no line.
const ReadCase kReadCases[] = {
    {"Fifo",
     [](const test::TempFolder& f) {
         const QString p = f.file(QStringLiteral("pipe.csv"));
         ::mkfifo(QFile::encodeName(p).constData(), 0600);
         return p;
     },
     "a pipe"},
    {"LinkToADevice",
     [](const test::TempFolder& f) {
         // The link points at /dev/zero, and the refusal names a device rather than a link, so the
         // check looks through the link to its target.
         const QString p = f.file(QStringLiteral("zero.csv"));
         QFile::link(QStringLiteral("/dev/zero"), p);
         return p;
     },
     "a device"},
    {"Folder",
     [](const test::TempFolder& f) {
         // A folder carrying a .csv name must be refused as a folder, not read.
         QDir(f.path()).mkdir(QStringLiteral("folder.csv"));
         return f.file(QStringLiteral("folder.csv"));
     },
     "a folder"},
    {"Missing", [](const test::TempFolder& f) { return f.file(QStringLiteral("missing.csv")); },
     std::strerror(ENOENT)},
    {"MoreBytesThanTheLimit", [](const test::TempFolder& f) { return f.write(QStringLiteral("big.csv"), QByteArray(101, 'x')); },
     "101 bytes"},
    {"TheLimitOfBytes", [](const test::TempFolder& f) { return f.write(QStringLiteral("ok.csv"), QByteArray(100, 'x')); },
     nullptr},
    {"MoreLinesThanTheLimit",
     [](const test::TempFolder& f) { return f.write(QStringLiteral("lines.csv"), "a\nb\r\nc\rd"); },
     "more than 3 lines"},
    {"TheLimitOfLinesInEveryEnding",
     [](const test::TempFolder& f) { return f.write(QStringLiteral("lines.csv"), "a\nb\r\nc\r\n"); }, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Csv, ReadFile, ::testing::ValuesIn(kReadCases),
                         [](const ::testing::TestParamInfo<ReadCase>& i) { return std::string(i.param.name); });

} // namespace
