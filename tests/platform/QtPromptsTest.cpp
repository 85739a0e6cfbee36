/*
 * Drives the message, error and confirmation boxes of QtPrompts through a modal hook that records
 * each box's text format and text and then clicks an answer. One parameterised case checks that a
 * text that looks like markup reaches every box unchanged and as plain text. A separate case
 * checks that a confirmation's default button is No and that taking it makes confirm return false.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <functional>

#include "platform/QtPrompts.h"
#include "support/ModalDriver.h"

using namespace penvora;

// A payee or account name may look like markup; the message shows it as it
// stands, every character of it.
namespace {

// Pairs a display name with the prompt call and the button that closes its box, so one test body
// covers all three boxes.
struct MessageCall {
    const char* name;
    std::function<void(QtPrompts&, const QString&)> show;
    QMessageBox::StandardButton answer;
};

void showMessage(QtPrompts& prompts, const QString& text)
{
    prompts.showMessage(text);
}

void showError(QtPrompts& prompts, const QString& text)
{
    prompts.showError(text);
}

// Wraps confirm to fit the same call shape; answered Yes, it must return true.
void confirmYes(QtPrompts& prompts, const QString& text)
{
    EXPECT_TRUE(prompts.confirm(QStringLiteral("Backup"), text));
}

class PlainMessages : public testing::TestWithParam<MessageCall> {};

TEST_P(PlainMessages, ShowATextThatLooksLikeMarkupAsItStands)
{
    const QString text = QStringLiteral("Check 101 to <b>Smith & Jones</b> <img src=\"x.png\">");
    QString shown;
    // Starts as RichText, so the check fails if the hook never ran to overwrite it.
    Qt::TextFormat format = Qt::RichText;
    test::OnModal<QMessageBox> answer([&](QMessageBox* box) {
        format = box->textFormat();
        shown = box->text();
        box->button(GetParam().answer)->click();
    });
    QtPrompts prompts;
    GetParam().show(prompts, text);
    // Each call must raise exactly one modal box.
    EXPECT_EQ(answer.seen, 1);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown, text);
}

INSTANTIATE_TEST_SUITE_P(
    EveryBox, PlainMessages,
    testing::Values(MessageCall{"Message", showMessage, QMessageBox::Ok},
                    MessageCall{"Error", showError, QMessageBox::Ok},
                    MessageCall{"Confirmation", confirmYes, QMessageBox::Yes}),
    [](const testing::TestParamInfo<MessageCall>& call) { return std::string(call.param.name); });

TEST(PlainConfirmation, AnswersNoUnlessTheUserSaysYes)
{
    // The hook first checks that No is the default, then closes the box by that default.
    test::OnModal<QMessageBox> answer([](QMessageBox* box) {
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::No));
        box->defaultButton()->click();
    });
    QtPrompts prompts;
    // With the default taken, confirm must answer false.
    EXPECT_FALSE(prompts.confirm(QStringLiteral("Backup"), QStringLiteral("Replace it?")));
}

} // namespace
