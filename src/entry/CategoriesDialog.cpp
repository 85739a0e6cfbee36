/*
 * Lists an account's categories and lets the user add or rename one, each list entry holding its
 * category ID under Qt::UserRole. Add and Edit each open a CategoryNameDialog, write the accepted
 * name with addCategory or renameCategory, then read the whole list again. Both handlers, like the
 * first load in the constructor, run through runGuarded.
 */
#include "entry/CategoriesDialog.h"

#include <QListWidget>
#include <QPushButton>

#include "entry/Categories.h"
#include "entry/CategoryNameDialog.h"
#include "platform/ErrorBoundary.h"
#include "store/AccountSession.h"
#include "widgets/FormMakers.h"

namespace penvora {

CategoriesDialog::CategoriesDialog(AccountSession& session, QWidget* parent) : QDialog(parent), session_(session)
{
    buildForm();
    runGuarded([this] { loadCategories(); });
}

void CategoriesDialog::buildForm()
{
    setObjectName(QStringLiteral("CategoryFrm"));
    setWindowTitle(QStringLiteral("Edit Category"));
    setFixedSize(387, 280);

    QWidget* panel = makeControl<QWidget>(QStringLiteral("Panel1"), QRect(0, 0, 387, 280), this);

    categoriesView_ = makeControl<QListWidget>(QStringLiteral("ListBox1"), QRect(10, 10, 270, 260), panel);
    categoriesView_->setAccessibleName(QStringLiteral("Categories"));
    addButton_ = makeButton(QStringLiteral("btnAdd"), QStringLiteral("Add"), QRect(294, 10, 83, 27), panel);
    renameButton_ = makeButton(QStringLiteral("btnEdit"), QStringLiteral("Edit"), QRect(294, 45, 83, 27), panel);
    closeButton_ = makeButton(QStringLiteral("btnClose"), QStringLiteral("Close"), QRect(294, 243, 83, 27), panel);

    connect(addButton_, &QPushButton::clicked, this, [this] { runGuarded([this] { addNewCategory(); }); });
    connect(renameButton_, &QPushButton::clicked, this, [this] { runGuarded([this] { renameCurrentCategory(); }); });
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
}

// --- loading ---------------------------------------------------------------

void CategoriesDialog::loadCategories()
{
    listCategories();
    // No entry is current after the first load, so Edit does nothing until the user picks one.
    categoriesView_->setCurrentRow(-1);
}

// After an add or a rename the list is read again, the first entry current.
void CategoriesDialog::reloadCategories()
{
    // Cleared first, or a reload would list every category twice.
    categoriesView_->clear();
    listCategories();
    // An empty list has no first row to make current.
    if (categoriesView_->count() > 0)
        categoriesView_->setCurrentRow(0);
}

void CategoriesDialog::listCategories()
{
    for (const Category& category : categoryList(session_.currentAccountPath())) {
        auto* item = new QListWidgetItem(category.name, categoriesView_);
        // The rename finds its row by this ID, not by the shown text or the list position.
        item->setData(Qt::UserRole, category.id);
    }
}

// --- handlers --------------------------------------------------------------

void CategoriesDialog::addNewCategory()
{
    CategoryNameDialog input(this);
    // Anything but Save leaves the account file as it was.
    if (input.exec() != QDialog::Accepted)
        return;
    addCategory(session_.currentAccountPath(), input.name());
    reloadCategories();
}

void CategoriesDialog::renameCurrentCategory()
{
    // The entry the user stands on, selected or not: the one the list takes
    // the focus on, the one the arrows reach (a one-entry list included), the
    // one Ctrl+Space or a Ctrl+click left unselected. Without one, nothing.
    QListWidgetItem* item = categoriesView_->currentItem();
    if (!item)
        return;
    const qint64 id = item->data(Qt::UserRole).toLongLong();

    CategoryNameDialog input(this);
    // The edit starts with the shown name trimmed, but what the user accepts is stored as typed.
    input.setName(item->text().trimmed());
    if (input.exec() != QDialog::Accepted)
        return;
    renameCategory(session_.currentAccountPath(), id, input.name());
    reloadCategories();
}

} // namespace penvora
