/*
 * Provides two dialogs: a one-field name editor and a list of the account's categories that stores
 * each entry's ID as item data. Add and Edit open the editor modally and write through the
 * Categories functions. RefreashDate then reloads the whole list from the file and selects its
 * first row. At opening the list is filled with no row selected.
 */
#include "register/CategoryFrm.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/ErrorBoundary.h"
#include "platform/FormWidgets.h"
#include "register/Categories.h"
#include "store/DataModule.h"

namespace penvora {

// --- TCategoryInputFrm ---------------------------------------------------

TCategoryInputFrm::TCategoryInputFrm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CategoryInputFrm"));
    setWindowTitle(QStringLiteral("Category Input"));
    setFixedSize(329, 94);

    Edit1 = MakeControl<QLineEdit>(QStringLiteral("Edit1"), QRect(16, 16, 297, 24), this);
    Edit1->setAccessibleName(QStringLiteral("Category"));
    btnSave = MakeButton(QStringLiteral("btnSave"), QStringLiteral("Save"), QRect(152, 54, 75, 27), this);
    btnCancle = MakeButton(QStringLiteral("btnCancle"), QStringLiteral("Cancle"), QRect(238, 54, 75, 27), this);

    // Save only accepts; the caller reads Edit1 after exec returns.
    connect(btnSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancle, &QPushButton::clicked, this, &TCategoryInputFrm::btnCancleClick);
}

void TCategoryInputFrm::btnCancleClick()
{
    reject();
}

// --- TCategoryFrm --------------------------------------------------------

TCategoryFrm::TCategoryFrm(TDataModule1& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("CategoryFrm"));
    setWindowTitle(QStringLiteral("Edit Category"));
    setFixedSize(387, 280);

    // The panel covers the whole dialog and parents every other control.
    Panel1 = MakeControl<QWidget>(QStringLiteral("Panel1"), QRect(0, 0, 387, 280), this);

    ListBox1 = MakeControl<QListWidget>(QStringLiteral("ListBox1"), QRect(10, 10, 270, 260), Panel1);
    ListBox1->setAccessibleName(QStringLiteral("Categories"));
    btnAdd = MakeButton(QStringLiteral("btnAdd"), QStringLiteral("Add"), QRect(294, 10, 83, 27), Panel1);
    btnEdit = MakeButton(QStringLiteral("btnEdit"), QStringLiteral("Edit"), QRect(294, 45, 83, 27), Panel1);
    btnClose = MakeButton(QStringLiteral("btnClose"), QStringLiteral("Close"), QRect(294, 243, 83, 27), Panel1);

    connect(btnAdd, &QPushButton::clicked, this, [this] { Guarded([this] { btnAddClick(); }); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { Guarded([this] { btnEditClick(); }); });
    connect(btnClose, &QPushButton::clicked, this, &TCategoryFrm::btnCloseClick);

    // Loading the list at construction runs through Guarded, like the button handlers.
    Guarded([this] { FormCreate(); });
}

void TCategoryFrm::FormCreate()
{
    FillList();
    // No row is current at opening, so Edit does nothing until the user picks one.
    ListBox1->setCurrentRow(-1);
}

void TCategoryFrm::FillList()
{
    for (const Category& c : CategoryList(dm_.CurrentAccountPath())) {
        // The item constructor adds it to ListBox1, which owns it; the ID under UserRole lets a
        // rename target the row's ID rather than its position.
        auto* item = new QListWidgetItem(c.name, ListBox1);
        item->setData(Qt::UserRole, c.id);
    }
}

void TCategoryFrm::RefreashDate()
{
    // Clearing first matters because FillList only appends; skipping it would duplicate every
    // entry.
    ListBox1->clear();
    FillList();
    // After any add or rename the first row is selected, not the one just touched.
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
}

void TCategoryFrm::btnAddClick()
{
    TCategoryInputFrm input(this);
    if (input.exec() != QDialog::Accepted)
        return;
    // The text goes in untrimmed, and an empty name is accepted.
    AddCategory(dm_.CurrentAccountPath(), input.Edit1->text());
    RefreashDate();
}

void TCategoryFrm::btnEditClick()
{
    // The window opens with nothing selected; there is nothing to rename then.
    QListWidgetItem* item = ListBox1->currentItem();
    // A current item is not enough on its own, since a row can be current while unselected.
    if (!item || !item->isSelected())
        return;
    const qint64 id = item->data(Qt::UserRole).toLongLong();

    TCategoryInputFrm input(this);
    // The name is trimmed only for the prefill; whatever the user saves is stored as typed.
    input.Edit1->setText(item->text().trimmed());
    if (input.exec() != QDialog::Accepted)
        return;
    RenameCategory(dm_.CurrentAccountPath(), id, input.Edit1->text());
    RefreashDate();
}

void TCategoryFrm::btnCloseClick()
{
    reject();
}

} // namespace penvora
