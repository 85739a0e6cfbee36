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
constexpr double kBoxInner = 4.5625;
constexpr double kBoxBottom = 4.8125;
constexpr int kTicks = 65;

void across(ReportPage& page, double x1, double x2, double y, int extra = 0)
{
    ReportLine& l = page.addLine();
    l.left = mmToXPoint(x1);
    l.top = mmToYPoint(y);
    l.width = mmToXPoint(x2 - x1) + extra;
}

ReportLine& down(ReportPage& page, double x, double y1, double y2, int extra = 0)
{
    ReportLine& l = page.addLine();
    l.left = mmToXPoint(x);
    l.top = mmToYPoint(y1);
    l.height = mmToYPoint(y2 - y1) + extra;
    return l;
}

void caption(ReportPage& page, const char* text, double x, double y, int width, int size, bool bold)
{
    ReportText& m = page.addMemo();
    m.setBounds(mmToXPoint(x), mmToYPoint(y), width, 50);
    m.memo = QStringList{QString::fromLatin1(text)};
    m.font.name = QStringLiteral("Times New Roman");
    m.font.size = size;
    m.font.bold = bold;
}

} // namespace

int mmToXPoint(double inches)
{
    return reportUnitsX(inches);
}

int mmToYPoint(double inches)
{
    return reportUnitsY(inches);
}

double alignmentTickInches(int i)
{
    return micrCharLeftInches(kBoxLeft, 0.0, i);
}

void buildAlignmentPage(Report& report)
{
    report.pages.clear();
    ReportPage& page = report.pages.add(QStringLiteral("TfrPageReport"));
    page.setOrientation(QPageLayout::Landscape);

    // The check's outline, 8.5 by 3.5 inches.
    across(page, 0.5, 9.0, 1.5);
    across(page, 0.5, 9.0, 5.0);
    down(page, 0.5, 1.5, 5.0);
    down(page, 9.0, 1.5, 5.0);
    // Nothing but the bank's code goes below this line.
    across(page, 0.5, 9.0, 4.375);
    // The MICR box, the routing number's field within it and the divider.
    across(page, kBoxLeft, kBoxRight, kBoxTop, 1);
    across(page, kBoxLeft, kBoxRight, kBoxInner, 1);
    across(page, kBoxLeft, kBoxRight, kBoxBottom, 1);
    down(page, kBoxLeft, kBoxTop, kBoxBottom, 1);
    down(page, 3.374, kBoxTop, kBoxBottom, 1);
    down(page, 4.7413, kBoxTop, kBoxBottom, 1);
    down(page, 7.103, kBoxTop, kBoxBottom, 1);
    down(page, kBoxRight, kBoxTop, kBoxBottom, 1);

    // One tick per character position; every fifth, from the second, thick.
    for (int i = 1; i <= kTicks; ++i) {
        const bool thick = (i - 2) % 5 == 0;
        ReportLine& tick = down(page, alignmentTickInches(i), kBoxInner, kBoxBottom, thick ? 0 : 1);
        tick.frameWidth = thick ? 2 : 1;
    }

    caption(page, "Routing Number", 3.7, 4.43, 300, 7, false);
    caption(page, "Your Check Alignment", 2.5, 2.5, 300, 16, true);
    caption(page, "Reserved For Banking Code Only Below This Line", 2.8, 4.2, 300, 7, true);
    caption(page, "Align your check BUTTOM and RIGHT lines", 3.0, 4.83, 350, 7, true);
    caption(page, "Note:Please make sure your check Routing Number is inside the Rounting Number box.", 1.0, 5.3,
            350, 7, true);
}

} // namespace penvora
