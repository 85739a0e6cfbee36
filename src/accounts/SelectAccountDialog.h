#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace penvora {

class AccountSession;

// Lists the accounts other than the current one, to pick one (SelectMode
// 1) or to delete any number of them (SelectMode 2).
class SelectAccountDialog : public QDialog {
    Q_OBJECT
public:
    explicit SelectAccountDialog(AccountSession& session, QWidget* parent = nullptr);

    qint32 selectMode = 1;

    QLabel* Label1;
    QListWidget* ListBox1;
    QPushButton* Button1;   // OK
    QPushButton* Button2;   // Cancel
    QPushButton* Button3;   // Delete, where OK is

    // The entry chosen, exactly as listed; empty when none is.
    QString selectedName() const;

    void FormShow();
    void Button3Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    AccountSession& session_;
};

} // namespace penvora
