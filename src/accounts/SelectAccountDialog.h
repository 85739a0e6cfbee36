#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace penvora {

class AccountSession;

// Lists the accounts other than the current one, to pick one or to delete
// any number of them.
class SelectAccountDialog : public QDialog {
    Q_OBJECT
public:
    enum class Purpose { SelectAccount, DeleteAccounts };

    explicit SelectAccountDialog(AccountSession& session, QWidget* parent = nullptr);

    // Chosen before the window is shown: OK for selecting, Delete in its
    // place for deleting.
    void setPurpose(Purpose purpose) { purpose_ = purpose; }

    // The entry chosen, exactly as listed; empty when none is.
    QString selectedName() const;

    QListWidget* accountList() const { return accountList_; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* deleteButton() const { return deleteButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void listAccounts();
    void deleteSelectedAccount();

    AccountSession& session_;
    Purpose purpose_ = Purpose::SelectAccount;
    QListWidget* accountList_;
    QPushButton* okButton_;
    QPushButton* deleteButton_;   // where OK is
    QPushButton* cancelButton_;
};

} // namespace penvora
