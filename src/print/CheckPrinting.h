#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace penvora {

class AccountSession;
class Report;

// Lays the checks with the given row identities out on report pages, three or four
// to a page in the register's order (orderClause: "CheckID desc", as
// checkOrderClause of store/CheckTable.h makes it), on the account's stock with its
// offsets. Replaces the report's pages. Returns one line for every item that
// had to be left empty (a date that is not one, an amount the words cannot
// spell, a picture that does not decode), the rest of the check still
// printing; and one for each payee, amount or amount in words too long for
// its line even at 6 points: that check is held back, and the next one takes
// its slot. Raises on database errors.
QStringList buildCheckPages(AccountSession& session, const QList<qint64>& rowIds, const QString& orderClause,
                            Report& report);

// The register's Print: the ticked checks (by row identity) laid out and shown in
// the preview, with one message first when items were left empty or checks
// held back. When every check is held back, the message alone.
void previewChecks(AccountSession& session, const QList<qint64>& rowIds, const QString& orderClause, Report& report);
// The same on a report of its own, which lives as long as the preview.
void previewChecks(AccountSession& session, const QList<qint64>& rowIds, const QString& orderClause);

// The message shown when Print finds no ticked check.
inline constexpr const char* kNoCheckSelectedMessage = "Please select checks by click the checkboxes.";

} // namespace penvora
