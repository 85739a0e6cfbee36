#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "csv/CsvReader.h"

namespace penvora {

class AccountSession;

// Which field of a record goes to which column: positions from 0, -1 when
// the column is not mapped. Payee and amount are required.
struct ImportMapping {
    int payee = -1;
    int amount = -1;
    int checkNo = -1;
    int checkDate = -1;
    int memo = -1;
    int note = -1;

    bool hasRequired() const { return payee >= 0 && amount >= 0; }
};

// One record that passed every rule, ready to be written.
struct ImportRow {
    QByteArray payee;
    double amount = 0;
    std::optional<qint64> checkNo;    // from the file; else the account's numbering
    QDate checkDate;                  // from the file; else today
    std::optional<QByteArray> memo;   // mapped columns only
    std::optional<QByteArray> note;
};

// Judges one record: nothing when it fails (blank or short, unclosed quote,
// an amount isValidImportAmount refuses, a check number or date that is not
// one).
std::optional<ImportRow> judgeRecord(const CsvRecord& record, const ImportMapping& mapping, const QDate& today);

struct ImportCounts {
    int successful = 0;
    int failed = 0;
};

// The result message: "Import To Datebase Completed With the following
// results:" and the three counts.
QString importResultMessage(const ImportCounts& counts);
// Shown when payee or amount has no column.
inline constexpr const char* kImportNeedsColumns = "Please select Payee and Amount field from above.";

// Walks the records from startLine (1-based) and counts what an import
// would write; writes nothing.
ImportCounts dryRunImport(const CsvText& text, int startLine, const CsvDelimiter& delimiter,
                          const ImportMapping& mapping, const QDate& today);

// Appends the records that pass to the current account's checks, in one
// transaction with one savepoint per record: a record that fails leaves no
// row and takes no number; a failure of the whole (the account's numbering
// unusable, the file not writable) leaves the account as it was and raises.
// Serials continue from the highest CheckID. Without a check-number column
// the first record takes the account's stored current check number, the
// next one the number after it, and so on; the stored number advances in
// the same transaction, and the session's currentCheckNo follows once it
// commits. Payee, memo and note are cut to the lengths their columns
// declare, as a table-mode append cuts texts (declaredLengthCut).
ImportCounts importChecks(AccountSession& session, const CsvText& text, int startLine, const CsvDelimiter& delimiter,
                          const ImportMapping& mapping, const QDateTime& now);

} // namespace penvora
