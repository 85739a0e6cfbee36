#pragma once

#include <QString>

namespace penvora {

class AccountSession;

// The main window's save dialog for backups and duplicates: it keeps the
// file name of its last use.
struct AccountSaveDialog {
    QString fileName;
};

enum class AccountCopyKind { Backup, Duplicate };

// Backup / Duplicate Current Account: asks for a file, refuses one the
// write guard keeps (the current account's own file, another account...),
// asks before replacing one, copies the account whole and says so.
// Returns true when a copy was made.
bool saveCurrentAccountCopy(AccountSession& session, AccountSaveDialog& dialog, AccountCopyKind kind);

} // namespace penvora
