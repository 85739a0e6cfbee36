#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "app/MainWindow.h"
#include "checkview/CheckPicture.h"
#include "platform/Report.h"
#include "register/RegisterModel.h"
#include "support/AccountFixture.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompts.h"

using namespace penvora;
using namespace penvora::test;

// Print in the main window with two checks ticked, one of whose payee does
// not fit its line at 6 points: the preview holds the other check alone, and
// one message names the check held back and the item to move.
TEST(HeldBackPrint, ThePreviewHoldsTheCheckThatFitsAndTheMessageNamesTheOther)
{
    scripted().reset();
    const FixedClock clock(QDateTime(QDate(2014, 3, 20), QTime(9, 30)));
    AccountFixture account;
    account.addCheck(101, QStringLiteral("Jane Doe"), 150, QStringLiteral("20140310"));
    const QString longPayee(100, QLatin1Char('W'));
    account.addCheck(102, longPayee, 75, QStringLiteral("20140311"));
    MainWindow window(account.session);
    window.reloadAccount();

    // The picture of the check held back (the newest, shown first) leaves
    // its payee empty too, and says why.
    EXPECT_TRUE(window.checkPicture()->label(19)->text().isEmpty());
    EXPECT_EQ(window.checkPicture()->label(1)->text(), QStringLiteral("**75.00"));
    ASSERT_EQ(scripted().messages.size(), 1);
    const QString heldBack = QStringLiteral("Check 102 to %1: the payee is too long for its line even at 6 points: it "
                                            "would run into layout item 10 \"Dollar\". The check will not be printed "
                                            "until \"Payee\" is moved in the layout designer.")
                                 .arg(longPayee);   // of its column's length: named whole
    EXPECT_EQ(scripted().messages[0], heldBack);

    for (int row = 0; row < window.model()->rowCount(); ++row)
        window.clickRegisterCell(window.model()->index(row, RegisterModel::Select));
    // What the picture says as rows become current is not Print's.
    scripted().shown.clear();
    scripted().messages.clear();
    QStringList previewed;
    int pages = -1;
    scripted().onShowReport = [&](Report& report) {
        pages = report.pages.count();
        for (int p = 0; p < pages; ++p)
            for (int i = 0; i < report.pages[p].count(); ++i)
                if (report.pages[p].object(i).kind() == ReportView::Kind::Memo)
                    previewed << static_cast<const ReportText&>(report.pages[p].object(i)).text();
    };
    window.findChild<QPushButton*>(QStringLiteral("btnPrint"))->click();

    EXPECT_EQ(scripted().shown, (QStringList{QStringLiteral("message: Some items could not be printed as laid out:\n\n")
                                                 + heldBack,
                                             QStringLiteral("preview")}));
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(previewed.contains(QStringLiteral("Jane Doe")));
    EXPECT_TRUE(previewed.contains(QStringLiteral("**150.00")));
    EXPECT_TRUE(previewed.contains(QStringLiteral("101")));
    EXPECT_FALSE(previewed.contains(QStringLiteral("**75.00")));
    EXPECT_FALSE(previewed.contains(QStringLiteral("102")));
    for (const QString& text : previewed)
        EXPECT_FALSE(text.contains(QStringLiteral("WWW")));
}
