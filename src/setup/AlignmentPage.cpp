#include "setup/AlignmentPage.h"

#include <QString>

#include "platform/Report.h"
#include "platform/Units.h"

namespace penvora {

namespace {

// The MICR box: left and right edges, top, the line the ticks hang from,
// bottom.
constexpr double kBoxLeft = 0.6394;
constexpr double kBoxRight = 8.7189;
constexpr double kBoxTop = 4.43;
constexpr double kBoxTickLine = 4.5625;
constexpr double kBoxBottom = 4.8125;
constexpr int kTickCount = 65;

// A line across the page from x1 to x2 at y (inches), extraUnits longer.
void addLineAcross(ReportPage& page, double x1, double x2, double y, int extraUnits = 0)
{
    ReportLine& line = page.addLine();
    line.left = reportUnitsX(x1);
    line.top = reportUnitsY(y);
    line.width = reportUnitsX(x2 - x1) + extraUnits;
}

// A line down the page from y1 to y2 at x (inches), extraUnits longer.
ReportLine& addLineDown(ReportPage& page, double x, double y1, double y2, int extraUnits = 0)
{
    ReportLine& line = page.addLine();
    line.left = reportUnitsX(x);
    line.top = reportUnitsY(y1);
    line.height = reportUnitsY(y2 - y1) + extraUnits;
    return line;
}

void addCaption(ReportPage& page, const char* text, double x, double y, int width, int pointSize, bool bold)
{
    ReportText& caption = page.addMemo();
    caption.setBounds(reportUnitsX(x), reportUnitsY(y), width, 50);
    caption.memo = QStringList{QString::fromLatin1(text)};
    caption.font.name = QStringLiteral("Times New Roman");
    caption.font.size = pointSize;
    caption.font.bold = bold;
}

} // namespace

double alignmentTickInches(int tick)
{
    return micrCharLeftInches(kBoxLeft, 0.0, tick);
}

void buildAlignmentPage(Report& report)
{
    report.pages.clear();
    ReportPage& page = report.pages.add();
    page.setOrientation(QPageLayout::Landscape);

    // The check's outline, 8.5 by 3.5 inches.
    addLineAcross(page, 0.5, 9.0, 1.5);
    addLineAcross(page, 0.5, 9.0, 5.0);
    addLineDown(page, 0.5, 1.5, 5.0);
    addLineDown(page, 9.0, 1.5, 5.0);
    // Nothing but the bank's code goes below this line.
    addLineAcross(page, 0.5, 9.0, 4.375);
    // The MICR box, the routing number's field within it and the divider.
    addLineAcross(page, kBoxLeft, kBoxRight, kBoxTop, 1);
    addLineAcross(page, kBoxLeft, kBoxRight, kBoxTickLine, 1);
    addLineAcross(page, kBoxLeft, kBoxRight, kBoxBottom, 1);
    addLineDown(page, kBoxLeft, kBoxTop, kBoxBottom, 1);
    addLineDown(page, 3.374, kBoxTop, kBoxBottom, 1);
    addLineDown(page, 4.7413, kBoxTop, kBoxBottom, 1);
    addLineDown(page, 7.103, kBoxTop, kBoxBottom, 1);
    addLineDown(page, kBoxRight, kBoxTop, kBoxBottom, 1);

    // One tick per character position; every fifth, from the second, thick.
    for (int i = 1; i <= kTickCount; ++i) {
        const bool thick = (i - 2) % 5 == 0;
        ReportLine& tick = addLineDown(page, alignmentTickInches(i), kBoxTickLine, kBoxBottom, thick ? 0 : 1);
        tick.frameWidth = thick ? 2 : 1;
    }

    addCaption(page, "Routing Number", 3.7, 4.43, 300, 7, false);
    addCaption(page, "Your Check Alignment", 2.5, 2.5, 300, 16, true);
    addCaption(page, "Reserved For Banking Code Only Below This Line", 2.8, 4.2, 300, 7, true);
    addCaption(page, "Align your check BUTTOM and RIGHT lines", 3.0, 4.83, 350, 7, true);
    addCaption(page, "Note:Please make sure your check Routing Number is inside the Rounting Number box.", 1.0,
               5.3, 350, 7, true);
}

} // namespace penvora
