#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace penvora {

class TDataModule1;

// Asks for a category's name.
class TCategoryInputFrm : public QDialog {
    Q_OBJECT
public:
    explicit TCategoryInputFrm(QWidget* parent = nullptr);

    QLineEdit* Edit1;
    QPushButton* btnSave;
    QPushButton* btnCancle;

private:
    void btnCancleClick();
};

// Lists the account's categories and lets the user add and rename them.
class TCategoryFrm : public QDialog {
    Q_OBJECT
public:
    TCategoryFrm(TDataModule1& dm, QWidget* parent = nullptr);

    QWidget* Panel1;
    QListWidget* ListBox1;   // one entry per category, its ID as item data
    QPushButton* btnAdd;
    QPushButton* btnEdit;
    QPushButton* btnClose;

    void RefreashDate();

private:
    void FormCreate();
    void FillList();
    void btnAddClick();
    void btnEditClick();
    void btnCloseClick();

    TDataModule1& dm_;
};

} // namespace penvora
