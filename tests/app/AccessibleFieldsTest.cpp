// Every field of every window is read by a screen reader under its caption:
// a window added or rebuilt without a name for a field fails here.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QCalendarWidget>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "accounts/BackupReminderDialog.h"
#include "accounts/NewAccountDialog.h"
#include "accounts/RestoreAccountDialog.h"
#include "accounts/SelectAccountDialog.h"
#include "app/AboutDialog.h"
#include "app/MainWindow.h"
#include "csv/ExportDialog.h"
#include "csv/ImportDialog.h"
#include "design/LayoutDesignerDialog.h"
#include "design/StubDesignerDialog.h"
#include "entry/CategoriesDialog.h"
#include "entry/CategoryNameDialog.h"
#include "entry/CheckEntryDialog.h"
#include "platform/Units.h"
#include "print/BlankChecksDialog.h"
#include "report/CheckReportDialog.h"
#include "setup/CheckSetupDialog.h"
#include "support/AccountFixture.h"
#include "support/ScriptedPrompts.h"
#include "widgets/DateEdit.h"

using namespace penvora;
using namespace penvora::test;

namespace {

struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>(AccountSession&)> open;
};

// A field the user types into, picks from or reads as a list; the parts of
// a combo box, spin box or date edit are that one field.
bool isField(QWidget* w)
{
    if (qobject_cast<QHeaderView*>(w))
        return false;
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<DateEdit*>(p))
            return false;
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)
           || qobject_cast<QAbstractItemView*>(w) || qobject_cast<DateEdit*>(w);
}

// Every window the program opens with a field in it, on a fresh account.
const WindowCase kFieldWindows[] = {
    {"CheckEntry", [](AccountSession& s) -> std::unique_ptr<QWidget> { return std::make_unique<CheckEntryDialog>(s); }},
    {"Categories", [](AccountSession& s) -> std::unique_ptr<QWidget> { return std::make_unique<CategoriesDialog>(s); }},
    {"CategoryName", [](AccountSession&) -> std::unique_ptr<QWidget> { return std::make_unique<CategoryNameDialog>(); }},
    {"CheckSetup", [](AccountSession& s) -> std::unique_ptr<QWidget> { return std::make_unique<CheckSetupDialog>(s); }},
    {"CheckReport",
     [](AccountSession& s) -> std::unique_ptr<QWidget> {
         return std::make_unique<CheckReportDialog>(s, kScreenPixelsPerInch);
     }},
    {"Export", [](AccountSession& s) -> std::unique_ptr<QWidget> { return std::make_unique<ExportDialog>(s); }},
    {"Import", [](AccountSession& s) -> std::unique_ptr<QWidget> { return std::make_unique<ImportDialog>(s); }},
    {"NewAccount", [](AccountSession& s) -> std::unique_ptr<QWidget> { return std::make_unique<NewAccountDialog>(s); }},
    {"SelectAccount",
     [](AccountSession& s) -> std::unique_ptr<QWidget> { return std::make_unique<SelectAccountDialog>(s); }},
    {"BlankChecks", [](AccountSession& s) -> std::unique_ptr<QWidget> { return std::make_unique<BlankChecksDialog>(s); }},
    {"LayoutDesigner",
     [](AccountSession& s) -> std::unique_ptr<QWidget> {
         return std::make_unique<LayoutDesignerDialog>(s, kScreenPixelsPerInch);
     }},
    {"StubDesigner",
     [](AccountSession& s) -> std::unique_ptr<QWidget> {
         return std::make_unique<StubDesignerDialog>(s, kScreenPixelsPerInch);
     }},
    {"MainWindow",
     [](AccountSession& s) -> std::unique_ptr<QWidget> {
         auto w = std::make_unique<MainWindow>(s);
         w->reloadAccount();
         return w;
     }},
};

// The windows with buttons and links only.
const WindowCase kButtonWindows[] = {
    {"About", [](AccountSession&) -> std::unique_ptr<QWidget> { return std::make_unique<AboutDialog>(); }},
    {"BackupReminder",
     [](AccountSession& s) -> std::unique_ptr<QWidget> { return std::make_unique<BackupReminderDialog>(s); }},
};

class AccessibleFields : public ::testing::TestWithParam<WindowCase> {};

} // namespace

TEST_P(AccessibleFields, EveryShownFieldHasAName)
{
    scripted().reset();
    AccountFixture account;
    std::unique_ptr<QWidget> window = GetParam().open(account.session);
    window->show();
    int fields = 0;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!isField(w) || w->window() != window.get() || !w->isVisibleTo(window.get()))
            continue;
        ++fields;
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className() << " "
                                                    << w->objectName().toStdString();
    }
    EXPECT_GE(fields, 1);
    window->close();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, AccessibleFields, ::testing::ValuesIn(kFieldWindows),
    [](const ::testing::TestParamInfo<WindowCase>& testCase) { return std::string(testCase.param.name); });

// A screen reader names the part of a field that holds the focus: the edit
// of a date field or of an editable combo box reads as the field's label.
TEST(AccessibleFieldParts, TakeTheirFieldsLabel)
{
    scripted().reset();
    AccountFixture account;
    CheckEntryDialog entry(account.session);
    const std::pair<const char*, QString> fields[] = {
        {"DateEdit1", QStringLiteral("Date")},
        {"CmbPay", QStringLiteral("Pay of The Order Of")},
        {"EdtAmount", QStringLiteral("Amount")},
    };
    for (const auto& [name, label] : fields) {
        auto* field = entry.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(field->accessibleName(), label) << name;
        for (QLineEdit* part : field->findChildren<QLineEdit*>())
            EXPECT_EQ(part->accessibleName(), label) << name;
    }
    QWidget* dateEdit = entry.findChild<QWidget*>(QStringLiteral("DateEdit1"));
    ASSERT_FALSE(dateEdit->findChildren<QLineEdit*>().isEmpty());
}

// --- every control a screen reader meets -------------------------------------------

namespace {

// The value a control shows where the user sets one; a control named by its
// value alone says nothing of what it is for.
QString shownValue(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        return spin->text();
    if (auto* date = qobject_cast<DateEdit*>(control))
        return date->text();
    return {};
}

// The controls of a window that Tab reaches, and the parts a screen reader
// reads on their own: the edit of an editable combo box, the text and the
// drop-down button of a date field.
QList<QWidget*> controlsOf(QWidget* window)
{
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisibleTo(window))
            continue;
        // Qt reads a spin box's edit as the spin box itself.
        if (qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue;
        if (w->focusPolicy() & Qt::TabFocus)
            controls << w;
        if (auto* date = qobject_cast<DateEdit*>(w))
            controls << date->findChild<QToolButton*>(QStringLiteral("dropButton"));
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
            controls << combo->lineEdit();
    }
    controls.removeAll(nullptr);
    std::sort(controls.begin(), controls.end());
    controls.erase(std::unique(controls.begin(), controls.end()), controls.end());
    return controls;
}

std::string described(const QWidget* control)
{
    return std::string(control->metaObject()->className()) + " '" + control->objectName().toStdString() + "' in "
           + control->window()->objectName().toStdString();
}

class AccessibleControls : public ::testing::TestWithParam<WindowCase> {};

} // namespace

// What a screen reader reads as a control's name (its accessible interface,
// not only the widget's property) says what the control is for: never empty,
// never the program's own name for the widget, never merely the value shown.
TEST_P(AccessibleControls, EveryControlIsNamedByWhatItIsFor)
{
    scripted().reset();
    AccountFixture account;
    std::unique_ptr<QWidget> window = GetParam().open(account.session);
    window->show();
    const QList<QWidget*> controls = controlsOf(window.get());
    EXPECT_GE(controls.size(), 2);
    for (QWidget* control : controls) {
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(reader, nullptr) << described(control);
        const QString name = reader->text(QAccessible::Name).trimmed();
        EXPECT_FALSE(name.isEmpty()) << described(control);
        EXPECT_NE(name, control->objectName()) << described(control);
        const QString value = shownValue(control).trimmed();
        if (!value.isEmpty()) {
            EXPECT_NE(name, value) << described(control);
        }
    }
    window->close();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, AccessibleControls, ::testing::ValuesIn(kFieldWindows),
    [](const ::testing::TestParamInfo<WindowCase>& testCase) { return std::string(testCase.param.name); });
INSTANTIATE_TEST_SUITE_P(
    ButtonWindows, AccessibleControls, ::testing::ValuesIn(kButtonWindows),
    [](const ::testing::TestParamInfo<WindowCase>& testCase) { return std::string(testCase.param.name); });

namespace {

// One of the windows above, by its name.
std::unique_ptr<QWidget> openWindow(const char* name, AccountSession& session)
{
    for (const WindowCase& window : kFieldWindows)
        if (std::string(window.name) == name)
            return window.open(session);
    ADD_FAILURE() << "no window " << name;
    return std::make_unique<QWidget>();
}

struct PartsCase {
    const char* window;
    const char* field;   // the field's object name
    const char* label;   // what a screen reader reads as its name
};

void PrintTo(const PartsCase& c, std::ostream* out)
{
    *out << c.window << " " << c.field;
}

class DateFieldParts : public ::testing::TestWithParam<PartsCase> {};
class EditableComboParts : public ::testing::TestWithParam<PartsCase> {};

std::string partsCaseName(const ::testing::TestParamInfo<PartsCase>& testCase)
{
    return std::string(testCase.param.window) + "_" + testCase.param.field;
}

} // namespace

// The text and the drop-down button of a date field are read by the field's
// label, the button and the calendar as the field's calendar.
TEST_P(DateFieldParts, AreReadByTheFieldsLabel)
{
    const PartsCase& c = GetParam();
    scripted().reset();
    AccountFixture account;
    std::unique_ptr<QWidget> window = openWindow(c.window, account.session);
    auto* date = window->findChild<DateEdit*>(QString::fromLatin1(c.field));
    ASSERT_NE(date, nullptr);
    const QString label = QString::fromLatin1(c.label);
    const QString calendar = label + QStringLiteral(" calendar");
    auto nameOf = [](QWidget* part) {
        return part ? QAccessible::queryAccessibleInterface(part)->text(QAccessible::Name) : QString();
    };
    EXPECT_EQ(nameOf(date), label);
    EXPECT_EQ(nameOf(date->findChild<QLineEdit*>(QStringLiteral("field"))), label);
    EXPECT_EQ(nameOf(date->findChild<QToolButton*>(QStringLiteral("dropButton"))), calendar);
    EXPECT_EQ(nameOf(date->calendar()->focusProxy()), calendar);
}

INSTANTIATE_TEST_SUITE_P(EveryDateField, DateFieldParts,
                         ::testing::Values(PartsCase{"MainWindow", "DateEdit1", "Check After"},
                                           PartsCase{"CheckEntry", "DateEdit1", "Date"},
                                           PartsCase{"CheckReport", "DateEdit1", "From"},
                                           PartsCase{"CheckReport", "DateEdit2", "To"},
                                           PartsCase{"Export", "DateEdit1", "From Date"},
                                           PartsCase{"Export", "DateEdit2", "To Date"}),
                         partsCaseName);

// An editable combo box and its edit are read by the label; what it holds
// is its value, not its name.
TEST_P(EditableComboParts, AreReadByTheLabelWithTheTextAsTheValue)
{
    const PartsCase& c = GetParam();
    scripted().reset();
    AccountFixture account;
    std::unique_ptr<QWidget> window = openWindow(c.window, account.session);
    auto* combo = window->findChild<QComboBox*>(QString::fromLatin1(c.field));
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(combo->lineEdit(), nullptr);
    combo->setEditText(QStringLiteral("7"));
    const QString label = QString::fromLatin1(c.label);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(combo);
    EXPECT_EQ(reader->role(), QAccessible::ComboBox);
    EXPECT_EQ(reader->text(QAccessible::Name), label);
    EXPECT_EQ(reader->text(QAccessible::Value), QStringLiteral("7"));
    QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(combo->lineEdit());
    EXPECT_EQ(edit->text(QAccessible::Name), label);
    EXPECT_EQ(edit->text(QAccessible::Value), QStringLiteral("7"));
    // The edit is the combo box's child and its focus, as in Qt's own reading.
    EXPECT_EQ(reader->focusChild(), edit);
    EXPECT_EQ(reader->indexOfChild(edit), 1);
    EXPECT_EQ(reader->child(1), edit);
}

INSTANTIATE_TEST_SUITE_P(EveryEditableCombo, EditableComboParts,
                         ::testing::Values(PartsCase{"CheckEntry", "CmbPay", "Pay of The Order Of"},
                                           PartsCase{"CheckEntry", "cmbGategory", "Category"},
                                           PartsCase{"CheckReport", "ComboBox1", "Category"},
                                           PartsCase{"Import", "cmbDelimiter", "Delimiter:"},
                                           PartsCase{"LayoutDesigner", "cmbFontName", "Font Name"},
                                           PartsCase{"LayoutDesigner", "cmbFontSize", "Font Size"},
                                           PartsCase{"LayoutDesigner", "cmbFontStyle", "Font Style"},
                                           PartsCase{"LayoutDesigner", "cmbLineSize", "Line Size"},
                                           PartsCase{"StubDesigner", "cmbFontSize", "Font Size"}),
                         partsCaseName);

// A combo box that cannot be typed into is read by its label too, with the
// chosen entry as its value.
TEST(AccessibleComboBox, ThatCannotBeTypedIntoIsReadByItsLabel)
{
    scripted().reset();
    AccountFixture account;
    std::unique_ptr<QWidget> window = openWindow("Import", account.session);
    auto* qualifier = window->findChild<QComboBox*>(QStringLiteral("ComboBox2"));
    ASSERT_NE(qualifier, nullptr);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(qualifier);
    EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("Text Qualitier:"));
    EXPECT_EQ(reader->text(QAccessible::Value), QStringLiteral("\""));
    EXPECT_EQ(reader->childCount(), 1);
    EXPECT_EQ(reader->focusChild(), nullptr);
}

namespace {

struct DesignerItemName {
    const char* window;
    int item;
    const char* name;
};

void PrintTo(const DesignerItemName& c, std::ostream* out)
{
    *out << c.window << " " << c.item;
}

class DesignerItemNames : public ::testing::TestWithParam<DesignerItemName> {};

} // namespace

// An item of a designer is read by the words a person uses for it, whatever
// it shows (a sample amount, a picture, a line).
TEST_P(DesignerItemNames, AreTheWordsOfTheItem)
{
    const DesignerItemName& c = GetParam();
    scripted().reset();
    AccountFixture account;
    std::unique_ptr<QWidget> window = openWindow(c.window, account.session);
    QWidget* item = nullptr;
    if (auto* layout = qobject_cast<LayoutDesignerDialog*>(window.get()))
        item = layout->itemControl(c.item);
    else if (auto* stub = qobject_cast<StubDesignerDialog*>(window.get()))
        item = stub->itemControl(c.item);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(item)->text(QAccessible::Name), QString::fromLatin1(c.name));
}

INSTANTIATE_TEST_SUITE_P(BothDesigners, DesignerItemNames,
                         ::testing::Values(DesignerItemName{"LayoutDesigner", 1, "Amount"},
                                           DesignerItemName{"LayoutDesigner", 2, "Amount Line"},
                                           DesignerItemName{"LayoutDesigner", 11, "Logo"},
                                           DesignerItemName{"LayoutDesigner", 19, "Payee Name"},
                                           DesignerItemName{"LayoutDesigner", 20, "Signature"},
                                           DesignerItemName{"LayoutDesigner", 21, "Signature Line"},
                                           DesignerItemName{"StubDesigner", 32, "Stub Amount"}),
                         [](const ::testing::TestParamInfo<DesignerItemName>& testCase) {
                             return std::string(testCase.param.window) + "_" + std::to_string(testCase.param.item);
                         });
