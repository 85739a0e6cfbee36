#include "accounts/SelectAccountDialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "platform/ErrorBoundary.h"
#include "widgets/FormMakers.h"
#include "platform/Prompts.h"
#include "store/AccountFiles.h"
#include "store/AccountSession.h"

namespace penvora {

SelectAccountDialog::SelectAccountDialog(AccountSession& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("selectAccountFrm"));
    setWindowTitle(QStringLiteral("Select Account"));
    setFixedSize(352, 308);

    Label1 = makeLabel(QStringLiteral("Label1"), QStringLiteral("Account Name"), QRect(16, 10, 320, 22), this);
    ListBox1 = makeControl<QListWidget>(QStringLiteral("ListBox1"), QRect(16, 34, 320, 214), this);
    labelFor(Label1, ListBox1);

    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("OK"), QRect(72, 262, 96, 30), this);
    Button3 = makeButton(QStringLiteral("Button3"), QStringLiteral("Delete"), QRect(72, 262, 96, 30), this);
    Button2 = makeButton(QStringLiteral("Button2"), QStringLiteral("Cancel"), QRect(184, 262, 96, 30), this);

    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, [this] { runGuarded([this] { Button3Click(); }); });
    centreOnScreen(this);
}

void SelectAccountDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    runGuarded([this] { FormShow(); });
}

void SelectAccountDialog::FormShow()
{
    ListBox1->clear();
    ListBox1->addItems(accountNames(session_.programFolder(), QStringLiteral("*.db"), session_.currentAccount));
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
    Button1->setVisible(selectMode == 1);
    Button3->setVisible(selectMode != 1);
}

QString SelectAccountDialog::selectedName() const
{
    QListWidgetItem* item = ListBox1->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void SelectAccountDialog::Button3Click()
{
    QListWidgetItem* item = ListBox1->currentItem();
    if (!item || !item->isSelected()) {
        prompts().showMessage(QStringLiteral("Select the account to delete please!"));
        return;
    }
    const QString name = item->text();
    if (!prompts().confirm(QStringLiteral("Confirmation"),
                           QStringLiteral("Are you sure you want to delete \"") + name + QStringLiteral("\"?")))
        return;
    // The current account is never listed; should its file be reached by
    // another name, it still stays.
    const QString path = session_.accountPath(name);
    if (sameFile(path, session_.currentAccountPath())) {
        prompts().showMessage(QStringLiteral("\"") + name
                              + QStringLiteral("\" is the current account's own file and is not deleted."));
        return;
    }
    // A failure is reported by the boundary and the entry stays listed. A
    // file already gone leaves the list too: there is nothing left to try.
    const bool deleted = deleteAccountFile(path);
    delete ListBox1->takeItem(ListBox1->row(item));
    prompts().showMessage(deleted ? QStringLiteral("Delete complete!")
                                  : QStringLiteral("The account file \"%1\" was already gone, so there was nothing "
                                                   "to delete; \"%2\" is no longer listed.")
                                        .arg(path, name));
    ListBox1->setCurrentRow(-1);
    ListBox1->clearSelection();
}

} // namespace penvora
