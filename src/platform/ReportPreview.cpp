#include "platform/QtPrompts.h"

namespace penvora {

// Placeholder until the report engine lands.
void QtPrompts::ShowReport(TfrReport&) {}
void QtPrompts::PrintReport(TfrReport&, QPrinter&) {}

} // namespace penvora
