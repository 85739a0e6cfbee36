/*
 * Drives the account windows (new account, select, delete, backup, duplicate, restore, the backup
 * reminder and About) through the main window's menu actions or by building the dialogs directly,
 * then checks what each leaves in the account folder, the settings file and the shown prompts.
 * Every test starts from the AccountWindows fixture: a fixed clock, a temporary account folder
 * whose Default account holds a few unusual checks and one category, and a scripted() prompt
 * double. Tests queue file-dialog and confirm answers in scripted() before an action asks, then
 * read back its recorded messages, errors, file dialogs and opened URLs. OnModal hooks act on a
 * dialog of the given type while it runs modally, and rowsOf compares files by their stored
 * values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "register/RegisterModel.h"
#include "print/BlankChecks.h"
#include "accounts/BackupReminderDialog.h"
#include "setup/CheckSetupDialog.h"
#include "app/AboutDialog.h"
#include "support/ModalDriver.h"
#include "accounts/NewAccountDialog.h"
#include "accounts/RestoreAccountDialog.h"
#include "accounts/SelectAccountDialog.h"
#include "entry/CheckEntryDialog.h"
#include "platform/AppError.h"
#include "platform/ErrorBoundary.h"
#include "platform/Report.h"
#include "store/ProgramLock.h"
#include "store/AccountCopy.h"
#include "store/AccountFiles.h"
#include "store/CraftedSource.h"
#include "support/AccountFixture.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "store/WebAddresses.h"

using namespace penvora;
using namespace penvora::test;

namespace {



// Collects the text of each row in display order, so a dialog's list can be compared with a
// QStringList in one expectation; an empty list gives an empty QStringList.
QStringList listed(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Every row of the checks, categories and settings, as stored.
QStringList rowsOf(const QString& path)
{
    // The rows of all four queries go into one list, so two files compare equal only if every
    // table matches and each table's rows come in the same order.
    QStringList out;
    // quote() renders each value with its storage type visible, so a copy that turned the text
    // 'abc' in Amount into a number, or cut the 300-character payee, would no longer match; order
    // by rowid fixes the row order, and T200 is compared by its row count only.
    for (const char* sql : {"select quote(CheckID)||quote(CheckNo)||quote(Payee)||quote(Amount) from T104 order by rowid",
                            "select quote(ID)||quote(Field1) from T111 order by rowid",
                            "select quote(BankName)||quote(CurrentCheckNo)||quote(CheckNoPrefix) from T100",
                            "select count(*) from T200"}) {
        // A fresh dataset per query on the given path; the file is only read, so calling this on a
        // live account changes nothing in it.
        SqliteDataset rows(path);
        rows.open(QString::fromLatin1(sql), {});
        for (int row = 0; row < rows.recordCount(); ++row)
            out << rows.value(row, 0).toString();
    }
    return out;
}

// Shared fixture: members are built in declaration order, so the fixed clock exists before the
// account folder and its Default account are made.
class AccountWindows : public ::testing::Test {
protected:
    // The clock is pinned so that names built from the current day, such as the proposed backup
    // file name, are the same on every run.
    AccountWindows() : clock(QDateTime(QDate(2014, 3, 20), QTime(9, 30)))
    {
        // Clears answers and recordings left by an earlier test, so each expectation on scripted()
        // sees only this test's prompts.
        scripted().reset();
        // A 300-character payee and a payee with an apostrophe make sure that copies keep long
        // text whole and quote it correctly.
        account.addCheck(101, QString(300, QLatin1Char('P')), 12.5);
        account.addCheck(102, QStringLiteral("O'Neil"), 0.1);
        // Text stored in numeric columns, so copies and restores are shown to carry values through
        // untouched rather than converting them by column type.
        account.exec(QStringLiteral("insert into T104 (CheckID, CheckNo, Amount) values ('x', 'text', 'abc')"));
        // One category row, so T111 is never empty and comparisons of it prove something.
        account.exec(QStringLiteral("insert into T111 (ID, Field1) values (1, 'Rent')"));
    }
    // The handler is cleared on teardown because a test may install one that captures its own
    // locals by reference.
    ~AccountWindows() override { setEndProgramHandler({}); }

    // Builds the main window on the fixture's session and loads the current account; tests that
    // use menu actions call this first, and calling it again destroys the previous window.
    MainWindow& open()
    {
        mainWindow = std::make_unique<MainWindow>(account.session);
        mainWindow->reloadAccount();
        return *mainWindow;
    }

    // Looks the action up by object name; the ASSERT only leaves this helper, so a missing action
    // fails the test without triggering anything.
    void choose(const char* name)
    {
        QAction* action = mainWindow->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
        // Lets the events queued by the action run before the test checks what it did.
        QApplication::processEvents();
    }

    // The account folder, which is the program folder for these tests: account files, backups
    // proposed there and settings.xml all live in it.
    QString folder() const { return account.folder.path(); }
    QString file(const QString& name) const { return account.folder.file(name); }
    // Creates the account file at the path the session derives from the name; "Shop" becomes
    // Shop.db in the folder, as the new-account test checks.
    void makeAccount(const QString& name) { createAccountFile(account.session.accountPath(name)); }

    FixedClock clock;
    AccountFixture account;
    // Stays null until open() is called; tests that build dialogs directly never create it.
    std::unique_ptr<MainWindow> mainWindow;
};

} // namespace

// --- new account -------------------------------------------------------------

TEST_F(AccountWindows, NewAccountIsMadeCurrentRememberedAndSetUpBeforeTheReload)
{
    // The window must exist before the menu action is triggered, and its caption is read during
    // setup.
    open();
    QString captionDuringSetup;
    QString accountDuringSetup;
    // Swapping in a runner keeps the real check setup dialog from opening and records the session
    // and caption as they are while setup runs.
    OnModal<NewAccountDialog> add([&](NewAccountDialog* dialog) {
        EXPECT_EQ(dialog->accountNameEdit()->accessibleName(), QStringLiteral("Account Name:"));
        dialog->setCheckSetupRunner([&](AccountSession& session) {
            accountDuringSetup = session.currentAccount();
            captionDuringSetup = mainWindow->windowTitle();
        });
        // Typed with outer blanks; the expectations below want "Shop", so the dialog trims before
        // it names the file.
        dialog->accountNameEdit()->setText(QStringLiteral("  Shop  "));
        QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
    });
    // The action that opens the new account dialog; the hook above handles it while it runs
    // modally.
    choose("MenuItem15");
    ASSERT_EQ(add.seen, 1);
    EXPECT_EQ(accountDuringSetup, QStringLiteral("Shop"));
    EXPECT_FALSE(captionDuringSetup.contains(QStringLiteral("Shop")));   // reloaded only afterwards
    EXPECT_TRUE(mainWindow->windowTitle().contains(QStringLiteral("Current account:Shop")));
    EXPECT_EQ(account.session.currentAccount(), QStringLiteral("Shop"));
    EXPECT_EQ(account.session.registerRows().fileName(), file(QStringLiteral("Shop.db")));
    EXPECT_EQ(account.session.settingsFile().lastAccount(), QStringLiteral("Shop"));
    // The new file is a complete account file, not just an empty SQLite file.
    EXPECT_EQ(inspectAccountFile(file(QStringLiteral("Shop.db"))).kind, AccountFileState::Kind::Sound);
    // The reload after setup loaded the new, empty register, not Default's rows.
    EXPECT_EQ(mainWindow->model()->rowCount(), 0);   // the new account's empty register
    EXPECT_TRUE(scripted().messages.isEmpty());
}

TEST_F(AccountWindows, NewAccountOpensTheCheckSetupOfTheNewAccount)
{
    // No runner is swapped in here, so the dialog opens the real check setup dialog, caught by the
    // first hook.
    open();
    QString setupAccount;
    // Registered before the new-account hook, while the check setup dialog opens from inside the
    // new-account dialog.
    OnModal<CheckSetupDialog> setup([&](CheckSetupDialog* dialog) {
        setupAccount = account.session.currentAccount();
        // The check setup dialog has no parent widget.
        EXPECT_EQ(dialog->parent(), nullptr);
        // Rejecting stands for closing the setup without saving.
        dialog->reject();
    });
    OnModal<NewAccountDialog> add([&](NewAccountDialog* dialog) {
        dialog->accountNameEdit()->setText(QStringLiteral("Travel"));
        QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
    });
    choose("MenuItem15");
    EXPECT_EQ(setup.seen, 1);
    EXPECT_EQ(setupAccount, QStringLiteral("Travel"));
    // Closed without saving, the dialog still ends with OK: the window shows
    // the new account.
    EXPECT_TRUE(mainWindow->windowTitle().contains(QStringLiteral("Current account:Travel")));
}

// One refused name: typed is what goes into the name field, message is a fragment the single shown
// message must contain, and fieldAfter is the field's text after the refusal.
struct RefusedName {
    const char* name;
    QString typed;
    const char* message;    // part of the one message shown
    // Differs by case: a name that is already in use clears the field, while the other refusals
    // leave the typed text as it was.
    const char* fieldAfter;
};

// Runs the refusal test once for each RefusedName value below.
class NewAccountRefuses : public AccountWindows, public ::testing::WithParamInterface<RefusedName> {};

// Built without the main window, so the dialog can be driven by plain clicks and no modal hook is
// needed.
TEST_P(NewAccountRefuses, WithAMessageAndNothingMade)
{
    // Snapshots of the folder listing and the settings bytes, so the test can prove a refusal
    // creates no file and writes no settings.
    const QStringList before = folderEntries(folder());
    const QByteArray settings = fileBytes(file(QStringLiteral("settings.xml")));
    NewAccountDialog dialog(account.session);
    // Any call of the runner fails the test, since no check setup may start for a refused name.
    dialog.setCheckSetupRunner([](AccountSession&) { ADD_FAILURE() << "check setup opened"; });
    dialog.accountNameEdit()->setText(GetParam().typed);
    dialog.addButton()->click();
    ASSERT_EQ(scripted().messages.size(), 1);
    EXPECT_TRUE(scripted().messages[0].contains(QString::fromUtf8(GetParam().message)))
        << scripted().messages[0].toStdString();
    EXPECT_EQ(dialog.accountNameEdit()->text().toStdString(), GetParam().fieldAfter);
    // The dialog must still be open rather than accepted after a refusal.
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(folderEntries(folder()), before);
    EXPECT_EQ(fileBytes(file(QStringLiteral("settings.xml"))), settings);
    EXPECT_EQ(account.session.currentAccount(), QStringLiteral("Default"));
}

// " Default " trims to Default, whose file already exists; a name of blanks only, a path climbing
// out of the folder, a leading dot and a colon are each refused, and the last argument names each
// instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewAccountRefuses,
    ::testing::Values(
        RefusedName{"Empty", QStringLiteral("   "), "Account is not blank.", "   "},
        RefusedName{"NameInUse", QStringLiteral(" Default "),
                    "The database for Default.db exists, Please open it for editing.", ""},
        RefusedName{"ParentFolder", QStringLiteral("../Elsewhere"), "cannot be used", "../Elsewhere"},
        RefusedName{"LeadingDot", QStringLiteral(".Hidden"), "cannot be used", ".Hidden"},
        RefusedName{"Colon", QStringLiteral("Bank:Main"), "cannot be used", "Bank:Main"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// --- select and delete -----------------------------------------------------

TEST_F(AccountWindows, SelectListsTheOtherAccountsAndOpensTheChosenOneAgainAtTheNextStart)
{
    // Shop is made before Home, yet the list expects Home first, so the dialog sorts the names;
    // Default, the current account, is left out.
    makeAccount(QStringLiteral("Shop"));
    makeAccount(QStringLiteral("Home"));
    open();
    OnModal<SelectAccountDialog> pick([&](SelectAccountDialog* dialog) {
        EXPECT_EQ(listed(dialog->accountList()), (QStringList{QStringLiteral("Home"), QStringLiteral("Shop")}));
        // The first entry is selected on opening, so OK without a choice opens the first account
        // listed.
        EXPECT_EQ(dialog->selectedName(), QStringLiteral("Home"));   // the first entry
        // In its select purpose the dialog shows OK and hides Delete; the delete test checks the
        // reverse.
        EXPECT_TRUE(dialog->okButton()->isVisible());
        EXPECT_FALSE(dialog->deleteButton()->isVisible());
        // Row 1 is Shop, because the list is sorted.
        dialog->accountList()->setCurrentRow(1);
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    choose("MenuItem16");
    ASSERT_EQ(pick.seen, 1);
    EXPECT_EQ(account.session.currentAccount(), QStringLiteral("Shop"));
    // The whole caption is compared, so a wrong separator or folder text fails here and not only a
    // missing name.
    EXPECT_EQ(mainWindow->windowTitle(),
              QStringLiteral("Penvora,current account:Shop, Database Directory:") + folder());
    EXPECT_EQ(mainWindow->model()->rowCount(), 0);

    // A new session on the same folder reads the settings file from scratch, so the chosen account
    // must have been written there, not only held in memory.
    AccountSession restart(folder());
    restart.openLastAccount();
    EXPECT_EQ(restart.currentAccount(), QStringLiteral("Shop"));
}

TEST_F(AccountWindows, SelectOpensANameWithOuterBlanksAsItsVeryFile)
{
    // Made directly, without the trimming the new-account dialog does, so the account's name keeps
    // its outer blanks.
    makeAccount(QStringLiteral(" Spaced "));
    open();
    // No row is chosen, so OK opens the first and only entry.
    OnModal<SelectAccountDialog> pick(
        [&](SelectAccountDialog* dialog) { QTest::mouseClick(dialog->okButton(), Qt::LeftButton); });
    choose("MenuItem16");
    // Select does not trim: the name and its file keep the blanks exactly as listed.
    EXPECT_EQ(account.session.currentAccount(), QStringLiteral(" Spaced "));
    EXPECT_EQ(account.session.registerRows().fileName(), file(QStringLiteral(" Spaced .db")));
}

// "&", "<" and ">" are plain name characters: the settings line holds the
// name raw between its quotes, and the next start reads it back whole.
TEST_F(AccountWindows, AnAccountNamedWithAnAmpersandIsMadeListedSelectedAndStartedOn)
{
    const QString name = QStringLiteral("Smith & Jones");
    // The settings file as supplied with the program, used below to show that only the
    // last-account value changes.
    const QByteArray supplied = fileBytes(QStringLiteral(PENVORA_RESOURCES "/settings.xml"));
    open();
    {
        OnModal<NewAccountDialog> add([&](NewAccountDialog* dialog) {
            // An empty runner skips check setup, so only the naming, the file and the settings are
            // tested.
            dialog->setCheckSetupRunner([](AccountSession&) {});
            dialog->accountNameEdit()->setText(name);
            QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
        });
        choose("MenuItem15");
        ASSERT_EQ(add.seen, 1);
    }
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(account.session.currentAccount(), name);
    EXPECT_EQ(inspectAccountFile(file(QStringLiteral("Smith & Jones.db"))).kind, AccountFileState::Kind::Sound);
    // The saved settings equal the supplied file with only the value replaced, and the ampersand
    // is written raw rather than as an entity.
    EXPECT_EQ(fileBytes(file(QStringLiteral("settings.xml"))),
              QByteArray(supplied).replace("value=\"Default\"", "value=\"Smith & Jones\""));

    // Select back to Default, then to the new name again; each time the list holds only the one
    // account that is not current.
    for (const QString& next : {QStringLiteral("Default"), name}) {
        OnModal<SelectAccountDialog> pick([&](SelectAccountDialog* dialog) {
            EXPECT_EQ(listed(dialog->accountList()), QStringList{next});
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        });
        choose("MenuItem16");
        ASSERT_EQ(pick.seen, 1);
        EXPECT_EQ(account.session.currentAccount(), next);
    }
    EXPECT_EQ(mainWindow->windowTitle(),
              QStringLiteral("Penvora,current account:Smith & Jones, Database Directory:") + folder());
    EXPECT_EQ(account.session.registerRows().fileName(), file(QStringLiteral("Smith & Jones.db")));
    EXPECT_TRUE(scripted().errors.isEmpty()) << scripted().errors.join(QLatin1Char('\n')).toStdString();

    // The next start, as the program starts.
    AccountSession restart(folder());
    // Starts the way the program does; runGuarded returns true when the block runs through without
    // ending the start, and startAccount is expected to return an empty string.
    ProgramLock lock;
    EXPECT_TRUE(runGuarded([&] { EXPECT_EQ(startAccount(restart, lock), QString()); }));
    EXPECT_EQ(restart.currentAccount(), name);
    EXPECT_EQ(restart.registerRows().fileName(), file(QStringLiteral("Smith & Jones.db")));
}

TEST_F(AccountWindows, WithOnlyTheCurrentAccountSelectListsNothingAndOkChangesNothing)
{
    // Only Default exists, and it is current.
    open();
    const QString caption = mainWindow->windowTitle();
    OnModal<SelectAccountDialog> pick([&](SelectAccountDialog* dialog) {
        // The current account is never listed, so the list is empty.
        EXPECT_EQ(dialog->accountList()->count(), 0);
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    choose("MenuItem16");
    EXPECT_EQ(pick.seen, 1);
    EXPECT_EQ(account.session.currentAccount(), QStringLiteral("Default"));
    // The caption is unchanged, so OK with nothing listed neither reloads nor switches.
    EXPECT_EQ(mainWindow->windowTitle(), caption);
}

TEST_F(AccountWindows, DeleteAsksRemovesTheFileAndStaysOpen)
{
    makeAccount(QStringLiteral("Shop"));
    makeAccount(QStringLiteral("Home"));
    open();
    // The register's row count before deleting; it must be the same at the end, since deleting
    // another account does not reload the current one.
    const int rows = mainWindow->model()->rowCount();
    OnModal<SelectAccountDialog> del([&](SelectAccountDialog* dialog) {
        // In its delete purpose the dialog swaps the buttons, hiding OK and showing Delete.
        EXPECT_FALSE(dialog->okButton()->isVisible());
        EXPECT_TRUE(dialog->deleteButton()->isVisible());
        // Delete with no selection only shows a prompt; the message checked next is the first one
        // recorded.
        dialog->accountList()->clearSelection();
        dialog->deleteButton()->click();
        EXPECT_EQ(scripted().messages.value(0), QStringLiteral("Select the account to delete please!"));

        // Row 0 is Home, because the list is sorted.
        dialog->accountList()->setCurrentRow(0);   // Home
        // Answers are used in order: the first click gets No and keeps the file, the second gets
        // Yes.
        scripted().confirmAnswers = {false, true};
        dialog->deleteButton()->click();   // No
        EXPECT_TRUE(QFile::exists(file(QStringLiteral("Home.db"))));
        dialog->deleteButton()->click();   // Yes
        // Both clicks asked the same question, so No changed neither the selection nor the
        // wording.
        EXPECT_EQ(scripted().shown.filter(QStringLiteral("confirm:")),
                  (QStringList{QStringLiteral("confirm: Confirmation | Are you sure you want to delete \"Home\"?"),
                               QStringLiteral("confirm: Confirmation | Are you sure you want to delete \"Home\"?")}));
        EXPECT_FALSE(QFile::exists(file(QStringLiteral("Home.db"))));
        EXPECT_EQ(listed(dialog->accountList()), QStringList{QStringLiteral("Shop")});
        EXPECT_EQ(scripted().messages.last(), QStringLiteral("Delete complete!"));
        // Nothing stays selected after a delete, so a second click with no choice would show the
        // prompt again.
        EXPECT_TRUE(dialog->selectedName().isEmpty());
        // The dialog stays open for further deletes and is closed only by Cancel.
        EXPECT_TRUE(dialog->isVisible());
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    });
    choose("MenuItem17");
    EXPECT_EQ(del.seen, 1);
    EXPECT_EQ(account.session.currentAccount(), QStringLiteral("Default"));
    EXPECT_EQ(mainWindow->model()->rowCount(), rows);
}

// A file gone behind the window's back: the entry leaves the list, no
// error; the window goes on deleting.
TEST_F(AccountWindows, DeletingAnAccountWhoseFileIsGoneTakesItOffTheList)
{
    // Made in this order, yet listed sorted below.
    makeAccount(QStringLiteral("Home"));
    makeAccount(QStringLiteral("Shop"));
    open();
    OnModal<SelectAccountDialog> del([&](SelectAccountDialog* dialog) {
        // No ASSERT in here: the window must be closed whatever is found.
        EXPECT_EQ(listed(dialog->accountList()), (QStringList{QStringLiteral("Home"), QStringLiteral("Shop")}));
        // The file is removed and a stale journal left in its place while the dialog is open, so
        // the dialog's list is out of date.
        QFile::remove(file(QStringLiteral("Home.db")));
        account.folder.write(QStringLiteral("Home.db-journal"), "stale");
        dialog->accountList()->setCurrentRow(0);
        // One Yes for each of the two deletes in this hook.
        scripted().confirmAnswers = {true, true};
        QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
        EXPECT_EQ(listed(dialog->accountList()), QStringList{QStringLiteral("Shop")});
        EXPECT_TRUE(scripted().errors.isEmpty()) << scripted().errors.join(QLatin1Char('\n')).toStdString();
        // Exactly one message and no error: the gone-file notice replaces "Delete complete!" for
        // this entry.
        EXPECT_EQ(scripted().messages.size(), 1);
        EXPECT_EQ(scripted().messages.value(0),
                  QStringLiteral("The account file \"%1\" was already gone, so there was nothing to delete; "
                                 "\"Home\" is no longer listed.")
                      .arg(file(QStringLiteral("Home.db"))));
        // The journal is removed as well, even though its account file was already gone.
        EXPECT_FALSE(QFile::exists(file(QStringLiteral("Home.db-journal"))));

        // Looks up Shop by name, because the list shrank and the rows moved.
        dialog->accountList()->setCurrentRow(int(listed(dialog->accountList()).indexOf(QStringLiteral("Shop"))));
        QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
        EXPECT_FALSE(listed(dialog->accountList()).contains(QStringLiteral("Shop")));
        EXPECT_EQ(scripted().messages.value(scripted().messages.size() - 1), QStringLiteral("Delete complete!"));
        EXPECT_FALSE(QFile::exists(file(QStringLiteral("Shop.db"))));
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    });
    choose("MenuItem17");
    EXPECT_EQ(del.seen, 1);
    // Only the current account and the settings remain, with no journals left behind.
    EXPECT_EQ(folderEntries(folder()), (QStringList{QStringLiteral("Default.db"), QStringLiteral("settings.xml")}));
}

TEST_F(AccountWindows, ADeleteThatFailsIsReportedAndTheEntryStays)
{
    makeAccount(QStringLiteral("Shop"));
    // Built directly and shown without a modal loop, so the test can change files and click after
    // the list has been filled.
    SelectAccountDialog dialog(account.session);
    dialog.setPurpose(SelectAccountDialog::Purpose::DeleteAccounts);
    dialog.show();
    ASSERT_EQ(listed(dialog.accountList()), QStringList{QStringLiteral("Shop")});
    // Replaced behind the window's back by something no delete removes.
    QFile::remove(file(QStringLiteral("Shop.db")));
    // A folder with content at the account file's path can't be removed by a file delete, so the
    // delete must fail.
    QDir(folder()).mkpath(QStringLiteral("Shop.db/inside"));
    scripted().confirmAnswers = {true};
    QTest::mouseClick(dialog.deleteButton(), Qt::LeftButton);
    // A failed delete keeps the entry, reports one error naming the path, and shows no success
    // message.
    EXPECT_EQ(listed(dialog.accountList()), QStringList{QStringLiteral("Shop")});
    ASSERT_EQ(scripted().errors.size(), 1);
    EXPECT_TRUE(scripted().errors[0].contains(file(QStringLiteral("Shop.db"))));
    EXPECT_FALSE(scripted().messages.contains(QStringLiteral("Delete complete!")));
}

// The file goes but its journal stays: the entry leaves the list (there is
// no account left to delete), and the one message says what stays and why,
// in place of the success.
TEST_F(AccountWindows, ADeleteWhoseJournalStaysTakesTheEntryOffAndNamesTheJournal)
{
    makeAccount(QStringLiteral("Shop"));
    makeAccount(QStringLiteral("Home"));
    SelectAccountDialog dialog(account.session);
    dialog.setPurpose(SelectAccountDialog::Purpose::DeleteAccounts);
    dialog.show();
    ASSERT_EQ(listed(dialog.accountList()), (QStringList{QStringLiteral("Home"), QStringLiteral("Shop")}));
    // Something no delete of a file removes, where SQLite keeps its journal.
    QDir(folder()).mkpath(QStringLiteral("Shop.db-journal/inside"));
    // Row 1 is Shop; the second queued Yes is for the Home delete further down.
    dialog.accountList()->setCurrentRow(1);
    scripted().confirmAnswers = {true, true};
    QTest::mouseClick(dialog.deleteButton(), Qt::LeftButton);
    // The account file itself is gone, so the entry leaves the list and the selection is cleared.
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("Shop.db"))));
    EXPECT_EQ(listed(dialog.accountList()), QStringList{QStringLiteral("Home")});
    EXPECT_TRUE(dialog.selectedName().isEmpty());
    ASSERT_EQ(scripted().errors.size(), 1);
    const QString said = scripted().errors[0];
    EXPECT_TRUE(
        said.contains(QStringLiteral("The account file \"%1\" was deleted").arg(file(QStringLiteral("Shop.db")))))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QLatin1Char('"') + file(QStringLiteral("Shop.db-journal")) + QLatin1Char('"')))
        << said.toStdString();
    // The error includes the system's text for EISDIR, the error raised when a file operation
    // meets a folder.
    EXPECT_TRUE(said.contains(systemErrorText(EISDIR))) << said.toStdString();
    // The report goes to errors only; no success message appears beside it.
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(QLatin1Char('\n')).toStdString();

    // The window goes on deleting.
    dialog.accountList()->setCurrentRow(0);
    QTest::mouseClick(dialog.deleteButton(), Qt::LeftButton);
    // This delete goes through normally, so the only message is the success.
    EXPECT_EQ(scripted().messages, QStringList{QStringLiteral("Delete complete!")});
    EXPECT_TRUE(listed(dialog.accountList()).isEmpty());
    // Still open after the list became empty.
    EXPECT_TRUE(dialog.isVisible());
}

// --- backup and duplicate --------------------------------------------------

TEST_F(AccountWindows, BackupProposesTheDatedNameAndCopiesEveryRow)
{
    open();
    // A folder outside the program folder, standing for removable storage.
    TempFolder usb;
    scripted().saveFileAnswers = {usb.file(QStringLiteral("PenvoraDB_bk2014-03-20"))};   // typed without ".db"
    // The menu backup action; it asks for a file name through the scripted save dialog.
    choose("MenuItem18");
    ASSERT_EQ(scripted().fileDialogs.size(), 1);
    // The one save dialog recorded, with its title, proposed name, starting folder and filter.
    const auto& d = scripted().fileDialogs[0];
    EXPECT_EQ(d.title, QStringLiteral("Enter backup file name"));
    // The proposed name is built from a fixed prefix and the clock's day, with ".db" added.
    EXPECT_EQ(d.fileName, QStringLiteral("PenvoraDB_bk2014-03-20.db"));
    EXPECT_EQ(d.folder, folder());
    EXPECT_EQ(d.filter, QStringLiteral("DB Format(*.db)"));
    // The file dialog's own overwrite question is turned off; the program asks itself, as the next
    // test shows.
    EXPECT_FALSE(d.confirmOverwrite);
    EXPECT_EQ(scripted().messages, QStringList{QStringLiteral("Backup success!")});
    EXPECT_EQ(rowsOf(usb.file(QStringLiteral("PenvoraDB_bk2014-03-20.db"))), rowsOf(account.path()));
    // ".db" was added to the typed name, and the backup left nothing else, such as a journal, in
    // the folder.
    EXPECT_EQ(folderEntries(usb.path()), QStringList{QStringLiteral("PenvoraDB_bk2014-03-20.db")});
}

TEST_F(AccountWindows, TheReplaceQuestionIsTheOnlyOneAndNoKeepsTheFile)
{
    open();
    TempFolder usb;
    // An existing file that the backup must not touch unless the user agrees.
    const QString target = usb.write(QStringLiteral("old.db"), "old content");
    // One save answer for each of the two backups below, and No then Yes for the replace question.
    scripted().saveFileAnswers = {target, target};
    scripted().confirmAnswers = {false, true};
    choose("MenuItem18");
    // The first backup asked only the program's own replace question, and No ended it silently
    // with the file unchanged.
    EXPECT_EQ(scripted().shown.filter(QStringLiteral("confirm:")),
              QStringList{QStringLiteral("confirm: Confirmation save | The file already exist, are you sure replace?")});
    EXPECT_TRUE(scripted().messages.isEmpty());
    EXPECT_EQ(fileBytes(target), QByteArray("old content"));

    choose("MenuItem18");
    // The second backup got Yes, replaced the old bytes and copied every row.
    EXPECT_EQ(scripted().messages, QStringList{QStringLiteral("Backup success!")});
    EXPECT_EQ(rowsOf(target), rowsOf(account.path()));
}

// The day's backup offered again, in the program folder: the replace
// question, and Yes puts the account as it is now in its place; nothing else
// of the folder changes.
TEST_F(AccountWindows, ASecondBackupOnTheSameDayAsksAndYesReplacesTheFirst)
{
    open();
    // The same path the dialog proposes, placed in the program folder.
    const QString offered = file(QStringLiteral("PenvoraDB_bk2014-03-20.db"));
    scripted().saveFileAnswers = {offered};
    choose("MenuItem18");
    ASSERT_EQ(scripted().messages, QStringList{QStringLiteral("Backup success!")});
    // The bytes of the first backup, used to prove that No keeps it.
    const QByteArray firstBackup = fileBytes(offered);

    // A new check, so the second backup can be told apart from the first by its rows.
    account.addCheck(103, QStringLiteral("Later"), 7);
    // Bytes of every other file in the folder, including Default.db and settings.xml, to prove the
    // replace touches only the backup.
    QMap<QString, QByteArray> others;
    for (const QString& name : folderEntries(folder()))
        if (file(name) != offered)
            others[name] = fileBytes(file(name));
    // Clears the first backup's recordings, so the counts below cover only the two later backups.
    scripted().reset();
    scripted().saveFileAnswers = {offered, offered};
    scripted().confirmAnswers = {false, true};

    choose("MenuItem18");   // No: the first backup stays
    // The same day gives the same proposed name again.
    EXPECT_EQ(scripted().fileDialogs.value(0).fileName, QStringLiteral("PenvoraDB_bk2014-03-20.db"));
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fileBytes(offered), firstBackup);

    choose("MenuItem18");   // Yes: replaced
    // Both later backups asked the replace question once each.
    EXPECT_EQ(scripted().shown.filter(QStringLiteral("confirm:")),
              QStringList(2, QStringLiteral("confirm: Confirmation save | The file already exist, are you sure replace?")));
    EXPECT_TRUE(scripted().errors.isEmpty()) << scripted().errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(scripted().messages, QStringList{QStringLiteral("Backup success!")});
    EXPECT_EQ(rowsOf(offered), rowsOf(account.path()));
    // Exactly one 'Later' row: the replaced file holds the account as it is now, not the first
    // backup.
    EXPECT_EQ(rowsOf(offered).filter(QStringLiteral("'Later'")).size(), 1);
    QMap<QString, QByteArray> othersAfter;
    for (const QString& name : folderEntries(folder()))
        if (file(name) != offered)
            othersAfter[name] = fileBytes(file(name));
    EXPECT_EQ(othersAfter, others);
}

TEST_F(AccountWindows, ABackupOrDuplicateOntoTheCurrentAccountIsRefused)
{
    open();
    const QStringList before = rowsOf(account.path());
    // The first answer is the current file itself; the second reaches the same file only once
    // "/./" is removed and ".db" is added, so both spellings must be caught.
    scripted().saveFileAnswers = {account.path(), folder() + QStringLiteral("/./Default")};
    // Backup takes the first answer and duplicate the second.
    choose("MenuItem18");
    choose("MenuItem19");
    ASSERT_EQ(scripted().messages.size(), 2);
    for (const QString& m : scripted().messages)
        EXPECT_TRUE(m.contains(QStringLiteral("current account's own file"))) << m.toStdString();
    // The refusal comes before any replace question, so the account is never opened for writing.
    EXPECT_TRUE(scripted().shown.filter(QStringLiteral("confirm:")).isEmpty());
    EXPECT_EQ(rowsOf(account.path()), before);
}

TEST_F(AccountWindows, DuplicateHasNoPresetNameAndKeepsTheLastOne)
{
    open();
    scripted().saveFileAnswers = {file(QStringLiteral("Copy.db"))};
    choose("MenuItem19");
    // Duplicate proposes no file name, unlike backup.
    EXPECT_EQ(scripted().fileDialogs.value(0).fileName, QString());
    EXPECT_EQ(scripted().fileDialogs.value(0).title, QStringLiteral("Enter backup file name"));
    EXPECT_EQ(scripted().messages, QStringList{QStringLiteral("Duplicate success!")});
    EXPECT_EQ(rowsOf(file(QStringLiteral("Copy.db"))), rowsOf(account.path()));

    // A duplicate in the program folder is another account; cancelling the
    // next one says nothing.
    EXPECT_EQ(accountNames(folder(), QStringLiteral("*.db"), account.session.currentAccount()),
              QStringList{QStringLiteral("Copy")});
    // No save answer is queued, so the dialog counts as cancelled.
    choose("MenuItem19");
    // The second dialog starts from the path chosen the first time.
    EXPECT_EQ(scripted().fileDialogs.value(1).fileName, file(QStringLiteral("Copy.db")));
    // Cancelling added no message.
    EXPECT_EQ(scripted().messages.size(), 1);
}

// --- restore ---------------------------------------------------------------

class RestoreWindow : public AccountWindows {
protected:
    // A backup of the current account outside the program folder.
    QString backupElsewhere(const QString& name)
    {
        // Copies the current account's file to the outside folder under the given name.
        const QString path = usb.file(name);
        copyAccountFile(account.session, account.path(), path, false);
        return path;
    }
    // The outside folder that backups are restored from.
    TempFolder usb;
};

TEST_F(RestoreWindow, CopiesTheBackupInAsAnAccountOfItsOwn)
{
    open();
    const QString backup = backupElsewhere(QStringLiteral("Saved.db"));
    OnModal<RestoreAccountDialog> restore([&](RestoreAccountDialog* dialog) {
        // Queued inside the hook, just before the click opens the file dialog.
        scripted().openFileAnswers = {backup};
        QTest::mouseClick(dialog->selectBackupButton(), Qt::LeftButton);
        // The restore dialog stays open after a successful restore; only Close ends it.
        EXPECT_TRUE(dialog->isVisible());
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    });
    choose("MenuItem20");
    ASSERT_EQ(restore.seen, 1);
    const auto& d = scripted().fileDialogs.value(0);
    EXPECT_EQ(d.title, QStringLiteral("select file"));
    EXPECT_EQ(d.filter, QStringLiteral("Databases Format(*.db)"));
    // The file dialog starts in the program folder even though the backup is elsewhere.
    EXPECT_EQ(d.folder, folder());
    EXPECT_EQ(scripted().messages,
              QStringList{QStringLiteral("The database Saved.db has been successfully restored.")});
    // The restored account takes the backup's file name and holds the current account's rows.
    EXPECT_EQ(rowsOf(file(QStringLiteral("Saved.db"))), rowsOf(account.path()));
    // Restoring doesn't switch accounts; the restored one shows up only in the list of other
    // accounts.
    EXPECT_EQ(account.session.currentAccount(), QStringLiteral("Default"));
    EXPECT_EQ(accountNames(folder(), QStringLiteral("*.db"), account.session.currentAccount()),
              QStringList{QStringLiteral("Saved")});
}

// A backup whose column names carry SQL: the restore runs none of it, the
// current account stays as it was, and the restored account holds the
// backup's rows, the crafted column as a column under its own name.
TEST_F(RestoreWindow, ABackupWhoseNamesCarrySqlRunsNoneOfIt)
{
    open();
    // The current account's rows before the restore, to prove that nothing from the backup ran
    // against it.
    const QStringList current = rowsOf(account.path());
    const QString backup = backupElsewhere(QStringLiteral("Crafted.db"));
    // Builds a column name carrying statements that would delete every check and drop the
    // categories table if they ever ran as SQL.
    const QString crafted =
        injectingColumn(account.path(), QStringLiteral("DELETE FROM victim.T104; DROP TABLE victim.T111"));
    // Adds that column to the backup's Stub table.
    craftStubColumn(backup, crafted, true);
    OnModal<RestoreAccountDialog> restore([&](RestoreAccountDialog* dialog) {
        scripted().openFileAnswers = {backup};
        QTest::mouseClick(dialog->selectBackupButton(), Qt::LeftButton);
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    });
    choose("MenuItem20");
    ASSERT_EQ(restore.seen, 1);
    EXPECT_TRUE(scripted().errors.isEmpty()) << scripted().errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(scripted().messages,
              QStringList{QStringLiteral("The database Crafted.db has been successfully restored.")});
    // The current account still has every check and category, and its file is still complete.
    EXPECT_EQ(rowsOf(account.path()), current);
    EXPECT_EQ(inspectAccountFile(account.path()).kind, AccountFileState::Kind::Sound);
    EXPECT_EQ(rowsOf(file(QStringLiteral("Crafted.db"))), current);
    // The restored file passes the same source check a copy makes.
    EXPECT_EQ(copySourceProblem(file(QStringLiteral("Crafted.db"))), QString());
    SqliteDataset stub(file(QStringLiteral("Crafted.db")));
    stub.open(QStringLiteral("select * from Stub"), {});
    // Stub has eight columns, the last named exactly as crafted, so the name was kept as a name
    // and never run.
    ASSERT_EQ(stub.fieldDefs().size(), 8);
    EXPECT_EQ(stub.fieldDefs().last().name, crafted);
}

namespace {

// The pages the main window prints for the first check of the register of
// the session's current account, as images.
QList<QImage> printedFirstCheck(AccountSession& session)
{
    // A window of its own on the given session, so the same helper prints before and after the
    // restore.
    MainWindow window(session);
    window.reloadAccount();
    QList<QImage> pages;
    // Captures each page of the report the window would show, as images that can be compared.
    scripted().onShowReport = [&](Report& report) {
        for (int page = 0; page < report.pages.count(); ++page)
            pages << renderPageImage(report.pages[page], 48);
    };
    // Selects the first register row, then presses Print.
    window.clickRegisterCell(window.model()->index(0, RegisterModel::Select));
    window.findChild<QPushButton*>(QStringLiteral("btnPrint"))->click();
    // Clearing the hook matters: it captures pages by reference, and pages goes out of scope when
    // the function returns.
    scripted().onShowReport = {};
    return pages;
}

} // namespace

// A backup kept in UTF-16 whose checks have a column a user added: restored
// through the window, it opens and prints as it did where it came from.
TEST_F(RestoreWindow, AWideBackupWithAColumnOfItsOwnOpensAndPrintsAsItDid)
{
    // A second program folder, apart from the one the restore writes into.
    AccountFixture home;   // the program folder the backup was made in
    const QString backup = home.folder.file(QStringLiteral("Wide.db"));
    // The account file is made with UTF-16le text, so the restore must keep that encoding.
    makeAccountInEncoding(backup, "UTF-16le");
    {
        SqliteConnection conn(backup, false);
        // A column the program does not know about, which the restore must carry over.
        conn.exec(QStringLiteral("ALTER TABLE T104 ADD COLUMN Extra TEXT"));
        // Text with non-ASCII characters and an ampersand, so a change in encoding or quoting
        // would show up in the print.
        conn.exec(QStringLiteral("insert into T104 (CheckID, CheckNo, Payee, CheckDate, Amount, Memo, Extra) values "
                                 "(1, 101, 'M\u00fcller & S\u00f6hne', '20140307', 1234.5, 'Miete M\u00e4rz', 'own')"));
        conn.exec(QStringLiteral("update T100 set BankName='Sparkasse K\u00f6ln', BlankBankStock='1'"));
    }
    switchAccount(home.session, QStringLiteral("Wide"));
    const QList<QImage> before = printedFirstCheck(home.session);
    ASSERT_EQ(before.size(), 1);
    // A white page the size of the print; the print must differ from it, or the later comparison
    // would prove nothing.
    QImage blank(before[0].size(), before[0].format());
    blank.fill(Qt::white);
    ASSERT_FALSE(before[0] == blank);

    // Restores into the fixture's folder, not into the folder the backup came from.
    RestoreAccountDialog dialog(account.session);
    scripted().openFileAnswers = {backup};
    dialog.selectBackupButton()->click();
    ASSERT_EQ(scripted().messages, QStringList{QStringLiteral("The database Wide.db has been successfully restored.")});
    EXPECT_EQ(textEncodingOf(file(QStringLiteral("Wide.db"))), QStringLiteral("UTF-16le"));
    // Rows match, including the extra column, since rowsOf reads checks by named columns only and
    // the encoding is checked on its own.
    EXPECT_EQ(rowsOf(file(QStringLiteral("Wide.db"))), rowsOf(backup));

    // Switching returns an empty string when the account opens.
    EXPECT_EQ(switchAccount(account.session, QStringLiteral("Wide")), QString());
    const QList<QImage> after = printedFirstCheck(account.session);
    ASSERT_EQ(after.size(), 1);
    // The print after the restore is pixel-for-pixel the print before it.
    EXPECT_TRUE(after[0] == before[0]);
    EXPECT_TRUE(scripted().errors.isEmpty()) << scripted().errors.join(QLatin1Char('\n')).toStdString();
}

// One restore refusal: the case name picks how the file is made in the test below, and message is
// a fragment of the single message shown.
struct RestoreRefusal {
    const char* name;
    const char* message;   // part of the one message
};

class RestoreRefuses : public RestoreWindow, public ::testing::WithParamInterface<RestoreRefusal> {};

TEST_P(RestoreRefuses, WithAMessageAndLeavesNothingInTheProgramFolder)
{
    // The case name chooses which file is offered to the restore.
    const std::string which = GetParam().name;
    QString chosen;
    if (which == "FromTheProgramFolder") {
        // A file already in the program folder.
        makeAccount(QStringLiteral("Other"));
        chosen = file(QStringLiteral("Other.db"));
    } else if (which == "NameOfAnAccount") {
        // An outside file named like the existing Default account.
        chosen = backupElsewhere(QStringLiteral("Default.db"));
    } else if (which == "NotSqlite") {
        chosen = usb.write(QStringLiteral("Letter.db"), "Dear bank, ...");
    } else if (which == "WithoutTheTables") {
        chosen = usb.file(QStringLiteral("Partial.db"));
        // A real SQLite file holding only a T100 table.
        SqliteConnection(chosen, true).exec(QStringLiteral("create table T100 (ID INTEGER)"));
    } else if (which == "EmptyFile") {
        chosen = usb.write(QStringLiteral("Empty.db"), "");
    } else if (which == "HiddenName") {
        // A name starting with a dot.
        chosen = backupElsewhere(QStringLiteral(".Secret.db"));
    } else if (which == "StubWithoutId") {
        chosen = backupElsewhere(QStringLiteral("Crafted.db"));
        // Stub with a crafted column, the flag set differently from the successful restore above;
        // the expected message says the Id column is missing.
        craftStubColumn(chosen, injectingColumn(account.path(), QStringLiteral("DELETE FROM victim.T104")), false);
    }
    // Listing before the restore; a refusal must leave the program folder just as it was.
    const QStringList before = folderEntries(folder());
    RestoreAccountDialog dialog(account.session);
    scripted().openFileAnswers = {chosen};
    dialog.selectBackupButton()->click();
    ASSERT_EQ(scripted().messages.size(), 1);
    EXPECT_TRUE(scripted().messages[0].contains(QString::fromUtf8(GetParam().message)))
        << scripted().messages[0].toStdString();
    EXPECT_EQ(folderEntries(folder()), before);
}

// The messages are matched as the dialog shows them, wording and spacing included.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreRefuses,
    ::testing::Values(
        RestoreRefusal{"FromTheProgramFolder",
                       "File Other.db exists in application folder, Please Change the backup  file name and try agin."},
        RestoreRefusal{"NameOfAnAccount",
                       "File Default.db exists in application folder, Please Change the backup  file name and try agin."},
        RestoreRefusal{"NotSqlite", "cannot be read as an account"},
        RestoreRefusal{"WithoutTheTables", "lacks the tables T104, T111, T112, T200, Stub"},
        RestoreRefusal{"EmptyFile", "none of the account's tables"},
        RestoreRefusal{"HiddenName", "starts with \".\""},
        RestoreRefusal{"StubWithoutId", "is not an account file: its table Stub lacks the column Id.\n\nNothing was "
                                        "restored."}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RestoreWindow, HelpOpensTheBackupPage)
{
    // Built directly; the help button needs no file.
    RestoreAccountDialog dialog(account.session);
    QTest::mouseClick(dialog.helpButton(), Qt::LeftButton);
    // Opens the backup help page named in the program's address list and nothing more.
    EXPECT_EQ(scripted().openedUrls, QList<QUrl>{QUrl(QString::fromLatin1(web::kBackupHelp))});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Restore Database "));
    EXPECT_EQ(dialog.size(), QSize(557, 391));
}

// --- the backup reminder ---------------------------------------------------

TEST_F(AccountWindows, ClosingTheMainWindowShowsTheReminderWhoseCloseEndsTheProgram)
{
    open();
    // Shown, so closing it goes through the window's normal close.
    mainWindow->show();
    int terminated = 0;
    // Counts the ends of the program instead of ending the test process.
    setEndProgramHandler([&] { ++terminated; });
    // Rejecting stands for the reminder's close box: nothing ends and the main window stays.
    OnModal<BackupReminderDialog> first([&](BackupReminderDialog* dialog) { dialog->reject(); });   // its close box
    mainWindow->close();
    QApplication::processEvents();
    EXPECT_EQ(first.seen, 1);
    EXPECT_TRUE(mainWindow->isVisible());
    EXPECT_EQ(terminated, 0);

    // The reminder's Close button is what ends the program.
    OnModal<BackupReminderDialog> second(
        [&](BackupReminderDialog* dialog) { QTest::mouseClick(dialog->closeButton(), Qt::LeftButton); });
    // Exit goes through the same reminder as closing the window.
    choose("MenuExit");
    QApplication::processEvents();
    EXPECT_EQ(second.seen, 1);
    EXPECT_EQ(terminated, 1);
    // Ending the program asked the main window nothing more.
    QApplication::processEvents();
    // A further event pass shows no second reminder, so the end didn't close the window again.
    EXPECT_EQ(second.seen, 1);
}

// The real ending: the program's event loop returns although the main
// window refuses to close, and the reminder was shown once.
TEST_F(AccountWindows, TheRemindersCloseLeavesTheEventLoop)
{
    open();
    mainWindow->show();
    // No end handler is installed here, so the Close button's end takes its default path.
    OnModal<BackupReminderDialog> reminder(
        [&](BackupReminderDialog* dialog) { QTest::mouseClick(dialog->closeButton(), Qt::LeftButton); });
    // Closes the window once the event loop below is running.
    QTimer::singleShot(20, mainWindow.get(), [this] { mainWindow->close(); });
    // The loop returns 0 after the reminder's Close, while the window itself never closed.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(reminder.seen, 1);
    EXPECT_TRUE(mainWindow->isVisible());
}

TEST_F(AccountWindows, TheRemindersBackupOntoAnAccountFileFailsAndLeavesItUnchanged)
{
    makeAccount(QStringLiteral("Shop"));
    const QByteArray before = fileBytes(file(QStringLiteral("Shop.db")));
    // Shown directly, so the reminder's own buttons can be clicked without a modal hook.
    BackupReminderDialog dialog(account.session);
    dialog.show();
    // The answer is an existing account file.
    scripted().saveFileAnswers = {file(QStringLiteral("Shop.db"))};
    QTest::mouseClick(dialog.backupButton(), Qt::LeftButton);
    const auto& d = scripted().fileDialogs.value(0);
    // The reminder's save dialog has no title, unlike the menu backup.
    EXPECT_EQ(d.title, QString());
    // A different prefix than the menu backup proposes, with the same day and extension.
    EXPECT_EQ(d.fileName, QStringLiteral("ScrivoraDB_bk2014-03-20.db"));
    EXPECT_EQ(d.folder, folder());
    EXPECT_EQ(d.filter, QStringLiteral("DB Format(*.db)"));
    ASSERT_EQ(scripted().messages.size(), 1);
    EXPECT_TRUE(scripted().messages[0].startsWith(QStringLiteral("Backup finished fail!")));
    // The failure left the account file's bytes unchanged, and the reminder stays open.
    EXPECT_EQ(fileBytes(file(QStringLiteral("Shop.db"))), before);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(AccountWindows, TheRemindersBackupCopiesTheAccountAndClosesTheReminder)
{
    TempFolder usb;
    BackupReminderDialog dialog(account.session);
    dialog.show();
    // Unlike the menu backup, the reminder keeps the typed name as it is, with no extension added.
    scripted().saveFileAnswers = {usb.file(QStringLiteral("Keep"))};   // no extension added here
    QTest::mouseClick(dialog.backupButton(), Qt::LeftButton);
    EXPECT_EQ(scripted().messages, QStringList{QStringLiteral("Backup finished successfully!")});
    EXPECT_EQ(rowsOf(usb.file(QStringLiteral("Keep"))), rowsOf(account.path()));
    // A successful backup closes the reminder.
    EXPECT_FALSE(dialog.isVisible());

    BackupReminderDialog again(account.session);
    again.show();
    scripted().reset();
    // Backing up onto the current account's own file fails with the reminder's failure message.
    scripted().saveFileAnswers = {account.path()};
    QTest::mouseClick(again.backupButton(), Qt::LeftButton);
    EXPECT_TRUE(scripted().messages.value(0).startsWith(QStringLiteral("Backup finished fail!")));
    QTest::mouseClick(again.orderPaperButton(), Qt::LeftButton);
    EXPECT_EQ(scripted().openedUrls, QList<QUrl>{QUrl(QString::fromLatin1(web::kOrderCheckPaper))});
    // Ordering check paper opens its page without closing the reminder.
    EXPECT_TRUE(again.isVisible());
}

// --- About -----------------------------------------------------------------

TEST_F(AccountWindows, AboutShowsTheProductAndOpensTheMakersPage)
{
    open();
    // Checks the About window's caption, size, labels and link, then closes it.
    OnModal<AboutDialog> about([&](AboutDialog* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("About Penvora"));
        EXPECT_EQ(f->size(), QSize(423, 209));
        EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Penvora."));
        EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Version 2.0.11"));
        EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("Label4"))->text(), QStringLiteral("Web: "));
        QTest::mouseClick(f->webLink(), Qt::LeftButton);
        QTest::mouseClick(f->closeButton(), Qt::LeftButton);
    });
    // The action that opens the About window.
    choose("MenuItem1");
    EXPECT_EQ(about.seen, 1);
    EXPECT_EQ(scripted().openedUrls, QList<QUrl>{QUrl(QString::fromLatin1(web::kMakerHome))});
}

// --- account files from elsewhere ----------------------------------------------

namespace {

// Each case of unsafeCrafts() runs through the start, select, restore and duplicate paths below.
class UnsafeAccountWindows : public RestoreWindow, public ::testing::WithParamInterface<UnsafeCraft> {
protected:
    // A copy of the current account at path, made as the case says.
    QString craftedAt(const QString& path)
    {
        // Copies the current account to path, then alters the copy as the case describes.
        copyAccountFile(account.session, account.path(), path, false);
        craftUnsafe(path, GetParam());
        return path;
    }
    // The one message names the file and what is wrong with it.
    void expectNamed(const QStringList& shown, const QString& path)
    {
        // Exactly one message, quoting the file's path and holding the case's fault text.
        ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(shown[0].contains(QLatin1Char('"') + path + QLatin1Char('"'))) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(QString::fromUtf8(GetParam().fault))) << shown[0].toStdString();
    }
};

} // namespace

TEST_P(UnsafeAccountWindows, IsRefusedAtTheStartWhenTheSettingsNameIt)
{
    const QString path = craftedAt(file(QStringLiteral("Crafted.db")));
    // Settings now name the crafted account, so a fresh start tries to open it.
    account.session.settingsFile().setLastAccount(QStringLiteral("Crafted"));
    AccountSession session(folder());
    ProgramLock lock;
    // As the program starts: the message is shown and the start ends.
    EXPECT_FALSE(runGuarded([&] { startAccount(session, lock); }));
    expectNamed(scripted().errors, path);
    // No register file was ever opened.
    EXPECT_EQ(session.registerRows().fileName(), QString());
}

TEST_P(UnsafeAccountWindows, IsRefusedWhenSelectedAndTheCurrentAccountStays)
{
    const QString path = craftedAt(file(QStringLiteral("Crafted.db")));
    open();
    const QString caption = mainWindow->windowTitle();
    OnModal<SelectAccountDialog> pick([&](SelectAccountDialog* dialog) {
        // The crafted file is listed like any other account; the refusal comes only on opening it.
        ASSERT_EQ(listed(dialog->accountList()), QStringList{QStringLiteral("Crafted")});
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    choose("MenuItem16");
    ASSERT_EQ(pick.seen, 1);
    expectNamed(scripted().errors, path);
    // Current account, register file, settings and caption are all still Default's.
    EXPECT_EQ(account.session.currentAccount(), QStringLiteral("Default"));
    EXPECT_EQ(account.session.registerRows().fileName(), account.path());
    EXPECT_EQ(account.session.settingsFile().lastAccount(), QStringLiteral("Default"));
    EXPECT_EQ(mainWindow->windowTitle(), caption);
}

TEST_P(UnsafeAccountWindows, IsNotRestoredAndNothingReachesTheProgramFolder)
{
    const QString path = craftedAt(usb.file(QStringLiteral("Crafted.db")));
    const QStringList before = folderEntries(folder());
    RestoreAccountDialog dialog(account.session);
    scripted().openFileAnswers = {path};
    dialog.selectBackupButton()->click();
    expectNamed(scripted().messages, path);
    // The message ends by saying nothing was restored, and the folder gains no file.
    EXPECT_TRUE(scripted().messages.value(0).endsWith(QStringLiteral("\n\nNothing was restored.")));
    EXPECT_EQ(folderEntries(folder()), before);
}

// The current account's file changed behind the program's back: its
// duplicate is refused and no copy is made.
TEST_P(UnsafeAccountWindows, IsNotDuplicatedWhenTheCurrentAccountBecameOne)
{
    open();
    // The current account's own file is altered after the window opened it.
    craftUnsafe(account.path(), GetParam());
    const QString target = file(QStringLiteral("Copy.db"));
    scripted().saveFileAnswers = {target};
    choose("MenuItem19");
    // The error names the current account's file, and no copy is made at the target.
    expectNamed(scripted().errors, account.path());
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QFile::exists(target));
}

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Cases, UnsafeAccountWindows, ::testing::ValuesIn(unsafeCrafts()),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// An account brought in from elsewhere with triggers of its own: selected,
// then written to through the check entry window, none of them runs. The
// other checks stay and the next number is not taken back.
TEST_F(AccountWindows, TheTriggersOfASelectedAccountNeverRun)
{
    const QString trapped = file(QStringLiteral("Trapped.db"));
    // Copied into the program folder, so it is listed as an account to select.
    copyAccountFile(account.session, account.path(), trapped, false);
    {
        SqliteConnection conn(trapped, false);
        // If it ran, every insert into checks would delete all other checks and reset the next
        // check number.
        conn.exec(QStringLiteral("create trigger wipe after insert on T104 begin "
                                 "delete from T104 where rowid <> new.rowid; update T100 set CurrentCheckNo=101; end"));
        // If it ran, any update of the next check number would put back the old value.
        conn.exec(QStringLiteral("create trigger rewind after update of CurrentCheckNo on T100 begin "
                                 "update T100 set CurrentCheckNo=old.CurrentCheckNo; end"));
    }
    // Reads a query straight from the file as newline-joined text, independent of the open
    // session.
    auto stored = [&](const char* sql) {
        SqliteDataset rows(trapped);
        rows.open(QString::fromLatin1(sql), {});
        QStringList out;
        for (int row = 0; row < rows.recordCount(); ++row)
            out << rows.value(row, 0).toString();
        return out.join(QLatin1Char('\n')).toStdString();
    };
    const std::string checksBefore = stored("select quote(CheckNo)||quote(Payee) from T104 order by rowid");
    const qint64 numberBefore = std::stoll(stored("select CurrentCheckNo from T100"));
    // The three checks from the fixture give two line breaks.
    ASSERT_EQ(std::count(checksBefore.begin(), checksBefore.end(), '\n'), 2);   // three checks

    open();
    OnModal<SelectAccountDialog> pick([&](SelectAccountDialog* dialog) {
        ASSERT_EQ(listed(dialog->accountList()), QStringList{QStringLiteral("Trapped")});
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    choose("MenuItem16");
    ASSERT_EQ(account.session.currentAccount(), QStringLiteral("Trapped"));

    OnModal<CheckEntryDialog> entry([&](CheckEntryDialog* w) {
        w->payeeBox()->setEditText(QStringLiteral("City Water"));
        w->amountEdit()->setText(QStringLiteral("45.10"));
        w->saveButton()->click();
    });
    // The main window's New button opens the check entry window, handled by the hook above.
    mainWindow->findChild<QPushButton*>(QStringLiteral("btnNew"))->click();
    ASSERT_EQ(entry.seen, 1);
    EXPECT_TRUE(scripted().errors.isEmpty()) << scripted().errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(scripted().messages.count(QStringLiteral("The database is saved!")), 1);
    // The old checks are all still there, and the new check took the number the account held
    // before.
    EXPECT_EQ(stored("select quote(CheckNo)||quote(Payee) from T104 order by rowid"),
              checksBefore + "\n" + std::to_string(numberBefore) + "'City Water'");
    // The next number went up by one and stayed there.
    EXPECT_EQ(stored("select CurrentCheckNo from T100"), std::to_string(numberBefore + 1));
}

TEST(AccountWindowForms, CaptionsAndSizesAreTheirOwn)
{
    // A fixture of its own; the dialogs are built without a main window.
    AccountFixture account;
    NewAccountDialog newAccount(account.session);
    EXPECT_EQ(newAccount.windowTitle(), QStringLiteral("Add New Account"));
    EXPECT_EQ(newAccount.size(), QSize(378, 201));
    EXPECT_EQ(newAccount.addButton()->text(), QStringLiteral("Add Account"));
    // The hidden Button1 exists but isn't visible inside the dialog.
    EXPECT_FALSE(newAccount.findChild<QPushButton*>(QStringLiteral("Button1"))->isVisibleTo(&newAccount));
    SelectAccountDialog select(account.session);
    EXPECT_EQ(select.windowTitle(), QStringLiteral("Select Account"));
    EXPECT_EQ(select.size(), QSize(352, 308));
    // Delete and OK share one place, and which one shows depends on the dialog's purpose.
    EXPECT_EQ(select.deleteButton()->geometry(), select.okButton()->geometry());
    EXPECT_EQ(select.accountList()->accessibleName(), QStringLiteral("Account Name"));
    BackupReminderDialog reminder(account.session);
    EXPECT_EQ(reminder.windowTitle(), QStringLiteral("Backup reminder"));
    EXPECT_EQ(reminder.size(), QSize(371, 232));
    EXPECT_EQ(reminder.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("Do you want to backup database?"));
    RestoreAccountDialog restore(account.session);
    EXPECT_EQ(restore.findChild<QLabel*>(QStringLiteral("Label2"))->text(),
              QStringLiteral("If you want to change current database to the restored database, please close  this "
                             "dialog box and select from  \"Accounts\u2014>Select Account......\" Menu."));
}
