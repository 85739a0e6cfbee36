#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
class QWidget;

namespace penvora {

class AccountSession;

// Lists the account's categories and lets the user add and rename them.
class CategoriesDialog : public QDialog {
    Q_OBJECT
public:
    CategoriesDialog(AccountSession& session, QWidget* parent = nullptr);

    QListWidget* categoriesView() const { return categoriesView_; }
    QPushButton* addButton() const { return addButton_; }
    QPushButton* renameButton() const { return renameButton_; }
    QPushButton* closeButton() const { return closeButton_; }

private:
    void buildForm();
    void loadCategories();
    void reloadCategories();
    void listCategories();
    void addNewCategory();
    void renameCurrentCategory();

    AccountSession& session_;
    QListWidget* categoriesView_;   // one entry per category, its ID as item data
    QPushButton* addButton_;
    QPushButton* renameButton_;
    QPushButton* closeButton_;
};

} // namespace penvora
