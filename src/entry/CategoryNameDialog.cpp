/*
 * A small modal prompt with one line edit, where Save accepts and Cancle rejects. Callers may
 * prefill it with setName, and they read name() only after exec returns Accepted.
 */
#include "entry/CategoryNameDialog.h"

#include <QLineEdit>
#include <QPushButton>

#include "widgets/FormMakers.h"

namespace penvora {

CategoryNameDialog::CategoryNameDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CategoryInputFrm"));
    setWindowTitle(QStringLiteral("Category Input"));
    setFixedSize(329, 94);

    nameEdit_ = makeControl<QLineEdit>(QStringLiteral("Edit1"), QRect(16, 16, 297, 24), this);
    nameEdit_->setAccessibleName(QStringLiteral("Category"));
    saveButton_ = makeButton(QStringLiteral("btnSave"), QStringLiteral("Save"), QRect(152, 54, 75, 27), this);
    cancelButton_ = makeButton(QStringLiteral("btnCancle"), QStringLiteral("Cancle"), QRect(238, 54, 75, 27), this);

    connect(saveButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

QString CategoryNameDialog::name() const
{
    // The text comes back untrimmed and may be empty.
    return nameEdit_->text();
}

void CategoryNameDialog::setName(const QString& name)
{
    nameEdit_->setText(name);
}

} // namespace penvora
