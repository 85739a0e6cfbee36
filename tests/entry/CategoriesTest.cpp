/*
 * Checks the category functions and windows against the T111 table of a fixture account.
 * addCategory must give each new row the highest stored ID plus one, and renameCategory must
 * change only the row with the given ID. CategoriesDialog is driven through CategoryNameDialog,
 * which OnModal answers with the callback that answer() builds, either typing a name and saving or
 * cancelling. Errors reach the user through the scripted prompts, which are cleared before each
 * test, and a parameterised test covers highest IDs that have no next one. The last tests check
 * that the check entry window's category box follows category changes and that the fields carry
 * accessible names.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <barrier>
#include <optional>
#include <thread>

#include "entry/Categories.h"
#include "entry/CategoriesDialog.h"
#include "entry/CategoryNameDialog.h"
#include "platform/AppError.h"
#include "support/ModalDriver.h"
#include "entry/CheckEntryDialog.h"
#include "support/AccountFixture.h"
#include "support/ScriptedPrompts.h"

using namespace penvora;
using penvora::test::AccountFixture;
using penvora::test::OnModal;

namespace {

// Every test works on a new account; SetUp clears the scripted prompts, so errors and messages
// hold only this test's output.
class Categories : public ::testing::Test {
protected:
    void SetUp() override { test::scripted().reset(); }
    AccountFixture a;

    // typeof(ID) shows whether SQLite stored the ID as an integer rather than as text or a real.
    QList<QVariantList> stored() const { return a.rows(QStringLiteral("select typeof(ID), ID, Field1 from T111")); }

    // Answers the next name dialog with a text (or cancels it when none).
    static std::function<void(CategoryNameDialog*)> answer(std::optional<QString> name, QString* shown = nullptr)
    {
        // Captured by value so the callback outlives the call; when shown is given, it records the
        // text the dialog offered before anything is typed.
        return [name, shown](CategoryNameDialog* d) {
            if (shown)
                *shown = d->nameEdit()->text();
            // No name means Cancel, which the tests use to check that a cancelled dialog writes
            // nothing.
            if (!name) {
                d->cancelButton()->click();
                return;
            }
            d->nameEdit()->setText(*name);
            d->saveButton()->click();
        };
    }
};

// Joins each row's text to its UserRole data, the category ID, with '#', so one string checks both
// what is shown and which row it stands for.
QStringList entries(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text() + QLatin1Char('#') + list->item(i)->data(Qt::UserRole).toString();
    return out;
}

} // namespace

TEST_F(Categories, AddGivesHighestIdPlusOneAndStoresTheNameAsTyped)
{
    // The names cover quotes, inner and outer blanks and the empty string; each must come back
    // unchanged, with no trimming.
    const QStringList names = {QStringLiteral("Food"), QStringLiteral("Mom's \"best\" shop"),
                               QStringLiteral("  Car  repair  "), QString()};
    qint64 expectedId = 1;
    for (const QString& name : names)
        EXPECT_EQ(addCategory(a.path(), name), expectedId++);

    const auto rows = stored();
    ASSERT_EQ(rows.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        // typeof must give integer, so the new ID is stored as a number, not as text.
        EXPECT_EQ(rows[i][0].toString(), "integer");
        EXPECT_EQ(rows[i][1].toLongLong(), i + 1);
        EXPECT_EQ(rows[i][2].toString(), names[i]) << i;
    }

    // A gap or an out-of-order ID does not matter: the highest one counts.
    a.exec(QStringLiteral("insert into T111 (ID, Field1) values(9, 'Nine')"));
    EXPECT_EQ(addCategory(a.path(), QStringLiteral("Ten")), 10);
}

// Two windows (or two copies of the program) adding at once: each new ID is
// read and written inside one write transaction, so none is taken twice.
TEST_F(Categories, TwoAddingAtOnceNeverShareAnId)
{
    // Both start every few adds together, so they contend all the way
    // through, and a waiter never waits longer than the other's few adds.
    constexpr int kPerWriter = 100;
    // With 100 adds each, both threads meet at i = 0, 5, …, 95, twenty times; they run the same
    // loop, so neither is left waiting at the barrier.
    constexpr int kTogether = 5;
    std::atomic<int> failures{0};
    std::barrier meet(2);
    auto writer = [&](const char* prefix) {
        for (int i = 0; i < kPerWriter; ++i) {
            if (i % kTogether == 0)
                meet.arrive_and_wait();
            try {
                addCategory(a.path(), QString::fromLatin1(prefix) + QString::number(i));
            } catch (const AppError&) {
                // An AppError is counted instead of ending the thread, so a failed add shows in
                // the assertion below.
                ++failures;
            }
        }
    };
    std::thread first(writer, "first ");
    std::thread second(writer, "second ");
    first.join();
    second.join();

    ASSERT_EQ(failures, 0);
    const auto rows = stored();
    ASSERT_EQ(rows.size(), 2 * kPerWriter);
    QSet<qint64> ids;
    for (const auto& row : rows)
        ids.insert(row[1].toLongLong());
    EXPECT_EQ(ids.size(), rows.size());
    // On an empty table the first ID is 1, so 200 distinct IDs with a largest of 200 means no ID
    // was taken twice or skipped.
    EXPECT_EQ(*std::max_element(ids.cbegin(), ids.cend()), 2 * kPerWriter);
}

namespace {

struct HighestIdCase {
    const char* name;
    const char* highest;   // SQL value stored as the highest ID
    qint64 next;           // 0: no next ID, refused
    const char* shown;     // how the refusal shows the highest ID
};

// Derives from Categories to reuse its account, SetUp and answer().
class CategoryAfterHighestId : public Categories, public ::testing::WithParamInterface<HighestIdCase> {};

} // namespace

// The new category never takes an ID in use: where the highest ID has no
// next one, the add is refused through the window, naming the category, the
// account and the ID, and nothing is written.
TEST_P(CategoryAfterHighestId, TakesTheNextIdOrRefusesWritingNothing)
{
    const HighestIdCase& c = GetParam();
    a.exec(QStringLiteral("insert into T111 (ID, Field1) values(1, 'Food')"));
    // c.highest is pasted into the SQL unquoted, so it keeps its storage class: integer, real for
    // 1e19 and 2.5, or text for 'abc'.
    a.exec(QStringLiteral("insert into T111 (ID, Field1) values(%1, 'Top')").arg(QLatin1String(c.highest)));
    const auto before = stored();
    CategoriesDialog w(a.session);
    {
        // The name holds %1, and the checks below expect it back literally, in the stored row and
        // in the error alike.
        OnModal<CategoryNameDialog> dlg(answer(QStringLiteral("Rent %1")));
        w.addButton()->click();
        EXPECT_EQ(dlg.seen, 1);
    }
    if (c.next) {
        EXPECT_TRUE(test::scripted().errors.isEmpty()) << test::scripted().errors.join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(stored().size(), 3);
        // The new row comes last with an integer ID. For 9223372036854775806 that ID is the
        // largest 64-bit value; for -5 the highest ID is the Food row's 1, so the new ID is 2.
        EXPECT_EQ(stored().last(), (QVariantList{"integer", c.next, "Rent %1"}));
        return;
    }
    // The message ending depends on the case: a quoted shown value means the highest ID is not a
    // whole number, and otherwise it is the largest 64-bit integer.
    EXPECT_EQ(test::scripted().errors.join(QLatin1Char('|')).toStdString(),
              QStringLiteral("The category \"%1\" was not added: the highest category ID in the account file "
                             "\"%2\" is %3")
                      .arg(QStringLiteral("Rent %1"), a.path(), QLatin1String(c.shown))
                      .toStdString()
                  + (c.shown[0] == '"' ? ", which is not a whole number, so no next ID follows it."
                                       : ", the largest ID there can be, so no next ID follows it."));
    // Nothing is written, and the view still lists just the two earlier rows.
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(w.categoriesView()->count(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Ids, CategoryAfterHighestId,
    ::testing::Values(HighestIdCase{"LargestInteger", "9223372036854775807", 0, "9223372036854775807"},
                      HighestIdCase{"OneBelowTheLargest", "9223372036854775806", 9223372036854775807, ""},
                      HighestIdCase{"BeyondTheIntegers", "1e19", 0, "\"1e+19\""},
                      HighestIdCase{"Fraction", "2.5", 0, "\"2.5\""},
                      HighestIdCase{"Text", "'abc'", 0, "\"abc\""},
                      HighestIdCase{"Negative", "-5", 2, ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(Categories, RenameTouchesOnlyTheRowWithThatIdAndKeepsItsPlace)
{
    a.exec(QStringLiteral("insert into T111 (ID, Field1) values(5, 'Same')"));
    // Two rows share a name, so the rename must pick its row by ID, not by name.
    a.exec(QStringLiteral("insert into T111 (ID, Field1) values(2, 'Same')"));
    a.exec(QStringLiteral("insert into T111 (ID, Field1) values(7, 'Other')"));

    // The new name keeps its apostrophe, ampersand and double blank as typed.
    renameCategory(a.path(), 2, QStringLiteral("O'Neil  & Sons"));

    // The list keeps insertion order, 5, 2, 7, not ID order, and the renamed row stays second.
    const QList<Category> list = categoryList(a.path());
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].id, 5);
    EXPECT_EQ(list[0].name, "Same");
    EXPECT_EQ(list[1].id, 2);
    EXPECT_EQ(list[1].name, "O'Neil  & Sons");
    EXPECT_EQ(list[2].id, 7);
    EXPECT_EQ(list[2].name, "Other");
}

TEST_F(Categories, WindowAddsAndRenamesThroughTheNameDialog)
{
    addCategory(a.path(), QStringLiteral("Home  office  "));
    CategoriesDialog w(a.session);
    EXPECT_EQ(w.windowTitle(), "Edit Category");
    EXPECT_EQ(entries(w.categoriesView()), QStringList{"Home  office  #1"});
    // No row is selected when the window opens.
    EXPECT_TRUE(w.categoriesView()->selectedItems().isEmpty());

    {
        OnModal<CategoryNameDialog> dlg(answer(QStringLiteral("Travel")));
        w.addButton()->click();
        EXPECT_EQ(dlg.seen, 1);
    }
    EXPECT_EQ(entries(w.categoriesView()), (QStringList{"Home  office  #1", "Travel#2"}));
    // After the add, the current row is the first one, not the new one.
    EXPECT_EQ(w.categoriesView()->currentRow(), 0);

    // The name with blanks comes back whole (outer blanks aside) and the row
    // found by its ID is renamed.
    QString offered;
    {
        OnModal<CategoryNameDialog> dlg(answer(QStringLiteral("Rent"), &offered));
        w.categoriesView()->setCurrentRow(0);
        w.renameButton()->click();
    }
    // The stored name has trailing blanks; the dialog offers it trimmed at both ends but keeps the
    // inner double blank.
    EXPECT_EQ(offered, "Home  office");
    EXPECT_EQ(stored(), (QList<QVariantList>{{"integer", 1, "Rent"}, {"integer", 2, "Travel"}}));
    EXPECT_EQ(entries(w.categoriesView()), (QStringList{"Rent#1", "Travel#2"}));
}

TEST_F(Categories, CancelAndRenameWithoutSelectionWriteNothing)
{
    addCategory(a.path(), QStringLiteral("Food"));
    const auto before = stored();
    CategoriesDialog w(a.session);

    // Nothing is selected when the window opens: Edit opens no dialog.
    {
        OnModal<CategoryNameDialog> dlg(answer(QStringLiteral("Changed")));
        w.renameButton()->click();
        // Without a selection, Edit opens no name dialog at all, so seen stays 0.
        EXPECT_EQ(dlg.seen, 0);
    }
    {
        OnModal<CategoryNameDialog> dlg(answer(std::nullopt));
        w.addButton()->click();
        EXPECT_EQ(dlg.seen, 1);
    }
    {
        OnModal<CategoryNameDialog> dlg(answer(std::nullopt));
        w.categoriesView()->setCurrentRow(0);
        w.renameButton()->click();
        EXPECT_EQ(dlg.seen, 1);
    }
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(entries(w.categoriesView()), QStringList{"Food#1"});
    // Cancelling shows no prompt either.
    EXPECT_TRUE(test::scripted().shown.isEmpty());
}

TEST_F(Categories, EntryWindowCategoryBoxFollowsTheCategoryWindow)
{
    addCategory(a.path(), QStringLiteral("Food"));
    CheckEntryDialog entry(a.session);
    entry.show();
    // The box holds Unspecified, whose data is empty, plus one entry per category.
    ASSERT_EQ(entry.categoryBox()->count(), 2);
    // Index 1 is chosen first so that the reset to Unspecified below can be seen.
    entry.categoryBox()->setCurrentIndex(1);

    auto boxItems = [&] {
        QStringList out;
        for (int i = 0; i < entry.categoryBox()->count(); ++i)
            out << entry.categoryBox()->itemText(i) + QLatin1Char('#') + entry.categoryBox()->itemData(i).toString();
        return out;
    };

    // Add one, rename the first, then close the category window.
    OnModal<CategoriesDialog> categories([&](CategoriesDialog* w) {
        {
            OnModal<CategoryNameDialog> add(answer(QStringLiteral("Car's fuel")));
            w->addButton()->click();
        }
        {
            OnModal<CategoryNameDialog> rename(answer(QStringLiteral("Groceries")));
            w->categoriesView()->setCurrentRow(0);
            w->renameButton()->click();
        }
        w->closeButton()->click();
    });
    entry.editCategoriesButton()->click();

    EXPECT_EQ(categories.seen, 1);
    // The box lists categories in stored order, and the earlier choice is dropped in favour of
    // Unspecified at index 0.
    EXPECT_EQ(boxItems(), (QStringList{"Unspecified#", "Groceries#1", "Car's fuel#2"}));
    EXPECT_EQ(entry.categoryBox()->currentIndex(), 0);
    EXPECT_EQ(entry.categoryBox()->currentText(), "Unspecified");
}

TEST(CategoryWindows, EveryFieldHasAnAccessibleName)
{
    test::AccountFixture account;
    CategoriesDialog list(account.session);
    CategoryNameDialog input;
    // Both fields expose a name to screen readers.
    EXPECT_EQ(list.categoriesView()->accessibleName(), QStringLiteral("Categories"));
    EXPECT_EQ(input.nameEdit()->accessibleName(), QStringLiteral("Category"));
}
