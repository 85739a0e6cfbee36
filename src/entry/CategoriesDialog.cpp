#include "entry/CategoriesDialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/ErrorBoundary.h"
#include "widgets/FormMakers.h"
#include "entry/Categories.h"
#include "store/AccountSession.h"

namespace penvora {

// --- TCategoryInputFrm ---------------------------------------------------

CategoryNameDialog::CategoryNameDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CategoryInputFrm"));
    setWindowTitle(QStringLiteral("Category Input"));
    setFixedSize(329, 94);

    Edit1 = makeControl<QLineEdit>(QStringLiteral("Edit1"), QRect(16, 16, 297, 24), this);
    Edit1->setAccessibleName(QStringLiteral("Category"));
    btnSave = makeButton(QStringLiteral("btnSave"), QStringLiteral("Save"), QRect(152, 54, 75, 27), this);
    btnCancle = makeButton(QStringLiteral("btnCancle"), QStringLiteral("Cancle"), QRect(238, 54, 75, 27), this);

    connect(btnSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancle, &QPushButton::clicked, this, &CategoryNameDialog::btnCancleClick);
}

void CategoryNameDialog::btnCancleClick()
{
    reject();
}

// --- TCategoryFrm --------------------------------------------------------

CategoriesDialog::CategoriesDialog(AccountSession& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("CategoryFrm"));
    setWindowTitle(QStringLiteral("Edit Category"));
    setFixedSize(387, 280);

    Panel1 = makeControl<QWidget>(QStringLiteral("Panel1"), QRect(0, 0, 387, 280), this);

    ListBox1 = makeControl<QListWidget>(QStringLiteral("ListBox1"), QRect(10, 10, 270, 260), Panel1);
    ListBox1->setAccessibleName(QStringLiteral("Categories"));
    btnAdd = makeButton(QStringLiteral("btnAdd"), QStringLiteral("Add"), QRect(294, 10, 83, 27), Panel1);
    btnEdit = makeButton(QStringLiteral("btnEdit"), QStringLiteral("Edit"), QRect(294, 45, 83, 27), Panel1);
    btnClose = makeButton(QStringLiteral("btnClose"), QStringLiteral("Close"), QRect(294, 243, 83, 27), Panel1);

    connect(btnAdd, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAddClick(); }); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { runGuarded([this] { btnEditClick(); }); });
    connect(btnClose, &QPushButton::clicked, this, &CategoriesDialog::btnCloseClick);

    runGuarded([this] { FormCreate(); });
}

void CategoriesDialog::FormCreate()
{
    fillList();
    ListBox1->setCurrentRow(-1);
}

void CategoriesDialog::fillList()
{
    for (const Category& c : categoryList(session_.currentAccountPath())) {
        auto* item = new QListWidgetItem(c.name, ListBox1);
        item->setData(Qt::UserRole, c.id);
    }
}

void CategoriesDialog::refreshDate()
{
    ListBox1->clear();
    fillList();
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
}

void CategoriesDialog::btnAddClick()
{
    CategoryNameDialog input(this);
    if (input.exec() != QDialog::Accepted)
        return;
    addCategory(session_.currentAccountPath(), input.Edit1->text());
    refreshDate();
}

void CategoriesDialog::btnEditClick()
{
    // The window opens with nothing selected; there is nothing to rename then.
    QListWidgetItem* item = ListBox1->currentItem();
    if (!item || !item->isSelected())
        return;
    const qint64 id = item->data(Qt::UserRole).toLongLong();

    CategoryNameDialog input(this);
    input.Edit1->setText(item->text().trimmed());
    if (input.exec() != QDialog::Accepted)
        return;
    renameCategory(session_.currentAccountPath(), id, input.Edit1->text());
    refreshDate();
}

void CategoriesDialog::btnCloseClick()
{
    reject();
}

} // namespace penvora
