// The account file's tables and the rows a new account starts with.

#include "store/AccountSession.h"

namespace penvora {

namespace {

using FT = SqliteDataset::FieldType;
using Def = SqliteDataset::FieldDef;

Def I(const char* n) { return {QString::fromLatin1(n), FT::Integer, 0}; }
Def F(const char* n) { return {QString::fromLatin1(n), FT::Float, 0}; }
Def T(const char* n) { return {QString::fromLatin1(n), FT::Memo, 0}; }
Def V(const char* n, int size) { return {QString::fromLatin1(n), FT::String, size}; }

QList<Def> tableDefs(const QString& table)
{
    if (table == QLatin1String("T100"))
        return {I("ID"), V("BankName", 100), V("BankInfo1", 100), V("BankInfo2", 100), V("BankInfo3", 100),
                V("TransitCode", 30), V("BankRouteNo", 20), V("BankAccountNo", 20), I("StartCheckNo"),
                I("CurrentCheckNo"), I("CheckNoPrefix"), V("CheckNoSuffix", 2), F("CheckWidth"), F("CheckHeight"),
                F("OffsetLeft"), F("OffsetRight"), F("OffsetUp"), F("OffsetDown"), V("Logo", 200),
                V("Signature", 200), V("Company1", 100), V("Company2", 100), V("Company3", 100),
                V("Company4", 100), V("BlankBankStock", 100), V("ExField1", 200), I("ChecksPerPage"),
                F("CheckMargin"), V("ExField2", 200), V("ExField3", 200), V("prefix", 10), V("suffix", 10),
                V("nodisplaymicr", 255)};
    if (table == QLatin1String("T104"))
        return {I("CheckID"), I("CheckNo"), V("Payee", 100), V("CheckDate", 20), F("Amount"), V("Memo", 200),
                V("Note1", 100), V("Note2", 100), V("AddDate", 20), V("PayeeAddress1", 200),
                V("PayeeAddress2", 200), V("PayeeAddress3", 200), V("PayeeAddress4", 200), V("ExField1", 50),
                V("ExField2", 50), V("ExField3", 50), V("ExField4", 50), V("checked", 2), I("StubId")};
    if (table == QLatin1String("T111") || table == QLatin1String("T112"))
        return {I("ID"), V("Field1", 255), I("Field2"), V("Field3", 20), I("Field4"), V("Field5", 200)};
    if (table == QLatin1String("T200"))
        return {I("ID"),          V("FldName", 255), T("FldText"),  V("FldFontName", 20), I("FldFontSize"),
                I("FldFontType"), V("FldType", 255), I("LnThick"),  F("XPos"),            F("YPos"),
                F("XEndPos"),     F("YEndPos"),      I("Display"),  I("NotForPreprint")};
    if (table == QLatin1String("Stub"))
        return {I("Id"),          V("StubContent", 255), V("ERText1", 255), V("ERText2", 255),
                V("ERText3", 255), I("ERNumber1"),       I("ERNumber2")};
    return {};
}

// Default settings row, in the order its values are assigned.
const char* const kBankDefaults[][2] = {
    {"ID", "1"},
    {"BankName", "My bank"},
    {"BankInfo1", "123 Bank Road"},
    {"BankInfo2", "Nowhere,KY,40000"},
    {"BankInfo3", ""},
    {"TransitCode", "67-76890"},
    {"BankRouteNo", "123456789"},
    {"BankAccountNo", "C0123456789C"},
    {"StartCheckNo", "100"},
    {"CurrentCheckNo", "101"},
    {"CheckNoPrefix", "0"},
    {"CheckNoSuffix", ""},
    {"Logo", "dog.gif"},
    {"CheckWidth", "6.0"},
    {"CheckHeight", "2.6"},
    {"OffsetLeft", "0.0"},
    {"OffsetRight", "0.0"},
    {"OffsetUp", "0.12"},
    {"OffsetDown", "0.0"},
    {"ExField1", "Top"},
    {"ChecksPerPage", "3"},
    {"CheckMargin", "0.36"},
    {"BlankBankStock", "1"},
    {"Signature", "signature.gif"},
    {"Company1", "John Smith"},
    {"Company2", "100 Somewhere Rd."},
    {"Company3", "Nowhere, CA 90000"},
    {"Company4", "(111) 111-1111"},
    {"nodisplaymicr", "Y"},
};

// Default layout rows, in the order they are appended. "" stands for the
// empty text, which is stored as NULL.
struct LayoutDefault {
    const char* values[14];
};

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

const char* const kLayoutColumns[14] = {"ID",      "FldName", "FldText", "FldFontName", "FldFontSize",
                                        "FldFontType", "FldType", "LnThick", "XPos", "YPos",
                                        "XEndPos", "YEndPos", "Display", "NotForPreprint"};

} // namespace

const char* const kAccountTables[6] = {"T100", "T104", "T111", "T112", "T200", "Stub"};

QString createTableStatement(const QString& table)
{
    return SqliteDataset::createTableSql(table, tableDefs(table));
}

QStringList accountTableColumns(const QString& table)
{
    QStringList names;
    for (const Def& d : tableDefs(table))
        names << d.name;
    return names;
}

void AccountSession::writeDefaultSettingsRow(const QString& path)
{
    SqliteDataset ds(path);
    ds.setTableName(QStringLiteral("T100"));
    ds.open();
    ds.append();
    for (const auto& kv : kBankDefaults)
        ds.fieldByName(QString::fromLatin1(kv[0])).setAsString(QString::fromLatin1(kv[1]));
    ds.post();
    // The old row goes only together with the new one arriving.
    ds.applyUpdates(QStringLiteral("delete from T100"));
}

void AccountSession::writeDefaultLayoutRows(const QString& path)
{
    SqliteDataset ds(path);
    ds.setTableName(QStringLiteral("T200"));
    ds.open();
    for (const LayoutDefault& row : kLayoutDefaults) {
        ds.append();
        for (int c = 0; c < 14; ++c)
            ds.fieldByName(QString::fromLatin1(kLayoutColumns[c])).setAsString(QString::fromLatin1(row.values[c]));
        ds.post();
    }
    ds.applyUpdates(QStringLiteral("delete from T200"));
}

} // namespace penvora
