// What the main window reloads after each window its menus open: everything,
// the check picture's layout alone, the register alone, or nothing.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "checkview/CheckPicture.h"
#include "app/MainWindow.h"
#include "register/RegisterModel.h"
#include "design/LayoutDesignerDialog.h"
#include "design/StubDesignerDialog.h"
#include "widgets/DateEdit.h"
#include "print/BlankChecksDialog.h"
#include "report/CheckReportDialog.h"
#include "setup/CheckSetupDialog.h"
#include "csv/ExportDialog.h"
#include "app/AboutDialog.h"
#include "csv/ImportDialog.h"
#include "accounts/NewAccountDialog.h"
#include "accounts/RestoreAccountDialog.h"
#include "accounts/SelectAccountDialog.h"
#include "support/ModalDriver.h"
#include "support/AccountFixture.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompts.h"

using namespace penvora;
using namespace penvora::test;

namespace {

// Each outcome fixes what the test checks. Everything means the layout moved, the ticks were
// cleared, the filter date was reset, the caption changed and the rows were requeried. LayoutOnly
// means only the moved payee shows. Register means only the ticks and rows were requeried. Nothing
// means the window is left as SetUp made it.
enum class ReloadPart { Everything, LayoutOnly, Register, Nothing };

// Keeps a modal answer alive while the menu item runs.
struct Answer {
    // Holds the modal handler as a type-erased shared pointer so it outlives `answer`; copyTo
    // leaves it null because no window is answered there.
    std::shared_ptr<void> keep;
    // Reports whether the item's window was reached; the test requires exactly 1 after the item
    // runs.
    std::function<int()> seen;
};

// Puts the OnModal handler on the heap and captures it in `seen` as well, so it stays alive for as
// long as either member of the returned Answer does.
template <class T>
Answer answer(std::function<void(T*)> act)
{
    auto m = std::make_shared<OnModal<T>>(std::move(act));
    return {m, [m] { return m->seen; }};
}

// Declared ahead because ReloadCase's `drive` takes a MenuReload& before the fixture is defined.
class MenuReload;

struct ReloadCase {
    const char* name;   // names the case
    const char* item;   // the menu item chosen
    // The part of the main window expected to reload once the window closes.
    ReloadPart expect;
    // Answers the window the item opens; `changeBehind` changes the account
    // while the window is open, so a reload shows.
    std::function<Answer(MenuReload&)> drive;
};

// Each case starts from one window with three checks, a January filter, rows 0 and 2 ticked and a
// caption of "before". Any of these that changes afterwards reveals a reload.
class MenuReload : public ::testing::TestWithParam<ReloadCase> {
protected:
    // Time is fixed at 2014-03-20 09:30; the filter date expected after a full reset, 2014-02-20,
    // is one month earlier. Scripted prompts are cleared so answers left by a previous case cannot
    // leak into this one.
    MenuReload() : clock(QDateTime(QDate(2014, 3, 20), QTime(9, 30))) { scripted().reset(); }

    void SetUp() override
    {
        account.addCheck(1001, QStringLiteral("Gas"), 10, QStringLiteral("20140301"));
        account.addCheck(1002, QStringLiteral("Rent"), 700, QStringLiteral("20140302"));
        // Dated January 5: it is inside the Jan 1 filter set below but outside a reset filter
        // starting Feb 20, so the row count reveals a filter reset.
        account.addCheck(1003, QStringLiteral("Old"), 5, QStringLiteral("20140105"));
        mainWindow = std::make_unique<MainWindow>(account.session);
        mainWindow->reloadAccount();
        // A state no reload would produce: an earlier filter, two ticks,
        // a caption of our own.
        mainWindow->checkAfterDate()->setDate(QDate(2014, 1, 1));
        // Three rows show that the January check is visible under the earlier filter.
        ASSERT_EQ(mainWindow->model()->rowCount(), 3);
        tick(0);
        tick(2);
        mainWindow->setWindowTitle(QStringLiteral("before"));
        // Saved so a later equal selection line proves the ticks survived.
        ticked = mainWindow->selectionLineText();
        // Control 19 is the payee whose XPos changeBehind increments, so any layout reload shifts
        // this position.
        payeeAt = mainWindow->checkPicture()->control(19)->pos();
    }

  public:
    // While the window is open: a new check and the payee moved in the
    // layout, neither of which the main window sees until it reloads.
    void changeBehind()
    {
        // Dated March 10, so the new check passes both the Jan 1 and the Feb 20 filter and shows
        // whenever the register is requeried.
        account.addCheck(1004, QStringLiteral("New"), 1, QStringLiteral("20140310"));
        account.exec(QStringLiteral("update T200 set XPos=XPos+1 where ID=19"));
    }

    // A copy the account makes of itself, outside the program folder.
    Answer copyTo(const QString& name)
    {
        // The change is made before the item runs, because no modal handler is installed to make
        // it later. The scripted save-file answer points into the temporary folder, and `seen`
        // reports 1 only if that file exists afterwards.
        changeBehind();
        const QString target = elsewhere.file(name);
        scripted().saveFileAnswers = {target};
        return {nullptr, [target] { return QFile::exists(target) ? 1 : 0; }};
    }

  protected:
    // Ticking is done by clicking the Select column cell of the given row, as a user would.
    void tick(int row) { mainWindow->clickRegisterCell(mainWindow->model()->index(row, RegisterModel::Select)); }

    void choose(const char* item)
    {
        // Menu items are found by object name. A failed ASSERT_NE returns from this void helper
        // without triggering anything.
        QAction* a = mainWindow->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr) << item;
        a->trigger();
        // Lets work queued by the item run before the test inspects the window.
        QApplication::processEvents();
    }

    // Declared first so the clock is fixed before the account and the main window are built.
    FixedClock clock;
    AccountFixture account;
    TempFolder elsewhere;
    std::unique_ptr<MainWindow> mainWindow;
    QString ticked;
    QPoint payeeAt;
};

TEST_P(MenuReload, ReloadsWhatTheWindowChangedAndNoMore)
{
    const ReloadCase& c = GetParam();
    // The answer must be installed before the item is chosen, because the modal opens inside
    // `choose`.
    Answer a = c.drive(*this);
    choose(c.item);
    ASSERT_EQ(a.seen(), 1) << "the window did not open";

    const bool everything = c.expect == ReloadPart::Everything;
    const bool layout = everything || c.expect == ReloadPart::LayoutOnly;
    const bool requeried = everything || c.expect == ReloadPart::Register;

    EXPECT_EQ(mainWindow->checkPicture()->control(19)->pos() != payeeAt, layout) << "check picture's layout";
    // A requery clears the ticks, so the line falls back to its bare caption; otherwise it must
    // match the text saved in SetUp.
    EXPECT_EQ(mainWindow->selectionLineText(), requeried ? QStringLiteral("Current Selected Check:") : ticked) << "ticks";
    EXPECT_EQ(mainWindow->checkAfterDate()->date(), everything ? QDate(2014, 2, 20) : QDate(2014, 1, 1)) << "filter date";
    EXPECT_EQ(mainWindow->windowTitle() != QStringLiteral("before"), everything) << "caption";
    // Filter reset: the January check drops out; requeried: the new check shows.
    const int rows = everything ? 3 : requeried ? 4 : 3;
    EXPECT_EQ(mainWindow->model()->rowCount(), rows) << "register rows";
}

// Every case changes the account while its window is open, then closes, cancels or rejects the
// window, so the result depends only on the item chosen.
const ReloadCase kCases[] = {
    {"CheckSetupClosed", "McheckSetup", ReloadPart::Everything,
     [](MenuReload& t) {
         // Closing check setup without updating still counts as a full reload.
         return answer<CheckSetupDialog>([&t](CheckSetupDialog* f) {
             t.changeBehind();
             f->close();
         });
     }},
    {"CheckSetupUpdated", "McheckSetup", ReloadPart::Everything,
     [](MenuReload& t) {
         return answer<CheckSetupDialog>([&t](CheckSetupDialog* f) {
             t.changeBehind();
             f->updateButton()->click();
         });
     }},
    {"LayoutSetup", "MLayoutSetup", ReloadPart::LayoutOnly,
     [](MenuReload& t) {
         return answer<LayoutDesignerDialog>([&t](LayoutDesignerDialog* f) {
             t.changeBehind();
             f->closeButton()->click();
         });
     }},
    {"StubSetup", "MStuSetup", ReloadPart::Nothing,
     [](MenuReload& t) {
         return answer<StubDesignerDialog>([&t](StubDesignerDialog* f) {
             t.changeBehind();
             f->closeButton()->click();
         });
     }},
    {"PrintBlankChecks", "MenuItem13", ReloadPart::Nothing,
     [](MenuReload& t) {
         return answer<BlankChecksDialog>([&t](BlankChecksDialog* f) {
             t.changeBehind();
             f->reject();
         });
     }},
    {"Report", "MenuReport", ReloadPart::Nothing,
     [](MenuReload& t) {
         return answer<CheckReportDialog>([&t](CheckReportDialog* f) {
             t.changeBehind();
             f->reject();
         });
     }},
    {"ImportChecks", "MenuItem5", ReloadPart::Register,
     [](MenuReload& t) {
         // A rejected import still requeries the register, while the layout and filter stay as
         // they were.
         return answer<ImportDialog>([&t](ImportDialog* f) {
             t.changeBehind();
             f->reject();
         });
     }},
    {"ExportToCsvFile", "MenuItem6", ReloadPart::Nothing,
     [](MenuReload& t) {
         return answer<ExportDialog>([&t](ExportDialog* f) {
             t.changeBehind();
             f->reject();
         });
     }},
    {"NewAccountCancelled", "MenuItem15", ReloadPart::Nothing,
     [](MenuReload& t) {
         return answer<NewAccountDialog>([&t](NewAccountDialog* f) {
             t.changeBehind();
             f->cancelButton()->click();
         });
     }},
    {"SelectAccountCancelled", "MenuItem16", ReloadPart::Nothing,
     [](MenuReload& t) {
         return answer<SelectAccountDialog>([&t](SelectAccountDialog* f) {
             t.changeBehind();
             f->cancelButton()->click();
         });
     }},
    {"DeleteAccount", "MenuItem17", ReloadPart::Nothing,
     [](MenuReload& t) {
         // Deleting an account opens the account list and is cancelled here, so nothing reloads.
         return answer<SelectAccountDialog>([&t](SelectAccountDialog* f) {
             t.changeBehind();
             f->cancelButton()->click();
         });
     }},
    {"BackupCurrentAccount", "MenuItem18", ReloadPart::Nothing,
     [](MenuReload& t) { return t.copyTo(QStringLiteral("backup.db")); }},
    {"DuplicateCurrentAccount", "MenuItem19", ReloadPart::Nothing,
     [](MenuReload& t) { return t.copyTo(QStringLiteral("duplicate.db")); }},
    {"RestoreAccount", "MenuItem20", ReloadPart::Nothing,
     [](MenuReload& t) {
         return answer<RestoreAccountDialog>([&t](RestoreAccountDialog* f) {
             t.changeBehind();
             f->closeButton()->click();
         });
     }},
    {"About", "MenuItem1", ReloadPart::Nothing,
     [](MenuReload& t) {
         return answer<AboutDialog>([&t](AboutDialog* f) {
             t.changeBehind();
             f->closeButton()->click();
         });
     }},
};

// Names each instantiated test after its case so failures identify the menu item.
INSTANTIATE_TEST_SUITE_P(Menu, MenuReload, ::testing::ValuesIn(kCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Another account made current: everything is reloaded, for that account.
class AccountSwitch : public MenuReload {};

// The check setup runner is replaced by a no-op so adding the account runs no setup window. The
// new account has no checks, so zero rows show.
TEST_F(AccountSwitch, ANewAccountEndedWithOkIsShownWhole)
{
    OnModal<NewAccountDialog> add([](NewAccountDialog* f) {
        f->setCheckSetupRunner([](AccountSession&) {});
        f->accountNameEdit()->setText(QStringLiteral("Shop"));
        f->addButton()->click();
    });
    choose("MenuItem15");
    ASSERT_EQ(add.seen, 1);
    EXPECT_EQ(mainWindow->windowTitle(),
              QStringLiteral("Penvora, Current account:Shop, Database Directory:") + account.folder.path());
    EXPECT_EQ(mainWindow->selectionLineText(), QStringLiteral("Current Selected Check:"));
    EXPECT_EQ(mainWindow->checkAfterDate()->date(), QDate(2014, 2, 20));
    EXPECT_EQ(mainWindow->model()->rowCount(), 0);
    EXPECT_EQ(mainWindow->checkPicture()->label(5)->text(), QStringLiteral("101"));
}

TEST_F(AccountSwitch, ASelectedAccountIsShownWhole)
{
    // The copy is taken while the account still has its three checks. Emptying T104 afterwards
    // means any rows shown must come from the copy.
    ASSERT_TRUE(QFile::copy(account.path(), account.session.accountPath(QStringLiteral("Shop"))));
    account.exec(QStringLiteral("delete from T104"));   // the old account's checks are not the ones shown
    OnModal<SelectAccountDialog> pick([](SelectAccountDialog* f) {
        f->accountList()->setCurrentRow(0);
        f->okButton()->click();
    });
    choose("MenuItem16");
    ASSERT_EQ(pick.seen, 1);
    EXPECT_EQ(account.session.currentAccount(), QStringLiteral("Shop"));
    EXPECT_EQ(mainWindow->windowTitle(),
              QStringLiteral("Penvora,current account:Shop, Database Directory:") + account.folder.path());
    EXPECT_EQ(mainWindow->selectionLineText(), QStringLiteral("Current Selected Check:"));
    EXPECT_EQ(mainWindow->checkAfterDate()->date(), QDate(2014, 2, 20));
    // The copy holds 1001 and 1002 from March and 1003 from January; the reset Feb 20 filter
    // leaves 2.
    EXPECT_EQ(mainWindow->model()->rowCount(), 2);   // the copy's March checks
}

// Runs outside the fixture, so it clears the scripted prompts itself and uses an account without
// checks.
TEST(CheckSetupFromMenu, WhatTheSetupSavedShowsOnTheCheckPicture)
{
    scripted().reset();
    AccountFixture account;
    MainWindow mainWindow(account.session);
    mainWindow.reloadAccount();
    OnModal<CheckSetupDialog> user([](CheckSetupDialog* f) {
        // The apostrophe in the name must come through unchanged to the check picture's label.
        f->bankNameEdit()->setText(QStringLiteral("O'Neil Bank"));
        f->checkNumberEdit()->setText(QStringLiteral("2500"));
        f->updateButton()->click();
    });
    QAction* item = mainWindow.findChild<QAction*>(QStringLiteral("McheckSetup"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    QApplication::processEvents();
    ASSERT_EQ(user.seen, 1);
    EXPECT_TRUE(mainWindow.checkPicture()->label(3)->text().startsWith(QStringLiteral("O'Neil Bank")));
    // The check number entered in setup becomes the session's current check number.
    EXPECT_EQ(account.session.currentCheckNo(), QStringLiteral("2500"));
}

} // namespace
