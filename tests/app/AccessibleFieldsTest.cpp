// Every field of every window is read by a screen reader under its caption:
// a window added or rebuilt without a name for a field fails here.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <functional>
#include <memory>

#include "accounts/BackupReminderDialog.h"
#include "accounts/NewAccountDialog.h"
#include "accounts/RestoreAccountDialog.h"
#include "accounts/SelectAccountDialog.h"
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
    std::function<std::unique_ptr<QDialog>(AccountSession&)> open;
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

class AccessibleFields : public ::testing::TestWithParam<WindowCase> {};

} // namespace

TEST_P(AccessibleFields, EveryShownFieldHasAName)
{
    scripted().reset();
    AccountFixture account;
    std::unique_ptr<QDialog> window = GetParam().open(account.session);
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
    Windows, AccessibleFields,
    ::testing::Values(
        WindowCase{"CheckEntry",
                   [](AccountSession& s) -> std::unique_ptr<QDialog> { return std::make_unique<CheckEntryDialog>(s); }},
        WindowCase{"Categories",
                   [](AccountSession& s) -> std::unique_ptr<QDialog> { return std::make_unique<CategoriesDialog>(s); }},
        WindowCase{"CategoryName",
                   [](AccountSession&) -> std::unique_ptr<QDialog> { return std::make_unique<CategoryNameDialog>(); }},
        WindowCase{"CheckSetup",
                   [](AccountSession& s) -> std::unique_ptr<QDialog> { return std::make_unique<CheckSetupDialog>(s); }},
        WindowCase{"CheckReport",
                   [](AccountSession& s) -> std::unique_ptr<QDialog> {
                       return std::make_unique<CheckReportDialog>(s, kScreenPixelsPerInch);
                   }},
        WindowCase{"Export",
                   [](AccountSession& s) -> std::unique_ptr<QDialog> { return std::make_unique<ExportDialog>(s); }},
        WindowCase{"Import",
                   [](AccountSession& s) -> std::unique_ptr<QDialog> { return std::make_unique<ImportDialog>(s); }},
        WindowCase{"NewAccount",
                   [](AccountSession& s) -> std::unique_ptr<QDialog> { return std::make_unique<NewAccountDialog>(s); }},
        WindowCase{"SelectAccount",
                   [](AccountSession& s) -> std::unique_ptr<QDialog> { return std::make_unique<SelectAccountDialog>(s); }},
        WindowCase{"BlankChecks",
                   [](AccountSession& s) -> std::unique_ptr<QDialog> { return std::make_unique<BlankChecksDialog>(s); }},
        WindowCase{"LayoutDesigner",
                   [](AccountSession& s) -> std::unique_ptr<QDialog> {
                       return std::make_unique<LayoutDesignerDialog>(s, kScreenPixelsPerInch);
                   }},
        WindowCase{"StubDesigner",
                   [](AccountSession& s) -> std::unique_ptr<QDialog> {
                       return std::make_unique<StubDesignerDialog>(s, kScreenPixelsPerInch);
                   }}),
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
