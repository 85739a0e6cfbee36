#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace penvora {

class AccountSession;

// Asks for a category's name.
class CategoryNameDialog : public QDialog {
    Q_OBJECT
public:
    explicit CategoryNameDialog(QWidget* parent = nullptr);

    QLineEdit* Edit1;
    QPushButton* btnSave;
    QPushButton* btnCancle;

private:
    void btnCancleClick();
};

// Lists the account's categories and lets the user add and rename them.
class CategoriesDialog : public QDialog {
    Q_OBJECT
public:
    CategoriesDialog(AccountSession& session, QWidget* parent = nullptr);

    QWidget* Panel1;
    QListWidget* ListBox1;   // one entry per category, its ID as item data
    QPushButton* btnAdd;
    QPushButton* btnEdit;
    QPushButton* btnClose;

    void refreshDate();

private:
    void FormCreate();
    void fillList();
    void btnAddClick();
    void btnEditClick();
    void btnCloseClick();

    AccountSession& session_;
};

} // namespace penvora
