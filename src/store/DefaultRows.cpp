/*
 * Builds the account file's schema from one column list per table, creates the six tables, and
 * writes the default settings and layout rows. tableDefs is the single source of each table's
 * columns: createTableStatement turns a list into SQL through SqliteDataset::createTableSql, and
 * accountTableColumns takes its names, so the two always agree. The row writers open T100 or T200
 * by name, so the tables must already exist, as createAccountTables makes them. Each writer
 * appends and posts rows in a SqliteDataset, then hands applyUpdates a delete statement so the new
 * rows replace what the table held.
 */
#include "store/DefaultRows.h"

#include <sqlite3.h>

#include "platform/SqliteDataset.h"
#include "platform/WriteTransaction.h"
#include "store/SettingsColumns.h"

namespace penvora {

namespace {

using FieldType = SqliteDataset::FieldType;
using FieldDef = SqliteDataset::FieldDef;

// The column types as the file declares them: INTEGER, FLOAT, TEXT and
// VARCHAR of a length.
FieldDef integer(const char* name) { return {QString::fromLatin1(name), FieldType::Integer, 0}; }
FieldDef floating(const char* name) { return {QString::fromLatin1(name), FieldType::Float, 0}; }
FieldDef memo(const char* name) { return {QString::fromLatin1(name), FieldType::Memo, 0}; }
// Only varchar carries a length. The other three kinds pass 0 as the size.
FieldDef varchar(const char* name, int size) { return {QString::fromLatin1(name), FieldType::String, size}; }

// Returns the columns of a table in column order. Any name that is not one of the six gives an
// empty list, so createTableStatement gets no fields and accountTableColumns returns an empty list
// for it.
QList<FieldDef> tableDefs(const QString& table)
{
    if (table == QLatin1String("T100")) {
        using namespace settingsColumn;
        // The settings columns take their names from the settingsColumn constants, the same ones
        // kSettingsDefaults uses to find its fields, so a renamed constant changes both sides
        // together.
        return {integer(kId),               varchar(kBankName, 100),       varchar(kBankInfo1, 100),
                varchar(kBankInfo2, 100),   varchar(kBankInfo3, 100),      varchar(kTransitCode, 30),
                varchar(kBankRouteNo, 20),  varchar(kBankAccountNo, 20),   integer(kStartCheckNo),
                integer(kCurrentCheckNo),   integer(kCheckNoPrefix),       varchar(kCheckNoSuffix, 2),
                floating(kCheckWidth),      floating(kCheckHeight),        floating(kOffsetLeft),
                floating(kOffsetRight),     floating(kOffsetUp),           floating(kOffsetDown),
                varchar(kLogo, 200),        varchar(kSignature, 200),      varchar(kCompany1, 100),
                varchar(kCompany2, 100),    varchar(kCompany3, 100),       varchar(kCompany4, 100),
                varchar(kBlankBankStock, 100), varchar(kExField1, 200),    integer(kChecksPerPage),
                floating(kCheckMargin),     varchar(kExField2, 200),       varchar(kExField3, 200),
                varchar(kPrefix, 10),       varchar(kSuffix, 10),          varchar(kNoDisplayMicr, 255)};
    }
    if (table == QLatin1String("T104"))
        return {integer("CheckID"),           integer("CheckNo"),           varchar("Payee", 100),
                varchar("CheckDate", 20),     floating("Amount"),           varchar("Memo", 200),
                varchar("Note1", 100),        varchar("Note2", 100),        varchar("AddDate", 20),
                varchar("PayeeAddress1", 200), varchar("PayeeAddress2", 200), varchar("PayeeAddress3", 200),
                varchar("PayeeAddress4", 200), varchar("ExField1", 50),      varchar("ExField2", 50),
                varchar("ExField3", 50),      varchar("ExField4", 50),      varchar("checked", 2),
                integer("StubId")};
    // T111 and T112 share one column list, so their statements differ only in the table name.
    if (table == QLatin1String("T111") || table == QLatin1String("T112"))
        return {integer("ID"),        varchar("Field1", 255), integer("Field2"),
                varchar("Field3", 20), integer("Field4"),     varchar("Field5", 200)};
    if (table == QLatin1String("T200"))
        return {integer("ID"),          varchar("FldName", 255), memo("FldText"),     varchar("FldFontName", 20),
                integer("FldFontSize"), integer("FldFontType"),  varchar("FldType", 255), integer("LnThick"),
                floating("XPos"),       floating("YPos"),        floating("XEndPos"), floating("YEndPos"),
                integer("Display"),     integer("NotForPreprint")};
    if (table == QLatin1String("Stub"))
        return {integer("Id"),           varchar("StubContent", 255), varchar("ERText1", 255), varchar("ERText2", 255),
                varchar("ERText3", 255), integer("ERNumber1"),        integer("ERNumber2")};
    return {};
}

// Default settings row, in the order its values are assigned.
const char* const kSettingsDefaults[][2] = {
    {settingsColumn::kId, "1"},
    {settingsColumn::kBankName, "My bank"},
    {settingsColumn::kBankInfo1, "123 Bank Road"},
    {settingsColumn::kBankInfo2, "Nowhere,KY,40000"},
    {settingsColumn::kBankInfo3, ""},
    {settingsColumn::kTransitCode, "67-76890"},
    {settingsColumn::kBankRouteNo, "123456789"},
    {settingsColumn::kBankAccountNo, "C0123456789C"},
    {settingsColumn::kStartCheckNo, "100"},
    {settingsColumn::kCurrentCheckNo, "101"},
    {settingsColumn::kCheckNoPrefix, "0"},
    {settingsColumn::kCheckNoSuffix, ""},
    {settingsColumn::kLogo, "dog.gif"},
    {settingsColumn::kCheckWidth, "6.0"},
    {settingsColumn::kCheckHeight, "2.6"},
    {settingsColumn::kOffsetLeft, "0.0"},
    {settingsColumn::kOffsetRight, "0.0"},
    {settingsColumn::kOffsetUp, "0.12"},
    {settingsColumn::kOffsetDown, "0.0"},
    {settingsColumn::kExField1, "Top"},
    {settingsColumn::kChecksPerPage, "3"},
    {settingsColumn::kCheckMargin, "0.36"},
    {settingsColumn::kBlankBankStock, "1"},
    {settingsColumn::kSignature, "signature.gif"},
    {settingsColumn::kCompany1, "John Smith"},
    {settingsColumn::kCompany2, "100 Somewhere Rd."},
    {settingsColumn::kCompany3, "Nowhere, CA 90000"},
    {settingsColumn::kCompany4, "(111) 111-1111"},
    {settingsColumn::kNoDisplayMicr, "Y"},
};

// Default layout rows, in the order they are appended. "" stands for the
// empty text, which is stored as NULL.
struct LayoutDefault {
    // Holds one text per column, in the order of kLayoutColumns, 14 for each row.
    const char* values[14];
};

// Each row's ID comes from its first value and not from its place in the array. For example, item
// 38 follows item 7, and item 11 follows item 29. Display is "0" only for the custom items 23 to
// 28. NotForPreprint is "0" exactly for items 1, 8, 12, 19, 20 and 22, the items layoutItems marks
// as printing on pre-printed stock too, apart from item 18, which has no row.
const LayoutDefault kLayoutDefaults[] = {
    {{"1", "Amount", "", "Times New Roman", "10", "0", "Regular", "0", "4.9", "0.98", "0", "0", "1", "0"}},
    {{"2", "Amount Line", "", "", "0", "", "Line", "1", "0.24", "1.3", "4.67", "1.3", "1", "1"}},
    {{"3", "Bank Information", "", "Times New Roman", "10", "0", "Regular", "0", "0.24", "1.4", "0", "0", "1", "1"}},
    {{"4", "Bank Transit Code", "", "Times New Roman", "6", "0", "Regular", "0", "5.13", "0.42", "0", "0", "1", "1"}},
    {{"5", "Check Number", "", "Times New Roman", "10", "0", "Regular", "0", "5.25", "0.18", "0", "0", "1", "1"}},
    {{"6", "Check Number Text", "No.", "Times New Roman", "10", "0", "Text", "0", "5", "0.18", "0", "0", "1", "1"}},
    {{"7", "Person Name", "", "Times New Roman", "10", "0", "Regular", "0", "0.24", "0.18", "0", "0", "1", "1"}},
    {{"38", "Home Addr", "", "Times New Roman", "10", "0", "Regular", "", "0.24", "0.34", "0", "0", "1", "1"}},
    {{"8", "Date", "", "Times New Roman", "10", "0", "Regular", "0", "4.9", "0.59", "0", "0", "1", "0"}},
    {{"9", "Date Text", "Date", "Times New Roman", "10", "0", "Text", "0", "4.62", "0.59", "0", "0", "1", "1"}},
    {{"10", "Dollar", "$", "Times New Roman", "10", "0", "Text", "0", "4.73", "0.98", "0", "0", "1", "1"}},
    {{"12", "Memo", "", "Times New Roman", "10", "0", "Regular", "0", "0.62", "1.98", "0", "0", "1", "0"}},
    {{"13", "Memo Line", "", "", "0", "", "Line", "1", "0.57", "2.13", "2.3", "2.13", "1", "1"}},
    {{"14", "Memo Text", "For:", "Times New Roman", "10", "0", "Text", "0", "0.33", "1.99", "0", "0", "1", "1"}},
    {{"15", "Order Of", "Order Of", "Times New Roman", "10", "0", "Text", "0", "0.24", "1", "0", "0", "1", "1"}},
    {{"16", "Pay To Line", "", "", "0", "", "Line", "1", "0.79", "1.1", "4.67", "1.1", "1", "1"}},
    {{"17", "Pay To The Text", "Pay To The", "Times New Roman", "10", "0", "Text", "0", "0.24", "0.85", "0", "0", "1", "1"}},
    {{"19", "Payee Name", "", "Times New Roman", "10", "0", "Regular", "0", "0.9", "0.95", "0", "0", "1", "0"}},
    {{"20", "Signature", "", "", "0", "", "Graph", "0", "3.82", "1.6", "5.36", "2.13", "1", "0"}},
    {{"21", "Signature Line", "", "", "0", "", "Line", "1", "3.81", "2.13", "5.57", "2.13", "1", "1"}},
    {{"22", "Text Amount", "", "Times New Roman", "10", "0", "Regular", "0", "0.24", "1.17", "0", "0", "1", "0"}},
    {{"29", "Text Dollars", "Dollars", "Times New Roman", "10", "0", "Text", "", "4.75", "1.16", "0", "0", "1", "1"}},
    {{"11", "Logo", "", "", "0", "", "Graph", "0", "2", "0.15", "2.6", "0.75", "1", "1"}},
    {{"23", "Custom Text 0", "CHANGE TO YOUR TEXT", "Times New Roman", "10", "0", "Text", "0", "0.4", "2.5", "0", "0", "0", "1"}},
    {{"24", "Custom Text 1", "CHANGE TO YOUR TEXT", "Times New Roman", "10", "0", "Text", "0", "2", "2.5", "0", "0", "0", "1"}},
    {{"25", "Custom Text 2", "CHANGE TO YOUR TEXT", "Times New Roman", "10", "0", "Text", "0", "3.6", "2.5", "0", "0", "0", "1"}},
    {{"26", "Custom Line 0", "", "", "0", "", "Line", "2", "0.4", "2.6", "1.8", "2.6", "0", "1"}},
    {{"27", "Custom Line 1", "", "", "0", "", "Line", "2", "2", "2.6", "3.4", "2.6", "0", "1"}},
    {{"28", "Custom Line 2", "", "", "0", "", "Line", "2", "3.6", "2.6", "6", "2.6", "0", "1"}},
    {{"37", "Micr", "", "MICRCHECK", "11", "0", "Regular", "", "0.46", "2.3", "0", "0", "1", "1"}},
};

// Must name T200's columns as tableDefs declares them, in the order of LayoutDefault::values.
// Fields are found by these names, so a misspelt entry finds no column.
const char* const kLayoutColumns[14] = {"ID",      "FldName", "FldText", "FldFontName", "FldFontSize",
                                        "FldFontType", "FldType", "LnThick", "XPos", "YPos",
                                        "XEndPos", "YEndPos", "Display", "NotForPreprint"};

} // namespace

// createAccountTables walks this array, so the order here is the order of creation.
const char* const kAccountTables[6] = {"T100", "T104", "T111", "T112", "T200", "Stub"};

QString createTableStatement(const QString& table)
{
    // Uses the same list as accountTableColumns, so the statement creates exactly the columns that
    // function reports.
    return SqliteDataset::createTableSql(table, tableDefs(table));
}

QStringList accountTableColumns(const QString& table)
{
    QStringList names;
    // Keeps the order of tableDefs, which is the order of the columns in the CREATE TABLE
    // statement.
    for (const FieldDef& field : tableDefs(table))
        names << field.name;
    return names;
}

void createAccountTables(const QString& path)
{
    SqliteConnection conn(path, true);
    // All six tables or none: a file that already holds one is left as it was.
    WriteTransaction transaction(conn, WriteTransaction::Lock::Deferred);
    for (const char* table : kAccountTables)
        conn.exec(createTableStatement(QString::fromLatin1(table)));
    // Nothing is committed before this point, after all six statements have run.
    transaction.commit();
}

void writeDefaultSettingsRow(const QString& path)
{
    SqliteDataset table(path);
    table.setTableName(QStringLiteral("T100"));
    table.open();
    // Opens one new row, which the loop below fills.
    table.append();
    // Fields are set by name, so the array's order need not follow the column order. T100's
    // ExField2, ExField3, Prefix and Suffix have no entry and are left unset: 29 values for 33
    // columns. Every value, including those of the INTEGER and FLOAT columns, goes in as text
    // through setAsString.
    for (const auto& [column, value] : kSettingsDefaults)
        table.fieldByName(QString::fromLatin1(column)).setAsString(QString::fromLatin1(value));
    // Fixes the row in the dataset. applyUpdates then writes it to the file.
    table.post();
    // The old row goes only together with the new one arriving.
    table.applyUpdates(QStringLiteral("delete from T100"));
}

void writeDefaultLayoutRows(const QString& path)
{
    SqliteDataset table(path);
    table.setTableName(QStringLiteral("T200"));
    table.open();
    // Each default row gets its own append and post, 30 rows in all.
    for (const LayoutDefault& row : kLayoutDefaults) {
        table.append();
        // The index pairs each column name with the value at the same position of the row.
        for (int column = 0; column < 14; ++column)
            table.fieldByName(QString::fromLatin1(kLayoutColumns[column]))
                .setAsString(QString::fromLatin1(row.values[column]));
        table.post();
    }
    // The statement has no condition, so every earlier T200 row goes, stub rows 30 to 36 included.
    table.applyUpdates(QStringLiteral("delete from T200"));
}

} // namespace penvora
