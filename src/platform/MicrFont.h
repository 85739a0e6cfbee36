#pragma once

// The MICR line is set in the family "MICRCHECK", which no machine has; the
// program carries its own drawing of it in its resources.

namespace penvora {

// Adds the carried MICR font to the application's fonts, once however often
// it is called. True when the family "MICRCHECK" is then available. Needs a
// QGuiApplication; before one exists it adds nothing and returns false.
bool registerMicrFont();

} // namespace penvora
