#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

#include "platform/SqliteDataset.h"

// The account's checks, table T104: every statement the program runs on it
// and the reading of what they give. The rules about what a value means for
// a check (check/) stay with the windows that apply them.

namespace penvora {

class AccountSession;

// --- One check, for the entry window ---------------------------------------

// A check as stored, read by its row identity.
struct StoredCheckRow {
    QString checkNo;
    QString payee;
    QString memo;
    QString note;
    QVariant amount;   // exactly as stored: a text that is no number stays that text
    QString checkDate; // as stored
    QString category;  // ExField2 as stored: the category position
};

// The check with this row identity; nothing when there is none.
std::optional<StoredCheckRow> readCheckRow(const QString& accountPath, qint64 rowId);

// Every earlier payee once, in the order the file gives them; no empty one.
QList<QString> payeeList(const QString& accountPath);

// What the entry window saves for one check.
struct CheckEntry {
    QString payee;
    QString amount; // as amountForSave gives it
    QString memo;
    QString note;
    QDate checkDate;
    int categoryIndex = 0; // 0 = Unspecified, k = k-th category in table order
};

struct SavedCheck {
    qint64 checkId;
    qint64 checkNo;
};

// Inserts a new check: serial = highest whole-number CheckID plus one (1 for
// the first), check number taken from the account, both in the one write
// transaction that inserts the row. Raises, writing nothing and using no
// number, when no number can be taken or the insert fails.
SavedCheck insertCheck(AccountSession& session, const CheckEntry& check, const QDateTime& now);

// What saving an edit writes besides the save time and the untick: each field
// the user changed, as Save writes it. A field left empty is not written, so
// its stored value stays exactly as it is, whatever its type or bytes.
struct CheckChanges {
    std::optional<QString> payee;
    std::optional<QDate> checkDate;
    std::optional<QString> amount; // as amountForSave gives it
    std::optional<QString> memo;
    std::optional<QString> note;
    std::optional<int> categoryIndex;
};

// Rewrites the changed fields of the one check with this row identity, with
// the time of the save, unticking it; its serial, its number and every field
// not changed keep their stored values. False when that check no longer
// exists: nothing is written then.
bool updateCheck(const QString& accountPath, qint64 rowId, const CheckChanges& changes, const QDateTime& now);

// The serial for a new check: the highest whole-number CheckID plus one, or
// 1 for the first. A text or fractional CheckID never counts. Runs inside
// the caller's write transaction on db, as the insert that uses it does.
qint64 nextCheckSerial(sqlite3* db);

// --- The CSV import --------------------------------------------------------

// The import's insert, prepared once for the life of an import and run
// inside the caller's transaction on the connection. Payee, memo and note
// are cut to the lengths their columns declare, as a table-mode append cuts
// texts (declaredLengthCut); an empty text, and a column not mapped, is
// stored as NULL. Every row is added at the time given, uncategorised and
// unticked.
class ImportedCheckInsert {
public:
    ImportedCheckInsert(SqliteConnection& connection, const QDateTime& addedAt);
    ImportedCheckInsert(const ImportedCheckInsert&) = delete;
    ImportedCheckInsert& operator=(const ImportedCheckInsert&) = delete;

    // Inserts one check; raises DatabaseError when the file refuses it.
    void insert(qint64 serial, qint64 checkNo, QByteArrayView payee, const QDate& checkDate, double amount,
                const std::optional<QByteArray>& memo, const std::optional<QByteArray>& note);

private:
    SqliteConnection& connection_;
    SqliteStatement statement_;
    const QByteArray addDate_; // bound in place for the whole import
    // What the account's check table declares: Payee 100, Memo 200 and
    // Note1 100 in every file the program makes.
    const std::optional<int> payeeLength_;
    const std::optional<int> memoLength_;
    const std::optional<int> noteLength_;
};

// --- The register and printing ---------------------------------------------

// Every check: the text the account session's register rows start with,
// before the register's own read (registerRowsSql) replaces it.
inline constexpr char kAllChecksSql[] = "select * from T104";

// "<column> asc|desc" for ordering checks: the column must be one of the
// check table's (any letter case), the order "asc" or "desc"; anything else
// gives the register's first order, "CheckID desc". Nothing the user can
// change reaches the SQL text unchecked.
QString checkOrderClause(const QString& field, const QString& order);

// The register's rows: checks dated on or after the first parameter
// ("YYYYMMDD"), each carrying its row identity first, as the column
// "RowID", then its amount exactly as stored ("StoredAmount": a text that
// is no number stays that text), then every column. In file order.
QString registerRowsSql();
// The same rows in the order checkOrderClause gives.
QString orderedRegisterRowsSql(const QString& orderClause);
// Only their row identities, in that order (SqliteDataset::openInOrder
// then reads registerRowsSql and puts the rows in it).
QString registerRowIdsSql(const QString& orderClause);

// Opens `checks` on the checks with these row identities, in the order
// checkOrderClause gives: every column, and the amount exactly as stored
// ("StoredAmount").
void openChecksByRowId(SqliteDataset& checks, const QList<qint64>& rowIds, const QString& orderClause);

// Row identities as ascending runs of neighbours (first, last), each row
// once.
using CheckRowRuns = std::vector<std::pair<qint64, qint64>>;

// Deletes the checks with these row identities inside the connection's open
// transaction; `runs` are the same rows as runs. `alsoWhere`, when given, is
// a further condition each row must meet. A register ticked in full is a few
// runs, each deleted as one range as fast as a plain DELETE; scattered rows
// go as one list, looked up row by row.
void deleteCheckRows(SqliteConnection& connection, const QList<qint64>& rowIds, const CheckRowRuns& runs,
                     const QByteArray& alsoWhere = {});

// --- The check report ------------------------------------------------------

// Which checks the report lists: dated from..to (both whole days), whose
// payee contains a text (SQLite LIKE: "%" and "_" act as wildcards, ASCII
// letters match either case), of one category.
struct CheckReportConditions {
    QDate from;
    QDate to;
    QString payeeContains;       // empty: any payee
    std::optional<int> category; // the category position; nothing: any category
};

struct CheckReportQuery {
    QString sql;
    QVariantList params;
};

// Every matching check, then one grand-total row. Values are bound, never
// pasted into the text.
CheckReportQuery checkReportQuery(const CheckReportConditions& conditions);

// One row of the report as stored.
struct CheckReportRow {
    QVariant checkNo;  // null for the grand total
    QString checkDate; // as stored
    QString payee;
    QVariant amount; // null when no amount (the sum over no checks)
    QString memo;
    bool grandTotal = false;
};

// Runs the report's query on an account file.
QList<CheckReportRow> readCheckReport(const QString& accountPath, const CheckReportConditions& conditions);

// --- The CSV export --------------------------------------------------------

// One check as the export reads it.
struct ExportedCheckRow {
    std::optional<qint64> checkNo; // as its INTEGER column reads: nothing when no whole number
    QByteArray checkDate;          // as stored
    QByteArray payee;
    std::optional<double> amount; // as its FLOAT column reads: nothing when no number
    QByteArray memo;
    QByteArray note;
    QByteArray addDate; // as stored
};

// The export's read of the checks dated from..to (both whole days), in file
// order. Raises DatabaseError when the file cannot be read.
class ExportedChecks {
public:
    ExportedChecks(const QString& accountPath, const QDate& from, const QDate& to);
    ExportedChecks(const ExportedChecks&) = delete;
    ExportedChecks& operator=(const ExportedChecks&) = delete;

    // The read's column names as SQLite reports them: the export's header.
    QList<QByteArray> columnNames() const;
    // The next check into `row`; false after the last.
    bool next(ExportedCheckRow& row);

private:
    SqliteConnection connection_;
    const QByteArray fromText_; // bound in place
    const QByteArray toText_;
    SqliteStatement statement_;
};

} // namespace penvora
