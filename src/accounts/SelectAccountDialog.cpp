/*
 * Lists the accounts in the program folder other than the current one, refreshed each time the
 * window shows. It serves either to pick one (OK, with the choice read through selectedName) or to
 * delete them one at a time (Delete). OK and Delete share one place, and listAccounts shows only
 * the button the purpose calls for, so setPurpose must come before the window is shown. A deleted
 * entry leaves the list whether its file was removed or was already gone; the current account's
 * own file is refused.
 */
#include "accounts/SelectAccountDialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "platform/ErrorBoundary.h"
#include "platform/Prompts.h"
#include "store/AccountFileNames.h"
#include "store/AccountFiles.h"
#include "store/AccountSession.h"
#include "widgets/FormMakers.h"

namespace penvora {

SelectAccountDialog::SelectAccountDialog(AccountSession& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("selectAccountFrm"));
    setWindowTitle(QStringLiteral("Select Account"));
    setFixedSize(352, 308);

    QLabel* listLabel =
        makeLabel(QStringLiteral("Label1"), QStringLiteral("Account Name"), QRect(16, 10, 320, 22), this);
    accountList_ = makeControl<QListWidget>(QStringLiteral("ListBox1"), QRect(16, 34, 320, 214), this);
    labelFor(listLabel, accountList_);

    okButton_ = makeButton(QStringLiteral("Button1"), QStringLiteral("OK"), QRect(72, 262, 96, 30), this);
    deleteButton_ = makeButton(QStringLiteral("Button3"), QStringLiteral("Delete"), QRect(72, 262, 96, 30), this);
    cancelButton_ = makeButton(QStringLiteral("Button2"), QStringLiteral("Cancel"), QRect(184, 262, 96, 30), this);

    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(deleteButton_, &QPushButton::clicked, this, [this] { runGuarded([this] { deleteSelectedAccount(); }); });
    centreOnScreen(this);
}

void SelectAccountDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Refilled on every show, so files added or removed while the window was hidden appear as they
    // are now.
    runGuarded([this] { listAccounts(); });
}

void SelectAccountDialog::listAccounts()
{
    accountList_->clear();
    // accountNames is given the current account's name, which keeps that account off the list.
    accountList_->addItems(accountNames(session_.programFolder(), accountFileMask(), session_.currentAccount()));
    // The first entry becomes current and selected, so OK on an untouched list picks the top
    // account; an empty list leaves nothing chosen.
    if (accountList_->count() > 0)
        accountList_->setCurrentRow(0);
    okButton_->setVisible(purpose_ == Purpose::SelectAccount);
    deleteButton_->setVisible(purpose_ == Purpose::DeleteAccounts);
}

QString SelectAccountDialog::selectedName() const
{
    QListWidgetItem* item = accountList_->currentItem();
    // Both checks matter: a current item can remain after its selection is cleared, and that
    // counts as no choice.
    return item && item->isSelected() ? item->text() : QString();
}

void SelectAccountDialog::deleteSelectedAccount()
{
    QListWidgetItem* item = accountList_->currentItem();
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
    // A file that stays is reported by the boundary and the entry stays
    // listed. A file already gone leaves the list too: there is nothing left
    // to try. A file deleted but for its journal leaves it as well, and the
    // journal left is named in place of the success.
    bool deleted = false;
    QString journalLeft;
    try {
        deleted = deleteAccountFile(path);
    } catch (const JournalLeftError& e) {
        journalLeft = e.message();
    }
    // takeItem hands the item over without freeing it, so it is deleted here. Clearing the current
    // row and the selection afterwards leaves no entry chosen, so a second Delete asks for a
    // choice instead of silently taking the next entry.
    delete accountList_->takeItem(accountList_->row(item));
    accountList_->setCurrentRow(-1);
    accountList_->clearSelection();
    if (!journalLeft.isEmpty())
        prompts().showError(journalLeft);
    else
        prompts().showMessage(deleted ? QStringLiteral("Delete complete!")
                                      : QStringLiteral("The account file \"%1\" was already gone, so there was "
                                                       "nothing to delete; \"%2\" is no longer listed.")
                                            .arg(path, name));
}

} // namespace penvora
