/*
 * Checks the main window's menu bar against a fixed table of headings, items and captions, then
 * checks what choosing some of the items does. Each test builds a MainWindow on an AccountFixture
 * session under a FixedClock, with the scripted prompts reset so their recorded messages, opened
 * URLs and reports start empty. An item is chosen by triggering its QAction and then draining the
 * event loop, because the item's work runs from the loop rather than inside trigger; the last test
 * relies on exactly that split. The web items run as a parameterised suite that maps each item's
 * object name to the one address it must open.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include "app/MainWindow.h"
#include "register/RegisterModel.h"
#include "print/CheckPrinting.h"
#include "print/BlankChecksDialog.h"
#include "support/ModalDriver.h"
#include "support/AccountFixture.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompts.h"
#include "store/WebAddresses.h"

using namespace penvora;
using namespace penvora::test;

namespace {

// One expected menu item: the QAction's object name, its shown text, and whether it should be
// visible; a hidden item's enabled state is not checked.
struct MenuEntry {
    QString name;      // component name
    QString caption;
    bool visible;
};

// One expected top-level heading; an empty items list means the heading must carry no submenu at
// all.
struct MenuHeading {
    QString name;
    QString caption;
    QList<MenuEntry> items;   // none: the heading itself is chosen
};

// Builds the whole expected bar in display order; headings and the items in each menu are compared
// index by index, so an inserted or moved entry fails every entry after it.
QList<MenuHeading> expectedTree()
{
    // Shorthand for one entry; visible defaults to true, so only the hidden Stub Setup item passes
    // false.
    auto e = [](const char* name, const char* caption, bool visible = true) {
        return MenuEntry{QString::fromLatin1(name), QString::fromLatin1(caption), visible};
    };
    return {
        {QStringLiteral("MenuFile"), QStringLiteral("File"), {e("MenuExit", "Exit")}},
        {QStringLiteral("MenuSetting"),
         QStringLiteral("Settings"),
         {e("McheckSetup", "Check Setup"), e("MLayoutSetup", "Layout Setup"), e("MStuSetup", "Stub Setup", false)}},
        {QStringLiteral("MenuAccounts"),
         QStringLiteral("Accounts"),
         {e("MenuItem15", "New Account..."), e("MenuItem16", "Select Account..."), e("MenuItem17", "Delete Account..."),
          e("MenuItem18", "Backup Current Account"), e("MenuItem19", "Duplicate Current Account"),
          e("MenuItem20", "Restore Account")}},
        {QStringLiteral("MenuPrint"),
         QStringLiteral("Print Checks"),
         {e("MenuItem13", "Print Blank Checks"), e("MenuItem14", "Print Selected Check")}},
        {QStringLiteral("MenuReport"), QStringLiteral("Report"), {}},
        {QStringLiteral("MenuOrder"),
         QStringLiteral("Order Checks"),
         {e("MenuItem7", "Order Checks"), e("MenuItem8", "Special Orders"), e("MenuItem9", "Penvora Business"),
          e("MenuItem10", "Penvora Deposit Slips"), e("MenuItem11", "Penvora Payroll"),
          e("MenuItem12", "Penvora Envelopes")}},
        {QStringLiteral("MenuImport"),
         QStringLiteral("Import/Export"),
         {e("MenuItem5", "Import Checks"), e("MenuItem6", "Export to csv file")}},
        {QStringLiteral("MenuHelp"),
         QStringLiteral("Help"),
         {e("MenuItem1", "About Penvora ..."), e("MenuItem3", "Penvora Help")}},
    };
}

class MainMenu : public ::testing::Test {
protected:
    // The clock is declared first, so it is built before the account fixture and the window; reset
    // clears whatever the scripted prompts recorded before this test.
    MainMenu() : clock(QDateTime(QDate(2014, 3, 20), QTime(9, 30))) { scripted().reset(); }

    MainWindow& open()
    {
        // Construction alone does not load the account; reloadAccount does that, as start-up does,
        // before any test reads the window.
        mainWindow = std::make_unique<MainWindow>(account.session);
        mainWindow->reloadAccount();
        return *mainWindow;
    }

    // Searches every descendant of the window by object name, menu actions included; yields null
    // when no child has that name.
    QAction* action(const QString& name) const { return mainWindow->findChild<QAction*>(name); }

    // Chooses a menu item as a click would; its work runs from the event loop.
    void choose(const QString& name)
    {
        QAction* a = action(name);
        // Stops the test and prints the missing name instead of triggering through a null pointer.
        ASSERT_NE(a, nullptr) << name.toStdString();
        a->trigger();
        // Runs the work that the trigger queued; without it nothing the item does would be
        // recorded yet.
        QApplication::processEvents();
    }

    FixedClock clock;
    AccountFixture account;
    std::unique_ptr<MainWindow> mainWindow;
};

} // namespace

TEST_F(MainMenu, TheBarHoldsExactlyTheHeadingsItemsAndCaptionsInOrder)
{
    open();
    QMenuBar* bar = mainWindow->menuBar();
    // The bar itself carries a fixed object name as well.
    EXPECT_EQ(bar->objectName(), QStringLiteral("MainMenu1"));
    const QList<MenuHeading> tree = expectedTree();
    const QList<QAction*> headings = bar->actions();
    // Stops on a count mismatch so the index-by-index loop below cannot run past either list.
    ASSERT_EQ(headings.size(), tree.size());
    for (int h = 0; h < tree.size(); ++h) {
        SCOPED_TRACE(tree[h].name.toStdString());
        QAction* heading = headings[h];
        EXPECT_EQ(heading->objectName(), tree[h].name);
        EXPECT_EQ(heading->text(), tree[h].caption);
        // Every heading must be visible, enabled and without a keyboard shortcut.
        EXPECT_TRUE(heading->isVisible());
        EXPECT_TRUE(heading->isEnabled());
        EXPECT_TRUE(heading->shortcut().isEmpty());
        QMenu* menu = heading->menu();
        // A heading with no expected items (Report) must have no submenu; choosing the heading
        // itself does the work.
        if (tree[h].items.isEmpty()) {
            EXPECT_EQ(menu, nullptr);
            continue;
        }
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> items = menu->actions();
        // Equal counts also rule out extra separators or stray actions in the menu.
        ASSERT_EQ(items.size(), tree[h].items.size());
        for (int i = 0; i < items.size(); ++i) {
            const MenuEntry& want = tree[h].items[i];
            SCOPED_TRACE(want.name.toStdString());
            EXPECT_EQ(items[i]->objectName(), want.name);
            EXPECT_EQ(items[i]->text(), want.caption);
            // Only the Stub Setup entry is expected hidden; every other item must be visible.
            EXPECT_EQ(items[i]->isVisible(), want.visible);
            if (want.visible) {   // Qt reports a hidden action as disabled
                EXPECT_TRUE(items[i]->isEnabled());
            }
            EXPECT_TRUE(items[i]->shortcut().isEmpty());
            // Each expected entry must be a real item, not a separator with the same position.
            EXPECT_FALSE(items[i]->isSeparator());
        }
    }
}

// Covers every QAction under the bar, headings and items alike; an '&' in a caption would make Qt
// treat the next letter as a mnemonic.
TEST_F(MainMenu, NoCaptionCarriesAnAccelerator)
{
    open();
    for (QAction* a : mainWindow->menuBar()->findChildren<QAction*>())
        EXPECT_FALSE(a->text().contains(QLatin1Char('&'))) << a->text().toStdString();
}

// One web item: the action's object name and the exact address it must open.
struct PageCase {
    const char* item;
    const char* url;
};

// Reuses the MainMenu fixture, adding one PageCase per instance.
class MainMenuPages : public MainMenu, public ::testing::WithParamInterface<PageCase> {};

TEST_P(MainMenuPages, OpensTheMakersPageThroughThePrompts)
{
    open();
    choose(QString::fromLatin1(GetParam().item));
    // Exactly one URL is opened, and no message box is shown along the way.
    EXPECT_EQ(scripted().openedUrls, QList<QUrl>{QUrl(QString::fromLatin1(GetParam().url))});
    EXPECT_TRUE(scripted().messages.isEmpty());
}

// The naming lambda turns each case's item name into its test name, so a failure names the menu
// item.
INSTANTIATE_TEST_SUITE_P(WebItems, MainMenuPages,
                         ::testing::Values(PageCase{"MenuItem7", web::kOrderCheckPaper},
                                           PageCase{"MenuItem8", "https://penvora.example/special-offers"},
                                           PageCase{"MenuItem9", "https://penvora.example/"},
                                           PageCase{"MenuItem10", "https://penvora.example/deposit-slips"},
                                           PageCase{"MenuItem11", "https://penvora.example/payroll"},
                                           PageCase{"MenuItem12", "https://penvora.example/envelopes"},
                                           PageCase{"MenuItem3", "https://penvora.example/faq"}),
                         [](const auto& testCase) { return std::string(testCase.param.item); });

// Chooses all seven web items in one window, one after another.
TEST_F(MainMenu, TheWebPagesAreDistinct)
{
    open();
    for (const char* name : {"MenuItem7", "MenuItem8", "MenuItem9", "MenuItem10", "MenuItem11", "MenuItem12",
                             "MenuItem3"})
        choose(QString::fromLatin1(name));
    const QList<QUrl> urls = scripted().openedUrls;
    // A set collapses repeats, so a size of 7 means no two items open the same address.
    EXPECT_EQ(QSet<QUrl>(urls.begin(), urls.end()).size(), 7);
}

// With nothing ticked, the menu item shows exactly the message constant the print button uses, and
// no other message.
TEST_F(MainMenu, PrintSelectedCheckWithNothingTickedSaysWhatThePrintButtonSays)
{
    open();
    choose(QStringLiteral("MenuItem14"));
    EXPECT_EQ(scripted().messages, QStringList{QString::fromLatin1(kNoCheckSelectedMessage)});
}

TEST_F(MainMenu, PrintSelectedCheckPrintsTheTickedChecksLikeThePrintButton)
{
    // Two checks: only the first is ticked, and the second shows that unticked checks stay off the
    // printout.
    const qint64 id = account.addCheck(1002, QStringLiteral("Gas"), 12.5, QStringLiteral("20140307"));
    account.addCheck(1003, QStringLiteral("Rent"), 700, QStringLiteral("20140308"));
    open();
    // Register order is not assumed; the row to tick is whichever holds the first check's id.
    int row = mainWindow->model()->checkId(0) == id ? 0 : 1;
    mainWindow->clickRegisterCell(mainWindow->model()->index(row, RegisterModel::Select));
    QStringList printed;
    // Collects the text of every ReportText object on every page when the report is shown, so the
    // test sees what would be printed; other object kinds are skipped.
    scripted().onShowReport = [&](Report& report) {
        for (int p = 0; p < report.pages.count(); ++p)
            for (int v = 0; v < report.pages[p].count(); ++v)
                if (auto* memo = dynamic_cast<const ReportText*>(&report.pages[p].object(v)))
                    printed << memo->text();
    };
    choose(QStringLiteral("MenuItem14"));
    // One report is shown for the ticked check.
    EXPECT_EQ(scripted().reportsShown, 1);
    EXPECT_TRUE(printed.contains(QStringLiteral("Gas")));
    EXPECT_FALSE(printed.contains(QStringLiteral("Rent")));
    // Printing leaves the ticks as they were.
    EXPECT_EQ(mainWindow->selectionLineText(), QStringLiteral("Current Selected Check:1002"));
}

// A check is ticked first so the test can show that opening the blank-check window leaves it
// ticked.
TEST_F(MainMenu, PrintBlankChecksOpensItsWindowAndKeepsTheTicks)
{
    account.addCheck(1002, QStringLiteral("Gas"), 12.5, QStringLiteral("20140307"));
    open();
    mainWindow->clickRegisterCell(mainWindow->model()->index(0, RegisterModel::Select));
    // Rejects the dialog as soon as it becomes modal, so the test does not block, and counts how
    // often it appeared.
    OnModal<BlankChecksDialog> close([](BlankChecksDialog* f) { f->reject(); });
    choose(QStringLiteral("MenuItem13"));
    EXPECT_EQ(close.seen, 1);
    EXPECT_EQ(mainWindow->selectionLineText(), QStringLiteral("Current Selected Check:1002"));
}

// Calls the free openHelpDocument directly with the account folder: first with no PDF present,
// then after an empty one is created.
TEST_F(MainMenu, TheUnboundHelpDocumentHandlerOpensThePdfOnlyWhenItExists)
{
    open();
    openHelpDocument(account.folder.path());
    EXPECT_EQ(scripted().messages, QStringList{QStringLiteral("The help file is not exists.")});
    EXPECT_TRUE(scripted().openedUrls.isEmpty());

    const QString pdf = account.folder.path() + QStringLiteral("/Penvora.pdf");
    QFile f(pdf);
    // An empty file is enough for the handler to open it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    openHelpDocument(account.folder.path());
    // The PDF is opened as a local-file URL built from its full path.
    EXPECT_EQ(scripted().openedUrls, QList<QUrl>{QUrl::fromLocalFile(pdf)});
}

TEST_F(MainMenu, AChoiceReturnsAtOnceAndItsWindowOpensFromTheEventLoop)
{
    open();
    OnModal<BlankChecksDialog> close([](BlankChecksDialog* f) { f->reject(); });
    // Triggered without processEvents, unlike choose, to look at the moment right after the menu's
    // own handling.
    action(QStringLiteral("MenuItem13"))->trigger();
    // The menu's own handling is over before any window opens.
    EXPECT_EQ(close.seen, 0);
    // No modal window is up yet either.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QApplication::processEvents();
    // Draining the event loop is what finally opens the window.
    EXPECT_EQ(close.seen, 1);
}
