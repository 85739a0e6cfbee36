#pragma once

#include <QList>
#include <QString>

namespace penvora {

// One row of T111.
struct Category {
    qint64 id = 0;
    QString name;
};

// The categories of an account file in table order: the order that gives a
// check's stored category position its meaning (1 = first row).
QList<Category> categoryList(const QString& accountPath);

// Appends a category with the highest ID plus one (1 for the first) and
// returns that ID. The name is stored as typed. Raises AppError, adding
// nothing, when the highest ID has no next one (the largest integer, or no
// whole number).
qint64 addCategory(const QString& accountPath, const QString& name);

// Renames the category with this ID; the row keeps its place.
void renameCategory(const QString& accountPath, qint64 id, const QString& name);

} // namespace penvora
