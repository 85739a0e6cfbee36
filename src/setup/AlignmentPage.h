#pragma once

namespace penvora {

class Report;

// The check alignment test page: the outline of a check, the line for the
// bank's code, the MICR box with its tick grid and the routing number field,
// and the captions, on one landscape page. Clears the report first, so it
// always holds exactly this page. The page uses nothing of the account.
void buildAlignmentPage(Report& report);

// The x in inches of a grid tick (numbered 1 to 65): one MICR character
// pitch apart from the box's left edge.
double alignmentTickInches(int tick);

} // namespace penvora
