/*
 * A dialog listing the account files (*.db) in the program folder, with the current account left
 * out, refilled each time it is shown. When SelectMode is 1 it offers OK, and the caller reads the
 * choice through SelectedName after accept. In any other mode it offers Delete, which removes the
 * chosen account's file after a confirmation. The current account's own file is refused even when
 * it is reached by another name.
 */
#include "register/SelectAccountFrm.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "platform/ErrorBoundary.h"
#include "platform/FormWidgets.h"
#include "platform/Prompts.h"
#include "store/AccountFiles.h"
#include "store/DataModule.h"

namespace penvora {

TselectAccountFrm::TselectAccountFrm(TDataModule1& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("selectAccountFrm"));
    setWindowTitle(QStringLiteral("Select Account"));
    setFixedSize(352, 308);

    Label1 = MakeLabel(QStringLiteral("Label1"), QStringLiteral("Account Name"), QRect(16, 10, 320, 22), this);
    ListBox1 = MakeControl<QListWidget>(QStringLiteral("ListBox1"), QRect(16, 34, 320, 214), this);
    LabelFor(Label1, ListBox1);

    Button1 = MakeButton(QStringLiteral("Button1"), QStringLiteral("OK"), QRect(72, 262, 96, 30), this);
    // OK and Delete share one place; FormShow makes exactly one of them visible, according to
    // SelectMode.
    Button3 = MakeButton(QStringLiteral("Button3"), QStringLiteral("Delete"), QRect(72, 262, 96, 30), this);
    Button2 = MakeButton(QStringLiteral("Button2"), QStringLiteral("Cancel"), QRect(184, 262, 96, 30), this);

    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, [this] { Guarded([this] { Button3Click(); }); });
    CentreOnScreen(this);
}

void TselectAccountFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Guarded([this] { FormShow(); });
}

void TselectAccountFrm::FormShow()
{
    ListBox1->clear();
    // GetFileNames receives dm_.CurAccount, which keeps the current account off the list.
    ListBox1->addItems(GetFileNames(dm_.ProgramFolder(), QStringLiteral("*.db"), dm_.CurAccount));
    // The first account is preselected when there is one.
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
    Button1->setVisible(SelectMode == 1);
    Button3->setVisible(SelectMode != 1);
}

QString TselectAccountFrm::SelectedName() const
{
    QListWidgetItem* item = ListBox1->currentItem();
    // Only a current item that is also selected counts, so after a delete clears the selection
    // this returns empty.
    return item && item->isSelected() ? item->text() : QString();
}

void TselectAccountFrm::Button3Click()
{
    QListWidgetItem* item = ListBox1->currentItem();
    if (!item || !item->isSelected()) {
        prompts().ShowMessage(QStringLiteral("Select the account to delete please!"));
        return;
    }
    const QString name = item->text();
    if (!prompts().Confirm(QStringLiteral("Confirmation"),
                           QStringLiteral("Are you sure you want to delete \"") + name + QStringLiteral("\"?")))
        return;
    // The current account is never listed; should its file be reached by
    // another name, it still stays.
    const QString path = dm_.AccountPath(name);
    if (SameFile(path, dm_.CurrentAccountPath())) {
        prompts().ShowMessage(QStringLiteral("\"") + name
                              + QStringLiteral("\" is the current account's own file and is not deleted."));
        return;
    }
    // A failure is reported by the boundary and the entry stays listed. A
    // file already gone leaves the list too: there is nothing left to try.
    const bool deleted = DeleteAccountFile(path);
    delete ListBox1->takeItem(ListBox1->row(item));
    prompts().ShowMessage(deleted ? QStringLiteral("Delete complete!")
                                  : QStringLiteral("The account file \"%1\" was already gone, so there was nothing "
                                                   "to delete; \"%2\" is no longer listed.")
                                        .arg(path, name));
    // After a delete nothing is chosen, so neither OK nor Delete acts until the user picks again.
    ListBox1->setCurrentRow(-1);
    ListBox1->clearSelection();
}

} // namespace penvora
