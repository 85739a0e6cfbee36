/*
 * Checks the layout designer's logic apart from its widgets. readoutFor turns a dropped item's
 * pixel rectangle into the inch texts the location editors show, pixelsToInches, spinText and
 * inchesToPixels carry a position there and back, and readingOrder sets the Tab order. The account
 * tests read the layout rows of a fixture account's T200 table with readDesignItems, then check
 * saveStatement, recordsToSave, unstorableFields and saveDesignItems. Those tests show that
 * saveDesignItems writes every named row as one step that leaves nothing changed if any row fails,
 * and that it refuses texts holding characters it cannot store.
 */
#include <gtest/gtest.h>

#include "design/LayoutDesign.h"
#include "platform/AppError.h"
#include "platform/Units.h"
#include "widgets/SpinText.h"
#include "support/AccountFixture.h"
#include "support/FileTriggersRun.h"

using namespace penvora;
using namespace penvora::test;

namespace {

// The inch ranges the editors accept across and down; readoutFor clamps each value into them, as
// LabelFarOutside shows with 9.09 becoming 8.50.
const SpinRange kX{0, 8.5};
const SpinRange kY{0, 3.5};

// x and y are the expected start texts; endX and endY are expected only for lines and pictures.
struct ReadoutCase {
    const char* name;
    DragFamily family;
    QRect geometry;
    const char* x;
    const char* y;
    const char* endX;   // nullptr: the end editors are left alone
    const char* endY;
};

std::ostream& operator<<(std::ostream& os, const ReadoutCase& c)
{
    return os << c.name;
}

class DragReadoutTest : public ::testing::TestWithParam<ReadoutCase> {};

// What the location editors show for an item dropped at a place, worked out
// by hand at 110 pixels per inch.
TEST_P(DragReadoutTest, EditorsShowTheDroppedPlaceInInches)
{
    const ReadoutCase& c = GetParam();
    // The scale is 110 pixels per inch. hasEnd must be false exactly when the case gives no end
    // texts, which holds for every label here.
    const DragReadout r = readoutFor(c.family, c.geometry, 110, kX, kY);
    EXPECT_EQ(spinText(r.x), QLatin1String(c.x));
    EXPECT_EQ(spinText(r.y), QLatin1String(c.y));
    EXPECT_EQ(r.hasEnd, c.endX != nullptr);
    if (c.endX) {
        EXPECT_EQ(spinText(r.endX), QLatin1String(c.endX));
        EXPECT_EQ(spinText(r.endY), QLatin1String(c.endY));
    }
}

// A start is left/110 and top/110; a line's end is (left + width)/110 and (top + height)/110, so
// AmountLine's end y is (114 + 2)/110. A picture whose start is clamped measures its end from the
// clamped start: in PictureLeftOfThePanel, 0 + 66/110 gives 0.60 and 10/110 + 66/110 gives 0.69.
INSTANTIATE_TEST_SUITE_P(
    drag, DragReadoutTest,
    ::testing::Values(
        // 97 / 110 = 0.8818...
        ReadoutCase{"LabelAt97", DragFamily::Label, QRect(97, 110, 52, 14), "0.88", "1.00", nullptr, nullptr},
        // 17 / 110, (17 + 459) / 110 = 4.327..., 114 / 110 = 1.036..., 116 / 110 = 1.054...
        ReadoutCase{"AmountLine", DragFamily::Line, QRect(17, 114, 459, 2), "0.15", "1.04", "4.33", "1.05"},
        // 1.1454... + 186 / 110 = 2.836...: the unrounded start plus the size
        ReadoutCase{"Logo", DragFamily::Picture, QRect(126, 7, 186, 61), "1.15", "0.06", "2.84", "0.62"},
        // (500 + 459) / 110 = 8.718... is limited to 8.5
        ReadoutCase{"LinePastTheRightEnd", DragFamily::Line, QRect(500, 114, 459, 2), "4.55", "1.04", "8.50", "1.05"},
        ReadoutCase{"LabelPastTheLeftEdge", DragFamily::Label, QRect(-30, -5, 52, 14), "0.00", "0.00", nullptr,
                    nullptr},
        // 1000 / 110 = 9.09..., 400 / 110 = 3.63...
        ReadoutCase{"LabelFarOutside", DragFamily::Label, QRect(1000, 400, 52, 14), "8.50", "3.50", nullptr, nullptr},
        // 127 / 110 = 1.1545...; the start rounded first (0.91 + 0.2454...) would give 1.16
        ReadoutCase{"PictureEndFromTheUnroundedStart", DragFamily::Picture, QRect(100, 0, 27, 27), "0.91", "0.00",
                    "1.15", "0.25"},
        // a picture whose start is limited ends at the limit plus its size
        ReadoutCase{"PictureLeftOfThePanel", DragFamily::Picture, QRect(-50, 10, 66, 66), "0.00", "0.09", "0.60",
                    "0.69"}),
    [](const ::testing::TestParamInfo<ReadoutCase>& testCase) { return std::string(testCase.param.name); });

// dropped is the pixel place, stored is the two-decimal editor text, and placedBack is the pixel
// place that text converts back to.
struct RoundTripCase {
    const char* name;
    int dropped;
    const char* stored;
    int placedBack;
};

std::ostream& operator<<(std::ostream& os, const RoundTripCase& c)
{
    return os << c.name;
}

class RoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

// Two decimals, then truncation: an item comes back where it was dropped or
// one pixel before it.
TEST_P(RoundTripTest, StoredTextPlacesTheItemBack)
{
    const RoundTripCase& c = GetParam();
    const QString text = spinText(pixelsToInches(c.dropped, 110));
    EXPECT_EQ(text, QLatin1String(c.stored));
    EXPECT_EQ(inchesToPixels(text.toDouble(), 110), c.placedBack);
}

// 97/110 = 0.8818 shows "0.88", and 0.88 × 110 = 96.8 truncates to 96. At154 gives "1.40", but
// 1.40 × 110 comes out just under 154 in floating point and truncates to 153; At33 loses its pixel
// the same way. At500 rounds 4.5454 up to "4.55", and 500.5 truncates back to 500.
INSTANTIATE_TEST_SUITE_P(Pixels, RoundTripTest,
                         ::testing::Values(RoundTripCase{"At97", 97, "0.88", 96}, RoundTripCase{"At33", 33, "0.30", 32},
                                           RoundTripCase{"At110", 110, "1.00", 110},
                                           RoundTripCase{"At539", 539, "4.90", 539},
                                           RoundTripCase{"At154", 154, "1.40", 153},
                                           RoundTripCase{"At500", 500, "4.55", 500}),
                         [](const ::testing::TestParamInfo<RoundTripCase>& testCase) { return std::string(testCase.param.name); });

// The order Tab takes the items in: line by line from the top, each line
// from the left.
struct ReadingCase {
    // items pairs an id with its rectangle, and order is the expected list of ids.
    const char* name;
    QList<PlacedItem> items;
    QList<int> order;
};

std::ostream& operator<<(std::ostream& os, const ReadingCase& c)
{
    return os << c.name;
}

class ReadingOrderTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ReadingOrderTest, FollowsTheEye)
{
    EXPECT_EQ(readingOrder(GetParam().items), GetParam().order);
}

// In BesideAPicture the picture, topmost at 16 and 66 high, opens the first line, so both labels
// at 19 join it and are ordered by left edge; the label at 60 is 44 below, more than half of 66,
// and starts the next line. In LineUnderALabel, half the 1-pixel line's height is 0.5, so a label
// 1 pixel lower already starts a new line. Items at the same place keep their input order.
INSTANTIATE_TEST_SUITE_P(
    Places, ReadingOrderTest,
    ::testing::Values(
        ReadingCase{"TopToBottom", {{1, QRect(300, 80, 50, 14)}, {2, QRect(10, 20, 50, 14)}}, {2, 1}},
        ReadingCase{"OneLineLeftToRight",
                    {{1, QRect(490, 80, 50, 14)}, {2, QRect(477, 82, 8, 14)}, {3, QRect(77, 80, 50, 14)}},
                    {3, 2, 1}},
        // 7 pixels is half a 14-pixel label: still the same line; 8 is the next.
        ReadingCase{"HalfALabelLower",
                    {{1, QRect(300, 100, 50, 14)}, {2, QRect(10, 107, 50, 14)}, {3, QRect(5, 108, 50, 14)}},
                    {2, 1, 3}},
        // A line under a label is a line of its own, however close.
        ReadingCase{"LineUnderALabel", {{1, QRect(200, 93, 300, 1)}, {2, QRect(10, 94, 50, 14)}}, {1, 2}},
        ReadingCase{"LinesOfOneHeight", {{1, QRect(360, 234, 200, 1)}, {2, QRect(57, 234, 200, 1)}}, {2, 1}},
        // A label beside the top of a picture is on its line; one beside its
        // foot is not.
        ReadingCase{"BesideAPicture",
                    {{11, QRect(220, 16, 66, 66)},
                     {7, QRect(26, 19, 70, 14)},
                     {5, QRect(577, 19, 30, 14)},
                     {4, QRect(564, 60, 60, 14)}},
                    {7, 11, 5, 4}},
        // The line is held to its first item's top: items do not chain
        // down the page one small step at a time.
        ReadingCase{"NoChain",
                    {{1, QRect(300, 100, 50, 14)}, {2, QRect(200, 106, 50, 14)}, {3, QRect(100, 112, 50, 14)}},
                    {2, 1, 3}},
        ReadingCase{"SamePlaceKeepsItsOrder", {{8, QRect(10, 10, 50, 14)}, {3, QRect(10, 10, 50, 14)}}, {8, 3}},
        ReadingCase{"Nothing", {}, {}}),
    [](const ::testing::TestParamInfo<ReadingCase>& i) { return std::string(i.param.name); });

// Gives the position of the first record with the id, or -1 when none has it; an id can appear
// twice when an item has two rows.
TEST(LayoutDesign, IndexOfItemFindsTheFirstRecordOfAnItem)
{
    QList<DesignerItem> items(3);
    items[0].id = 5;
    items[1].id = 7;
    items[2].id = 7;
    EXPECT_EQ(indexOfItem(items, 7), 1);
    EXPECT_EQ(indexOfItem(items, 5), 0);
    EXPECT_EQ(indexOfItem(items, 18), -1);
}

// Start texts are written for every family; for a label the end texts stay at "0" even though end
// texts were passed.
TEST(LayoutDesign, ReleaseWritesEndsOnlyForLinesAndPictures)
{
    DesignerItem label;
    label.xEndPos = QStringLiteral("0");
    label.yEndPos = QStringLiteral("0");
    applyRelease(label, DragFamily::Label, QStringLiteral("1.50"), QStringLiteral("0.20"), QStringLiteral("3.00"),
                 QStringLiteral("1.00"));
    EXPECT_EQ(label.xPos, QStringLiteral("1.50"));
    EXPECT_EQ(label.yPos, QStringLiteral("0.20"));
    EXPECT_EQ(label.xEndPos, QStringLiteral("0"));
    EXPECT_EQ(label.yEndPos, QStringLiteral("0"));

    DesignerItem line;
    applyRelease(line, DragFamily::Line, QStringLiteral("1.50"), QStringLiteral("0.20"), QStringLiteral("3.00"),
                 QStringLiteral("0.21"));
    EXPECT_EQ(line.xEndPos, QStringLiteral("3.00"));
    EXPECT_EQ(line.yEndPos, QStringLiteral("0.21"));
}

// reported says whether the column must appear in the result. Which columns count depends on the
// item id: ends and thickness are judged for id 2, neither is judged for ids 1 and 37, and nothing
// is judged for id 18.
struct UnreadableCase {
    const char* name;
    int id;
    const char* column;
    const char* value;
    bool reported;
};

std::ostream& operator<<(std::ostream& os, const UnreadableCase& c)
{
    return os << c.name;
}

class UnreadableTest : public ::testing::TestWithParam<UnreadableCase> {};

// Only the numbers an item is placed by count.
TEST_P(UnreadableTest, NamesTheFieldsTheItemIsPlacedBy)
{
    // Every judged number starts readable, so the single changed column is the only one that can
    // be reported.
    const UnreadableCase& c = GetParam();
    DesignerItem r;
    r.id = c.id;
    r.fldFontSize = QStringLiteral("10");
    r.lnThick = QStringLiteral("1");
    r.xPos = r.yPos = r.xEndPos = r.yEndPos = QStringLiteral("1.5");
    const QString column = QLatin1String(c.column);
    // Any column name not listed falls through to LnThick.
    QString* field = column == QLatin1String("XPos")          ? &r.xPos
                     : column == QLatin1String("YPos")        ? &r.yPos
                     : column == QLatin1String("XEndPos")     ? &r.xEndPos
                     : column == QLatin1String("YEndPos")     ? &r.yEndPos
                     : column == QLatin1String("FldFontSize") ? &r.fldFontSize
                                                              : &r.lnThick;
    *field = QLatin1String(c.value);
    const QStringList bad = unreadableColumns(r, false);
    if (c.reported)
        EXPECT_EQ(bad, QStringList{column});
    else
        EXPECT_TRUE(bad.isEmpty()) << bad.join(QLatin1Char(',')).toStdString();
}

// A font size must be a whole number, so "10.5" is refused; a decimal comma ("4,67") and an empty
// position are refused as well.
INSTANTIATE_TEST_SUITE_P(
    rows, UnreadableTest,
    ::testing::Values(UnreadableCase{"LabelX", 1, "XPos", "abc", true},
                      UnreadableCase{"LabelEmptyY", 1, "YPos", "", true},
                      UnreadableCase{"LabelFontSize", 6, "FldFontSize", "ten", true},
                      UnreadableCase{"LabelFractionalFontSize", 6, "FldFontSize", "10.5", true},
                      UnreadableCase{"LabelEndIsNotUsed", 1, "XEndPos", "x", false},
                      UnreadableCase{"LabelThicknessIsNotUsed", 37, "LnThick", "", false},
                      UnreadableCase{"LineEnd", 2, "XEndPos", "4,67", true},
                      UnreadableCase{"LineThickness", 2, "LnThick", "thick", true},
                      UnreadableCase{"LineFontSizeIsNotUsed", 2, "FldFontSize", "", false},
                      UnreadableCase{"PictureBottom", 11, "YEndPos", "?", true},
                      UnreadableCase{"PayeeAddressHasNoControl", 18, "XPos", "abc", false}),
    [](const ::testing::TestParamInfo<UnreadableCase>& testCase) { return std::string(testCase.param.name); });

struct FamilyCase {
    const char* name;
    QStringList offered;   // as the font system lists them
    QStringList shown;
};

class FontFamilyTest : public ::testing::TestWithParam<FamilyCase> {};

// A trailing bracketed tag is removed and the names it leaves are kept once, in first-seen order;
// brackets in the middle of a name are not a tag and stay.
TEST_P(FontFamilyTest, OnlyFamilyNamesAreOfferedEachOnce)
{
    EXPECT_EQ(fontFamilyNames(GetParam().offered), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, FontFamilyTest,
    ::testing::Values(
        FamilyCase{"PlainNamesStay", {"DejaVu Sans", "Liberation Serif"}, {"DejaVu Sans", "Liberation Serif"}},
        FamilyCase{"TwoMakersGiveOneName",
                   {"Bitstream Charter", "C059 [UKWN]", "C059 [urw]", "Cantarell"},
                   {"Bitstream Charter", "C059", "Cantarell"}},
        FamilyCase{"AMakerBesideThePlainName", {"Nimbus Sans", "Nimbus Sans [urw]", "Nimbus Sans Narrow"},
                   {"Nimbus Sans", "Nimbus Sans Narrow"}},
        FamilyCase{"BracketsInsideANameStay", {"Font [Old] Style"}, {"Font [Old] Style"}}),
    [](const ::testing::TestParamInfo<FamilyCase>& testCase) { return std::string(testCase.param.name); });

// Each test gets its own fixture account; its path() is what the design functions open.
class LayoutDesignAccount : public ::testing::Test {
protected:
    AccountFixture account;
};

// The fixture holds 30 layout rows. The statement binds eleven column texts in order and then the
// id; the texts are bound as QString, while the id is the int 1. Values come back as they were
// read, so XPos is "4.9" rather than "4.90".
TEST_F(LayoutDesignAccount, SaveStatementOfTheDefaultAmountRow)
{
    const QList<DesignerItem> items = readDesignItems(account.path(), layoutRowsSql());
    ASSERT_EQ(items.size(), 30);
    const int i = indexOfItem(items, 1);
    ASSERT_GE(i, 0);
    const SaveUpdate u = saveStatement(items[i]);
    EXPECT_EQ(u.sql, QStringLiteral("update T200 set FldName=?,FldText=?,FldFontName=?,FldFontSize=?,FldFontType=?,"
                                    "XPos=?,YPos=?,XEndPos=?,YEndPos=?,LnThick=?,Display=? where ID=?"));
    EXPECT_EQ(u.params, (QVariantList{QStringLiteral("Amount"), QStringLiteral(""), QStringLiteral("Times New Roman"),
                                      QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("4.9"),
                                      QStringLiteral("0.98"), QStringLiteral("0"), QStringLiteral("0"),
                                      QStringLiteral("0"), QStringLiteral("1"), 1}));
    for (int p = 0; p < 11; ++p)
        EXPECT_EQ(u.params[p].typeId(), QMetaType::QString) << p;
}

// Bound texts are stored as the quoted literals were: the type of every
// column of every row as a literal update leaves it.
TEST_F(LayoutDesignAccount, BoundValuesAreStoredAsTheLiteralStatementStoredThem)
{
    // A second account receives the same values through quoted literals. SQLite converts a quoted
    // text by the column's affinity, so typeof must agree for every column in both accounts if
    // binding stores the texts the same way.
    AccountFixture literal;
    const QList<DesignerItem> items = readDesignItems(account.path(), layoutRowsSql());
    for (const DesignerItem& r : items) {
        QString sql = QStringLiteral("update T200 set FldName='%1',FldText='%2',FldFontName='%3',FldFontSize='%4',"
                                     "FldFontType='%5',XPos='%6',YPos='%7',XEndPos='%8',YEndPos='%9',")
                          .arg(r.fldName, r.fldText, r.fldFontName, r.fldFontSize, r.fldFontType, r.xPos, r.yPos,
                               r.xEndPos, r.yEndPos);
        // The id is inserted unquoted because the last arg receives an int.
        sql += QStringLiteral("LnThick='%1',Display='%2' where ID=%3").arg(r.lnThick, r.display).arg(r.id);
        literal.exec(sql);
    }
    // saveDesignItems returns the number of rows written, here every one of the 30.
    EXPECT_EQ(saveDesignItems(account.path(), items), 30);
    const QString everything = QStringLiteral(
        "select ID, FldName, typeof(FldName), FldText, typeof(FldText), FldFontName, FldFontSize, typeof(FldFontSize), "
        "FldFontType, typeof(FldFontType), XPos, typeof(XPos), YPos, XEndPos, YEndPos, LnThick, typeof(LnThick), "
        "Display, typeof(Display), FldType, NotForPreprint from T200 order by ID");
    const auto saved = account.rows(everything);
    ASSERT_EQ(saved.size(), 30);
    EXPECT_EQ(saved, literal.rows(everything));
    // An empty text is stored as an empty text, not NULL.
    EXPECT_EQ(account.scalar(QStringLiteral("select typeof(FldText) from T200 where ID=1")).toString(),
              QStringLiteral("text"));
}

// field points at one QString member so a single test can spoil any text column of item 23; line
// is the message line that must name it.
struct UnstorableCase {
    const char* name;
    QString DesignerItem::*field;
    QString value;
    const char* line;
};

class UnstorableTest : public LayoutDesignAccount, public ::testing::WithParamInterface<UnstorableCase> {};

TEST_P(UnstorableTest, IsNamedAndNothingIsWritten)
{
    // Every XPos becomes 1.25 so that the final count shows whether anything at all was written.
    QList<DesignerItem> items = readDesignItems(account.path(), layoutRowsSql());
    for (DesignerItem& r : items)
        r.xPos = QStringLiteral("1.25");
    items[indexOfItem(items, 23)].*GetParam().field = GetParam().value;
    // A lone surrogate (0xD800) counts as unstorable just as NUL does. In NulInName the message
    // shows the name as "Custom", with the NUL character left out.
    EXPECT_EQ(unstorableFields(items), QStringList{QString::fromUtf8(GetParam().line)});
    try {
        saveDesignItems(account.path(), items);
        ADD_FAILURE() << "saved";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(GetParam().line))) << e.message().toStdString();
    }
    EXPECT_EQ(account.scalar(QStringLiteral("select count(*) from T200 where XPos=1.25")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, UnstorableTest,
    ::testing::Values(
        UnstorableCase{"NulInText", &DesignerItem::fldText, QStringLiteral("Owner") + QChar(0),
                       "Layout item 23 \"Custom Text 0\": FldText (Item Text) holds a character that cannot be stored."},
        UnstorableCase{"NulInFontName", &DesignerItem::fldFontName, QString(QChar(0)),
                       "Layout item 23 \"Custom Text 0\": FldFontName (Font Name) holds a character that cannot be stored."},
        UnstorableCase{"HalfAPairInText", &DesignerItem::fldText, QString(QChar(0xD800)),
                       "Layout item 23 \"Custom Text 0\": FldText (Item Text) holds a character that cannot be stored."},
        UnstorableCase{"NulInName", &DesignerItem::fldName, QStringLiteral("Cus") + QChar(0) + QStringLiteral("tom"),
                       "Layout item 23 \"Custom\": FldName (Item Name) holds a character that cannot be stored."}),
    [](const ::testing::TestParamInfo<UnstorableCase>& testCase) { return std::string(testCase.param.name); });

// A second record of item 1 with a NUL text is appended; recordsToSave keeps only the first per
// id, so 30 remain, the bad copy is neither judged nor written, and the edit made to the first
// record through indexOfItem is saved.
TEST_F(LayoutDesignAccount, OfAnItemWithTwoRowsOnlyTheFirstRecordIsSaved)
{
    QList<DesignerItem> items = readDesignItems(account.path(), layoutRowsSql());
    DesignerItem later = items[indexOfItem(items, 1)];
    later.fldText = QString(QChar(0));   // never edited, never written, never judged
    items << later;
    items[indexOfItem(items, 1)].xPos = QStringLiteral("2.5");
    const QList<DesignerItem> saved = recordsToSave(items);
    EXPECT_EQ(saved.size(), 30);
    EXPECT_TRUE(unstorableFields(items).isEmpty());
    EXPECT_EQ(saveDesignItems(account.path(), items), 30);
    EXPECT_EQ(account.scalar(QStringLiteral("select XPos from T200 where ID=1")).toDouble(), 2.5);
}

// Apostrophes come back as typed because values are bound. "1'0" cannot become a number, so it
// stays text in FldFontSize, and ||'' reads it back as text.
TEST_F(LayoutDesignAccount, EveryTextIsStoredAsTyped)
{
    QList<DesignerItem> items = readDesignItems(account.path(), layoutRowsSql());
    DesignerItem& r = items[indexOfItem(items, 23)];
    r.fldText = QStringLiteral("Owner's copy");
    r.fldFontName = QStringLiteral("Ann's Hand");
    r.fldFontSize = QStringLiteral("1'0");
    EXPECT_EQ(saveDesignItems(account.path(), items), 30);
    const auto row = account.rows(QStringLiteral("select FldText, FldFontName, FldFontSize||'' from T200 where ID=23"));
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0][0].toString(), QStringLiteral("Owner's copy"));
    EXPECT_EQ(row[0][1].toString(), QStringLiteral("Ann's Hand"));
    EXPECT_EQ(row[0][2].toString(), QStringLiteral("1'0"));
}

// The row with a NULL FldName is skipped, so 29 rows are written and row 5 keeps its XPos of 3.
// The saved "1.25" becomes a real and "10" an integer.
TEST_F(LayoutDesignAccount, SaveRewritesRowsWithTheirTextsAndSkipsNamelessOnes)
{
    account.exec(QStringLiteral("update T200 set FldName=NULL, XPos=3 where ID=5"));
    QList<DesignerItem> items = readDesignItems(account.path(), layoutRowsSql());
    for (DesignerItem& r : items)
        r.xPos = QStringLiteral("1.25");
    EXPECT_EQ(saveDesignItems(account.path(), items), 29);
    EXPECT_EQ(account.scalar(QStringLiteral("select XPos from T200 where ID=5")).toDouble(), 3.0);
    EXPECT_EQ(account.scalar(QStringLiteral("select XPos from T200 where ID=1")).toDouble(), 1.25);
    // The number columns keep their numbers: quoted texts convert by column type.
    EXPECT_EQ(account.scalar(QStringLiteral("select typeof(XPos) from T200 where ID=1")).toString(),
              QStringLiteral("real"));
    EXPECT_EQ(account.scalar(QStringLiteral("select typeof(FldFontSize) from T200 where ID=1")).toString(),
              QStringLiteral("integer"));
}

// The trigger aborts the update of row 37. The assert checks that row 1 is written before 37, so a
// save done row by row would already have changed row 1; the zero count shows that nothing was
// kept.
TEST_F(LayoutDesignAccount, AFailedSaveWritesNothing)
{
    const penvora::test::FileTriggersRun triggersRun;
    // A row late in the order refuses the update.
    account.exec(QStringLiteral("create trigger refuse before update on T200 when NEW.ID=37 "
                                "begin select raise(abort, 'refused'); end"));
    QList<DesignerItem> items = readDesignItems(account.path(), layoutRowsSql());
    ASSERT_LT(indexOfItem(items, 1), indexOfItem(items, 37));
    for (DesignerItem& r : items)
        r.xPos = QStringLiteral("1.25");
    EXPECT_THROW(saveDesignItems(account.path(), items), DatabaseError);
    EXPECT_EQ(account.scalar(QStringLiteral("select count(*) from T200 where XPos=1.25")).toInt(), 0);
}

// writeMicrFlag writes straight to T100 row 1 without a save step: false stores "N" and true
// stores "Y".
TEST_F(LayoutDesignAccount, MicrFlagIsWrittenAtOnce)
{
    writeMicrFlag(account.path(), false);
    EXPECT_EQ(account.scalar(QStringLiteral("select nodisplaymicr from T100 where ID=1")).toString(), QStringLiteral("N"));
    writeMicrFlag(account.path(), true);
    EXPECT_EQ(account.scalar(QStringLiteral("select nodisplaymicr from T100 where ID=1")).toString(), QStringLiteral("Y"));
}

} // namespace
