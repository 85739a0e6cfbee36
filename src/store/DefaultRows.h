#pragma once

#include <QString>
#include <QStringList>

// The account file's tables and the rows a new account starts with.

namespace penvora {

// The six tables of an account file, in the order they are created.
extern const char* const kAccountTables[6];
// The CREATE TABLE statement of one of them, as the file stores it.
QString createTableStatement(const QString& table);
// The columns of one of them, in table order, as that statement makes them.
QStringList accountTableColumns(const QString& table);

// Creates the six tables in the file at path (made when missing): all of
// them or, when one cannot be made (a file that already holds one), none.
void createAccountTables(const QString& path);
// The settings row a new account starts with, in place of any there: the
// old row goes only together with the new one arriving.
void writeDefaultSettingsRow(const QString& path);
// The layout rows a new account starts with, in place of any there, all or
// nothing.
void writeDefaultLayoutRows(const QString& path);

} // namespace penvora
