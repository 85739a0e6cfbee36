#pragma once

namespace penvora {

// What the program sets on the application object before any window opens:
// its name (the title of message boxes) and one locale for dates, times and
// numbers. No display name is set, since the platform would add it to every
// window's caption.
void ConfigureApplication();

} // namespace penvora
