// Every way a user changes a float spin edit reaches its handler, with the
// text and the value the field then shows; a value set by code reaches none.

#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <ostream>

#include "support/SpinSteps.h"
#include "widgets/FloatSpinEdit.h"

using namespace penvora;
using namespace penvora::test;

namespace {

// shown is the text expected after the change, starting from a field showing 1.00.
struct UserChange {
    const char* name;
    std::function<void(FloatSpinEdit&)> act;
    const char* shown; // from 1.00
};

// Lets gtest print a case by its name rather than by the bytes of the struct.
void PrintTo(const UserChange& change, std::ostream* out)
{
    *out << change.name;
}

// Single steps move by 0.01 and page steps by 0.10: from 1.00, Up gives 1.01 and PageUp gives
// 1.10.
const UserChange kUserChanges[] = {
    {"UpKey", [](FloatSpinEdit& s) { QTest::keyClick(&s, Qt::Key_Up); }, "1.01"},
    {"DownKey", [](FloatSpinEdit& s) { QTest::keyClick(&s, Qt::Key_Down); }, "0.99"},
    {"PageUp", [](FloatSpinEdit& s) { QTest::keyClick(&s, Qt::Key_PageUp); }, "1.10"},
    {"PageDown", [](FloatSpinEdit& s) { QTest::keyClick(&s, Qt::Key_PageDown); }, "0.90"},
    {"WheelUp", [](FloatSpinEdit& s) { turnWheel(&s, 120); }, "1.01"},
    {"WheelDown", [](FloatSpinEdit& s) { turnWheel(&s, -120); }, "0.99"},
    {"UpButton", [](FloatSpinEdit& s) { clickSpinButton(&s, QStyle::SC_SpinBoxUp); }, "1.01"},
    {"DownButton", [](FloatSpinEdit& s) { clickSpinButton(&s, QStyle::SC_SpinBoxDown); }, "0.99"},
    {"Typed",
     [](FloatSpinEdit& s) {
         // The whole text is selected first, so the typed text replaces "1.00" and is not added to
         // it.
         s.selectAll();
         QTest::keyClicks(&s, QStringLiteral("1.25"));
     },
     "1.25"},
};

class FloatSpinEditChange : public ::testing::TestWithParam<UserChange> {};

} // namespace

TEST_P(FloatSpinEditChange, ReachesTheHandlerWithWhatTheFieldShows)
{
    FloatSpinEdit spin(0, 8.5);
    // Gives the widget a real size, so the wheel's centre point and the style's button rectangles
    // fall inside it.
    spin.resize(90, 24);
    spin.show();
    spin.setExactValue(1);
    QStringList seen;
    // The text is recorded at the moment of each signal, so the check sees what the handler would
    // see.
    QObject::connect(&spin, &FloatSpinEdit::edited, [&] { seen << spin.shownText(); });

    GetParam().act(spin);

    ASSERT_FALSE(seen.isEmpty()) << "the change never reached the handler";
    EXPECT_EQ(seen.last(), QString::fromLatin1(GetParam().shown));
    EXPECT_EQ(spin.shownText(), QString::fromLatin1(GetParam().shown));
    // The value must equal the text shown, with no unrounded value left behind.
    EXPECT_DOUBLE_EQ(spin.exactValue(), QString::fromLatin1(GetParam().shown).toDouble());
}

// Each case is named from its name field, such as EveryWay/FloatSpinEditChange.UpKey.
INSTANTIATE_TEST_SUITE_P(EveryWay, FloatSpinEditChange, ::testing::ValuesIn(kUserChanges),
                         [](const ::testing::TestParamInfo<UserChange>& c) { return std::string(c.param.name); });

TEST(FloatSpinEdit, AValueSetByCodeIsKeptUnroundedAndReachesNoHandler)
{
    FloatSpinEdit spin(0, 8.5);
    spin.show();
    int edits = 0;
    QObject::connect(&spin, &FloatSpinEdit::edited, [&] { ++edits; });
    // 97/110 is about 0.8818. The field shows 0.88 but keeps the full value.
    spin.setExactValue(97.0 / 110);
    // 12 is above the maximum of 8.5 and is limited to it.
    spin.setExactValue(12); // limited to 8.5
    EXPECT_EQ(edits, 0);
    EXPECT_EQ(spin.shownText(), QStringLiteral("8.50"));
    spin.setExactValue(97.0 / 110);
    EXPECT_EQ(spin.shownText(), QStringLiteral("0.88"));
    EXPECT_DOUBLE_EQ(spin.exactValue(), 97.0 / 110);

    // A step starts from what the field shows.
    QTest::keyClick(&spin, Qt::Key_Up);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(spin.shownText(), QStringLiteral("0.89"));
    // The step starts from the shown 0.88, so the result is exactly 0.89 and not 0.8918.
    EXPECT_DOUBLE_EQ(spin.exactValue(), 0.89);
}

TEST(FloatSpinEdit, AStepAgainstTheLimitChangesNothingAndReachesNoHandler)
{
    FloatSpinEdit spin(0, 8.5);
    spin.show();
    spin.setExactValue(8.5);
    int edits = 0;
    QObject::connect(&spin, &FloatSpinEdit::edited, [&] { ++edits; });
    // At the maximum, both the Up key and a wheel notch up are refused without a signal.
    QTest::keyClick(&spin, Qt::Key_Up);
    turnWheel(&spin, 120);
    EXPECT_EQ(edits, 0);
    EXPECT_EQ(spin.shownText(), QStringLiteral("8.50"));
}
