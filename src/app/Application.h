#pragma once

#include <QString>

namespace penvora {

class AccountSession;
class ProgramLock;

// What the program sets on the application object before any window opens:
// its name (the title of message boxes), one locale for dates, times and
// numbers, Return pressing the focused button, and the accessible interfaces
// of the program's controls. No display name is set, since the platform
// would add it to every window's caption.
void configureApplication();

// Start-up up to the main window, on the session's program folder: takes
// the folder's lock (a second copy is refused here, before it opens or
// creates an account), removes the files a killed copy left half built, then
// opens the last used account. Raises AppError with what
// the user must be told when the start must end; the refusal names the
// folder. Returns what to tell about an account that opens but cannot print.
// The lock is held for as long as `lock` lives.
QString startAccount(AccountSession& session, ProgramLock& lock);

} // namespace penvora
