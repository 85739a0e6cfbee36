/*
 * Declares the category name prompt, with accessors that hand out its edit and both buttons so
 * other code can drive the dialog directly.
 */
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QWidget;

namespace penvora {

// Asks for a category's name.
class CategoryNameDialog : public QDialog {
    Q_OBJECT
public:
    explicit CategoryNameDialog(QWidget* parent = nullptr);

    QString name() const;
    void setName(const QString& name);

    QLineEdit* nameEdit() const { return nameEdit_; }
    QPushButton* saveButton() const { return saveButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

private:
    QLineEdit* nameEdit_;
    QPushButton* saveButton_;
    QPushButton* cancelButton_;
};

} // namespace penvora
