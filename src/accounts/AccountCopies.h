#pragma once

#include <QString>

namespace penvora {

class AccountSession;

// The file name Backup and Duplicate offer: the one last chosen, kept while
// the main window lives (a backup always offers a dated name of its own).
struct AccountCopyFileName {
    QString fileName;
};

enum class AccountCopyKind { Backup, Duplicate };

// Backup / Duplicate Current Account: asks for a file, refuses one the
// write guard keeps (the current account's own file, the settings...), asks
// before replacing any other (an older backup, another account), copies the
// account whole and says so.
// Returns true when a copy was made.
bool saveCurrentAccountCopy(AccountSession& session, AccountCopyFileName& offered, AccountCopyKind kind);

} // namespace penvora
