// The account's settings row is one row: the row every window reads is the
// row that a new check's number, the layout designer's MICR box and the
// check setup write, whatever the row's ID holds.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <ostream>

#include "app/MainWindow.h"
#include "design/LayoutDesignerDialog.h"
#include "entry/CheckEntryDialog.h"
#include "setup/CheckSetupDialog.h"
#include "support/AccountFixture.h"
#include "support/FixedClock.h"
#include "support/ModalDriver.h"
#include "support/ScriptedPrompts.h"

using namespace penvora;
using namespace penvora::test;

namespace {

struct SettingsRowCase {
    const char* name;
    QStringList damage;   // run on a new account before the main window opens
};

void PrintTo(const SettingsRowCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsRowIdentity : public ::testing::TestWithParam<SettingsRowCase> {
protected:
    SettingsRowIdentity() : clock(QDateTime(QDate(2014, 3, 20), QTime(9, 30))) { scripted().reset(); }

    void choose(const char* name)
    {
        QAction* action = mainWindow->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
        QApplication::processEvents();
    }

    // Every settings row in the table's order, as stored.
    QList<QVariantList> settingsRows() const
    {
        return account.rows(QStringLiteral(
            "select quote(ID), quote(CurrentCheckNo), quote(nodisplaymicr), quote(BankName) from T100 order by rowid"));
    }

    FixedClock clock;
    AccountFixture account;
    std::unique_ptr<MainWindow> mainWindow;
};

} // namespace

TEST_P(SettingsRowIdentity, NumberingTheMicrBoxAndCheckSetupWriteTheRowTheWindowsRead)
{
    for (const QString& sql : GetParam().damage)
        account.exec(sql);
    const QList<QVariantList> before = settingsRows();
    mainWindow = std::make_unique<MainWindow>(account.session);
    mainWindow->reloadAccount();

    // New, then Save: the check takes the number the row holds.
    {
        OnModal<CheckEntryDialog> entry([](CheckEntryDialog* w) {
            w->payeeBox()->setEditText(QStringLiteral("City Water"));
            w->amountEdit()->setText(QStringLiteral("45.10"));
            w->saveButton()->click();
            // A save that failed leaves the window open.
            if (w->isVisible())
                w->reject();
        });
        mainWindow->findChild<QPushButton*>(QStringLiteral("btnNew"))->click();
        ASSERT_EQ(entry.seen, 1);
    }
    EXPECT_EQ(scripted().messages, QStringList{QStringLiteral("The database is saved!")});
    EXPECT_EQ(account.rows(QStringLiteral("select CheckNo, Payee from T104")),
              (QList<QVariantList>{{qint64(101), QStringLiteral("City Water")}}));

    // The MICR box, switched off.
    {
        OnModal<LayoutDesignerDialog> designer([](LayoutDesignerDialog* d) {
            d->micrBox()->setChecked(false);
            d->reject();
        });
        choose("MLayoutSetup");
        ASSERT_EQ(designer.seen, 1);
    }

    // The check setup, with a new bank name.
    {
        OnModal<CheckSetupDialog> setup([](CheckSetupDialog* d) {
            EXPECT_EQ(d->checkNumberEdit()->text(), QStringLiteral("102"));
            d->bankNameEdit()->setText(QStringLiteral("Second Street Bank"));
            d->updateButton()->click();
            if (d->isVisible())
                d->reject();
        });
        choose("McheckSetup");
        ASSERT_EQ(setup.seen, 1);
    }
    EXPECT_TRUE(scripted().errors.isEmpty()) << scripted().errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(scripted().messages.value(1), QStringLiteral("Database updated."));

    // The first row took all three, its ID as it was; any row behind it
    // kept its own values.
    QList<QVariantList> expected = before;
    expected[0] = {before[0][0], QStringLiteral("102"), QStringLiteral("'N'"), QStringLiteral("'Second Street Bank'")};
    EXPECT_EQ(settingsRows(), expected);
    EXPECT_EQ(account.session.currentCheckNo(), QStringLiteral("102"));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsRowIdentity,
    ::testing::Values(
        SettingsRowCase{"MadeByTheProgram", {}},
        SettingsRowCase{"IdTwo", {QStringLiteral("update T100 set ID=2")}},
        SettingsRowCase{"TextId", {QStringLiteral("update T100 set ID='one'")}},
        SettingsRowCase{"NullId", {QStringLiteral("update T100 set ID=NULL")}},
        // The row read first has ID 2; one with ID 1 lies behind it.
        SettingsRowCase{"IdTwoBeforeARowWithIdOne",
                        {QStringLiteral("insert into T100 select * from T100"),
                         QStringLiteral("update T100 set ID=2, BankName='First bank' where rowid=1")}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });
