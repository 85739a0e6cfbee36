/*
 * Checks textExcerpt, which returns a text of up to maxChars UTF-16 units unchanged and otherwise
 * cuts it there and appends an ellipsis, never splitting a surrogate pair. Each case runs once on
 * a QStringView and once on the same text as UTF-8 bytes, and both must agree. Two more tests
 * cover a very long byte input under the default limit kQuotedChars and bytes that are not valid
 * UTF-8.
 */
#include <gtest/gtest.h>

#include "platform/TextExcerpt.h"

using namespace penvora;

namespace {

struct ExcerptCase {
    const char* name;
    QString text;
    qsizetype maxChars;
    QString expected;
};

// gtest finds this overload by argument-dependent lookup and prints only the case name when a
// parameterized case fails.
void PrintTo(const ExcerptCase& c, std::ostream* os)
{
    *os << c.name;
}

const QString kEllipsis(QChar(0x2026));
const QString kGrinning = QString::fromUtf8("\xF0\x9F\x98\x80");   // one character, two UTF-16 units

class Excerpt : public ::testing::TestWithParam<ExcerptCase> {};

} // namespace

TEST_P(Excerpt, KeepsAShortTextAndCutsALongOneBeforeAnEllipsis)
{
    const ExcerptCase& c = GetParam();
    EXPECT_EQ(textExcerpt(QStringView(c.text), c.maxChars), c.expected);
    // Held as UTF-8 it gives the same, whatever it decodes of it.
    EXPECT_EQ(textExcerpt(QByteArrayView(c.text.toUtf8()), c.maxChars), c.expected);
}

// pairAcrossTheCut: abcd, the pair and z make 7 units, and the fifth unit is the pair's first
// half, so the whole pair goes and only abcd is kept. pairBeforeTheCut: abc, the pair and z make 6
// units, and the first 5 end just after the pair, so it stays.
INSTANTIATE_TEST_SUITE_P(
    Texts, Excerpt,
    ::testing::Values(ExcerptCase{"empty", QString(), 80, QString()},
                      ExcerptCase{"shorter", QStringLiteral("Jane Doe"), 80, QStringLiteral("Jane Doe")},
                      ExcerptCase{"exactlyTheLength", QString(80, QLatin1Char('x')), 80, QString(80, QLatin1Char('x'))},
                      ExcerptCase{"oneLonger", QString(81, QLatin1Char('x')), 80, QString(80, QLatin1Char('x')) + kEllipsis},
                      ExcerptCase{"accents", QStringLiteral("Zoë Müller-Lüdenscheidt"), 5, QStringLiteral("Zoë M") + kEllipsis},
                      ExcerptCase{"pairAcrossTheCut", QStringLiteral("abcd") + kGrinning + QStringLiteral("z"), 5,
                                  QStringLiteral("abcd") + kEllipsis},
                      ExcerptCase{"pairBeforeTheCut", QStringLiteral("abc") + kGrinning + QStringLiteral("z"), 5,
                                  QStringLiteral("abc") + kGrinning + kEllipsis},
                      ExcerptCase{"nothingKept", QStringLiteral("abc"), 0, kEllipsis}),
    [](const ::testing::TestParamInfo<ExcerptCase>& testCase) { return std::string(testCase.param.name); });

TEST(Excerpt, OfAHugeUtf8TextQuotesItsBeginning)
{
    QByteArray huge(40'000'000, 'P');
    huge.prepend("Zoë ");
    const QString excerpt = textExcerpt(QByteArrayView(huge));
    // The default limit keeps kQuotedChars characters, and the ellipsis adds one more.
    EXPECT_EQ(excerpt.size(), kQuotedChars + 1);
    EXPECT_TRUE(excerpt.startsWith(QStringLiteral("Zoë PPP")));
    EXPECT_TRUE(excerpt.endsWith(kEllipsis));
}

TEST(Excerpt, OfBytesThatAreNotUtf8ReadsThemAsEveryReaderDoes)
{
    const QByteArray latin1("Caf\xE9 au lait");
    // The expectation is built with QString::fromUtf8 itself, so the excerpt must decode the
    // invalid byte exactly as that call does before it counts four units.
    EXPECT_EQ(textExcerpt(QByteArrayView(latin1), 4), QString::fromUtf8(latin1).left(4) + kEllipsis);
    EXPECT_EQ(textExcerpt(QByteArrayView(latin1)), QString::fromUtf8(latin1));
}
