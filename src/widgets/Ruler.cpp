/*
 * Lays out and paints rulers with ticks and value labels, and the corner piece that shows the
 * unit. Free functions do the arithmetic as plain data: rulerStep gives the pixel distance of one
 * step from screen density, zoom and unit; layoutRuler turns size and settings into a band, ticks,
 * labels and half marks; layoutCorner places the corner's two pieces and its text. RulerBase holds
 * what both widgets share, colours, flat look, pixel density and label font; its paint fills the
 * background and makes the label font on first paint, and Ruler and RulerCorner call it before
 * drawing their own layout.
 */
#include "widgets/Ruler.h"

#include <cmath>
#include <cstdlib>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>
#include <QScreen>
#include <qdrawutil.h>

namespace penvora {

namespace {

const char* const kVersionText = "MekRuler 1.0";

// A rectangle given by its edges, right and bottom excluded.
QRect edges(int left, int top, int right, int bottom)
{
    // Left 4 and right 10 give width 6, so column 10 is outside.
    return QRect(left, top, right - left, bottom - top);
}

// Millimetres per unit, inverted: how many units make one millimetre.
double unitsPerMillimetre(RulerUnit unit, int pixelsPerInch)
{
    // A millimetre holds 0.1 centimetre, or about 3.78 pixels at 96 pixels per inch; None counts
    // as millimetres.
    switch (unit) {
    case RulerUnit::Kilometre: return 0.000001;
    case RulerUnit::Metre: return 0.001;
    case RulerUnit::Centimetre: return 0.1;
    case RulerUnit::Millimetre: return 1.0;
    case RulerUnit::Inch: return 1.0 / 25.4;
    case RulerUnit::Pixel: return pixelsPerInch / 25.4;
    case RulerUnit::None: return 1.0;
    }
    return 1.0;
}

// The value written at the n-th step.
double labelValue(int n, double scaleFactor, RulerUnit unit, double offset)
{
    // At zoom 100 the factor is 1 and step 10 gives 1, read as centimetres or inches, then scaled
    // to 10 mm, 0.01 m, 0.00001 km or 50 pixels, since a step is a millimetre, a tenth of an inch
    // or five pixels.
    double value = n * scaleFactor / 10;
    switch (unit) {
    case RulerUnit::Millimetre: value = value * 10; break;
    case RulerUnit::Metre: value = value / 100; break;
    case RulerUnit::Kilometre: value = value / 100000; break;
    case RulerUnit::Pixel: value = value * 50; break;
    case RulerUnit::Centimetre:
    case RulerUnit::Inch:
    case RulerUnit::None: break;
    }
    // The offset is added in the unit shown, after scaling.
    value = value + offset;
    // nearbyint rounds halves to the even neighbour under the default mode.
    if (unit == RulerUnit::Pixel)
        value = std::nearbyint(value);
    else if (unit == RulerUnit::Inch)
        value = std::nearbyint(value * 100) / 100;
    return value;
}

QFont labelFontFrom(const QFont& font)
{
    // Face, size, weight and slant carry over; underline and the like do not.
    QFont label(font.family());
    // pixelSize is -1 for a font sized in points, so the label keeps whichever measure the
    // widget's font uses.
    if (font.pixelSize() > 0)
        label.setPixelSize(font.pixelSize());
    else
        label.setPointSizeF(font.pointSizeF());
    label.setBold(font.bold());
    label.setItalic(font.italic());
    return label;
}

// Draws a level or upright line from its start up to, not including, its end
// point: the convention the tick coordinates are written in.
void drawLineTo(QPainter& canvas, const QLine& line, const QColor& color)
{
    // Level and upright lines are filled as one-pixel rectangles so the end pixel stays out: from
    // (5,23) to (5,16) fills rows 17 to 23. Slanted lines fall back to a cosmetic pen.
    const int dx = line.dx();
    const int dy = line.dy();
    if (dx == 0 && dy == 0)
        return;
    if (dx == 0) {
        // Going up, the rectangle starts one pixel below the end point.
        const int top = dy > 0 ? line.y1() : line.y2() + 1;
        canvas.fillRect(QRect(line.x1(), top, 1, std::abs(dy)), color);
    } else if (dy == 0) {
        const int left = dx > 0 ? line.x1() : line.x2() + 1;
        canvas.fillRect(QRect(left, line.y1(), std::abs(dx), 1), color);
    } else {
        canvas.setPen(QPen(color, 0));
        canvas.drawLine(line);
    }
}

// Draws a text with its cell's top left at `at`, turned anticlockwise.
void drawTextAt(QPainter& canvas, const QPoint& at, int escapement, const QString& text)
{
    // drawText takes a baseline, so the ascent puts the cell's top at `at`.
    const int ascent = canvas.fontMetrics().ascent();
    if (escapement == 0) {
        canvas.drawText(at.x(), at.y() + ascent, text);
        return;
    }
    canvas.save();
    canvas.translate(at);
    // A positive angle turns clockwise on Qt's downward y axis, so the negative one turns
    // anticlockwise: 90 reads from bottom to top.
    canvas.rotate(-escapement);
    canvas.drawText(0, ascent, text);
    canvas.restore();
}

} // namespace

QString rulerUnitAbbreviation(RulerUnit unit)
{
    switch (unit) {
    case RulerUnit::Kilometre: return QStringLiteral("km");
    case RulerUnit::Metre: return QStringLiteral("m");
    case RulerUnit::Centimetre: return QStringLiteral("cm");
    case RulerUnit::Millimetre: return QStringLiteral("mm");
    case RulerUnit::Inch: return QStringLiteral("in");
    case RulerUnit::Pixel: return QStringLiteral("px");
    case RulerUnit::None: break;
    }
    return QString();
}

QString rulerUnitName(RulerUnit unit)
{
    switch (unit) {
    case RulerUnit::Kilometre: return QStringLiteral("kilometer");
    case RulerUnit::Metre: return QStringLiteral("meter");
    case RulerUnit::Centimetre: return QStringLiteral("centimeter");
    case RulerUnit::Millimetre: return QStringLiteral("millimeter");
    case RulerUnit::Inch: return QStringLiteral("inch");
    case RulerUnit::Pixel: return QStringLiteral("pixel");
    case RulerUnit::None: break;
    }
    return QString();
}

double rulerScaleFactor(int scale, double previous)
{
    // The first band whose upTo is at or above the zoom gives the factor: 100 falls in the 125
    // band and gives 1, 30 gives 4, 1000 gives 0.1. A zoom outside 1 to 1000 keeps the previous
    // factor.
    struct Band {
        int upTo;
        double factor;
    };
    static const Band kBands[] = {{1, 100},   {2, 50},     {5, 25},    {8, 20},    {12, 10},
                                  {25, 5},    {35, 4},     {50, 2},    {125, 1},   {300, 0.5},
                                  {400, 0.25}, {500, 0.2}, {1000, 0.1}};
    if (scale < 1 || scale > 1000)
        return previous;
    for (const Band& band : kBands)
        if (scale <= band.upTo)
            return band.factor;
    return previous;
}

RulerStep rulerStep(int pixelsPerInch, int scale, RulerUnit unit, double previousFactor)
{
    RulerStep step;
    // A tenth of an inch, a millimetre, or five pixels at the zoom. Worked in
    // doubles: a huge zoom must not wrap into a negative step.
    step.advance = double(pixelsPerInch) / 10 * scale / 100;
    // Inch keeps the tenth of an inch; the others divide by 2.54 for a millimetre: 96 pixels per
    // inch at zoom 100 gives 9.6, then about 3.78.
    if (unit != RulerUnit::Inch)
        step.advance = step.advance / 2.54;
    // Pixel ignores density: five pixels times the zoom, 5 at zoom 100.
    if (unit == RulerUnit::Pixel)
        step.advance = double(scale) * 5 / 100;
    step.scaleFactor = rulerScaleFactor(scale, previousFactor);
    // Zoom 30 at 96 pixels per inch: 2.88, about 1.13 per millimetre, times factor 4 is about 4.5
    // pixels.
    step.advance = step.scaleFactor * step.advance;
    return step;
}

double convertRulerOffset(double offset, RulerUnit from, RulerUnit to, int pixelsPerInch)
{
    // Through millimetres: 2 cm is 2 / 0.1 = 20 mm, and 20 / 25.4 is about 0.787 inches.
    return offset / unitsPerMillimetre(from, pixelsPerInch) * unitsPerMillimetre(to, pixelsPerInch);
}

double rulerValueAt(int pixel, int length, RulerScaleDirection scaleDir, RulerUnit unit, int scale,
                    int pixelsPerInch, double offset)
{
    // Reverse counts from the far end of the ruler.
    const double fromStart = scaleDir == RulerScaleDirection::Reverse ? length - pixel : pixel;
    // The zoom is a percent: pixel 96 at zoom 100 and 96 pixels per inch is one inch, so 2.54 cm
    // plus the offset.
    const double inches = fromStart / scale * 100 / pixelsPerInch;
    switch (unit) {
    // Whole pixels only, both terms truncated; at zoom 200, 96 screen pixels read 48.
    case RulerUnit::Pixel: return std::trunc(fromStart / scale * 100) + std::trunc(offset);
    case RulerUnit::Inch: return offset + inches;
    case RulerUnit::Centimetre: return offset + inches * 2.54;
    case RulerUnit::Millimetre: return offset + inches * 25.4;
    case RulerUnit::Metre: return offset + inches * 0.0254;
    case RulerUnit::Kilometre: return offset + inches * 0.0000254;
    case RulerUnit::None: break;
    }
    // None shows only the offset.
    return offset;
}

QString formatRulerValue(double value)
{
    // Infinities and NaN read as 0.
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Round the shortest faithful decimal (15 digits), not the binary value,
    // so 1.005 reads 1.01 as a person would expect.
    const QString sci = QString::number(std::fabs(value), 'e', 14);   // d.dddddddddddddde+xx
    // For 2.5 the 15 mantissa digits are "250000000000000" and the exponent is 0.
    const QString digits = sci.left(1) + sci.mid(2, 14);
    const int exponent = sci.mid(sci.indexOf(QLatin1Char('e')) + 1).toInt();
    // Exponent 0 keeps 3 digits (250 hundredths); exponent -3 keeps none and only the rounding
    // digit counts; below -3 nothing is kept and the value reads 0.
    const int kept = exponent + 3;   // integer digits and two decimals
    // An exponent above 12 would need more than 15 digits, so the whole number is printed without
    // decimals.
    if (kept > 15)
        return QString::number(value, 'f', 0);
    qint64 hundredths = 0;
    for (int i = 0; i < kept; ++i)
        hundredths = hundredths * 10 + digits.at(i).digitValue();
    // The first dropped digit rounds the magnitude half up: 0.005 becomes 1 hundredth, "0.01".
    // With 15 digits kept there is no digit left to round on.
    if (kept >= 0 && kept < 15 && digits.at(kept).digitValue() >= 5)
        ++hundredths;
    // A value that rounds to zero prints "0" with no minus sign.
    if (hundredths == 0)
        return QStringLiteral("0");
    QString text = QString::number(hundredths / 100);
    const int cents = int(hundredths % 100);
    if (cents != 0) {
        text += QLatin1Char('.') + QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
        // 250 hundredths give "2.50", then "2.5"; cents is non-zero, so at most one zero trails.
        if (text.endsWith(QLatin1Char('0')))
            text.chop(1);
    }
    // The sign is added last since the digits came from the magnitude.
    return value < 0 ? QLatin1Char('-') + text : text;
}

namespace {

// The band a ruler fills with the scale colour, along its edge.
QRect rulerBand(RulerDirection direction, int width, int height, int border, int depth)
{
    switch (direction) {
    // The band runs from the depth in from the outer edge to 8 pixels short of it, inside the
    // borders: a top ruler of height 24, depth 22, border 2 fills rows 1 to 15.
    case RulerDirection::Top: return edges(border, height - depth - 1, width - border, height - 8);
    case RulerDirection::Bottom: return edges(border, 8, width - border, depth + 1);
    case RulerDirection::Left: return edges(width - depth, border, width - 8, height - border);
    case RulerDirection::Right: return edges(8, border, depth, height - border);
    }
    return {};
}

// A tick at `pos`, `length` pixels in from the ruler's outer edge.
QLine tickLine(RulerDirection direction, int width, int height, int pos, int length)
{
    switch (direction) {
    // Each tick starts at the outer edge (the bottom of a top ruler, the right of a left one) and
    // reaches inward.
    case RulerDirection::Top: return QLine(pos, height - 1, pos, height - length);
    case RulerDirection::Bottom: return QLine(pos, 0, pos, length - 1);
    case RulerDirection::Left: return QLine(width - 1, pos, width - length, pos);
    case RulerDirection::Right: return QLine(0, pos, length - 1, pos);
    }
    return {};
}

// A label's place: centred on its position, turned on the upright rulers.
void placeLabel(RulerLabel& label, RulerDirection direction, int width, int height, int textHeight, int textWidth)
{
    const int pos = label.pos;
    switch (direction) {
    // A top label's text sits textHeight + 8 pixels up from the outer edge, centred on its
    // position.
    case RulerDirection::Top: label.at = QPoint(pos - textWidth / 2, height - textHeight - 8); break;
    case RulerDirection::Bottom: label.at = QPoint(pos - textWidth / 2, 8); break;
    case RulerDirection::Left:
        // Turned 90 degrees the text runs upward from `at`, so the anchor goes half the text width
        // below the position to centre it; at 270 it runs downward and the anchor goes above.
        label.at = QPoint(width - textHeight - 7, pos + textWidth / 2);
        label.escapement = 90;
        break;
    case RulerDirection::Right:
        label.at = QPoint(textHeight + 7, pos - textWidth / 2);
        label.escapement = 270;
        break;
    }
}

// A short mark across the middle of the band, `middle` pixels in.
QLine halfMarkLine(RulerDirection direction, int width, int height, int pos, int middle)
{
    switch (direction) {
    // Drawn by drawLineTo, three pixels across the point `middle` pixels in: rows height - middle
    // - 1 to height - middle + 1.
    case RulerDirection::Top: return QLine(pos, height - middle - 1, pos, height - middle + 2);
    case RulerDirection::Bottom: return QLine(pos, middle - 2, pos, middle + 1);
    case RulerDirection::Left: return QLine(width - middle - 1, pos, width - middle + 2, pos);
    case RulerDirection::Right: return QLine(middle - 2, pos, middle + 1, pos);
    }
    return {};
}

} // namespace

RulerLayout layoutRuler(const RulerInput& in)
{
    RulerLayout out;
    out.step = rulerStep(in.pixelsPerInch, in.scale, in.unit, in.previousFactor);
    out.border = in.flat ? 1 : 2;
    // The band is six pixels deeper than a line of label text.
    out.bandDepth = in.text.height + 6;
    // The band is set before the step check, so a ruler whose step cannot advance still shows it,
    // only without marks.
    out.band = rulerBand(in.direction, in.width, in.height, out.border, out.bandDepth);

    const double advance = out.step.advance;
    // A step that does not move would never reach the end.
    if (!(advance > 0) || !std::isfinite(advance))
        return out;

    const bool across = in.direction == RulerDirection::Top || in.direction == RulerDirection::Bottom;
    const int length = across ? in.width : in.height;
    // The distance is cut to a whole pixel and, on a Reverse ruler, mirrored: distance 37.8 on a
    // 200-pixel ruler lands at 163.
    auto place = [&](double distance) {
        const int pixel = int(distance);
        return in.scaleDir == RulerScaleDirection::Reverse ? length - pixel : pixel;
    };

    int n = 0;
    // Ticks fall every two steps and every fifth tick is long, 8 against 6: at 96 pixels per inch
    // and zoom 100 a centimetre ruler ticks every 2 mm with a long tick at each centimetre.
    for (double distance = 0; distance < length; distance += 2 * advance, ++n) {
        RulerTick tick;
        tick.pos = place(distance);
        tick.length = n % 5 == 0 ? 8 : 6;
        tick.line = tickLine(in.direction, in.width, in.height, tick.pos, tick.length);
        out.ticks.append(tick);
    }

    const int textHeight = in.text.height;
    // With text height 16, the half marks sit 15 pixels in.
    const int middle = (textHeight + 14) / 2;
    n = 0;
    // Single steps here: step 0 gets nothing, every tenth step a label where a long tick lies, and
    // each fifth step between a half mark.
    for (double distance = 0; distance < length; distance += advance, ++n) {
        if (n == 0 || n % 5 != 0)
            continue;
        const int pos = place(distance);
        if (n % 10 == 0) {
            const double value = labelValue(n, out.step.scaleFactor, in.unit, in.offset);
            RulerLabel label;
            // Without showMinus, negative values are shown by their size.
            label.text = formatRulerValue(in.showMinus ? value : std::fabs(value));
            label.pos = pos;
            // Without a width function the text starts at its position instead of centring on it.
            const int textWidth = in.text.width ? in.text.width(label.text) : 0;
            placeLabel(label, in.direction, in.width, in.height, textHeight, textWidth);
            out.labels.append(label);
        } else {
            RulerHalfMark mark;
            mark.pos = pos;
            mark.line = halfMarkLine(in.direction, in.width, in.height, pos, middle);
            out.halfMarks.append(mark);
        }
    }
    return out;
}

CornerLayout layoutCorner(CornerPosition position, int width, int height, bool flat, int textHeight,
                          int abbreviationWidth)
{
    const int border = flat ? 1 : 2;
    // Border and depth are worked out as for a ruler, so first spans the rows of a top or bottom
    // band and second the columns of a left or right band, meeting as an L.
    const int depth = textHeight + 6;
    const int textWidth = abbreviationWidth;
    CornerLayout out;
    switch (position) {
    case CornerPosition::LeftTop:
        out.first = edges(width - depth, height - depth - 1, width - border, height - 8);
        out.second = edges(width - depth, height - depth, width - 8, height - border);
        // The abbreviation is centred across the depth.
        out.textAt = QPoint(width - depth + 1 + (depth - 2 - textWidth) / 2, height - depth - 1);
        break;
    case CornerPosition::RightTop:
        out.first = edges(border, height - depth - 1, depth, height - 8);
        out.second = edges(8, height - depth, depth, height - border);
        out.textAt = QPoint((depth - textWidth) / 2 + 2, height - depth);
        break;
    case CornerPosition::LeftBottom:
        out.first = edges(width - depth, 8, width - border, depth + 1);
        out.second = edges(width - depth, border, width - 8, depth);
        out.textAt = QPoint(width - depth + 1 + (depth - 2 - textWidth) / 2, 8);
        break;
    case CornerPosition::RightBottom:
        out.first = edges(border, 8, depth, depth + 1);
        out.second = edges(8, border, depth, depth);
        out.textAt = QPoint((depth - textWidth) / 2 + 2, 8);
        break;
    }
    return out;
}

// ---------------------------------------------------------------------------

RulerBase::RulerBase(QWidget* parent)
    : QWidget(parent)
{
    // Colours are taken from the palette once; a later palette change does not alter them.
    scaleColor_ = palette().color(QPalette::Base);
    tickColor_ = palette().color(QPalette::Text);
    versionInfo_ = QString::fromLatin1(kVersionText);
    pixelsPerInch_ = screenPixelsPerInch(this);
}

int RulerBase::screenPixelsPerInch(const QWidget* widget)
{
    QScreen* screen = widget ? widget->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Logical density is rounded to whole pixels per inch; 96 if there is no screen at all.
    return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

void RulerBase::setUnit(RulerUnit)
{
    // Only the rulers and the corner know what a unit changes.
}

void RulerBase::setFlat(bool value)
{
    // Each setter returns early on an unchanged value, so nothing repaints needlessly.
    if (flat_ == value)
        return;
    flat_ = value;
    update();
}

void RulerBase::setScaleColor(const QColor& value)
{
    if (scaleColor_ == value)
        return;
    scaleColor_ = value;
    update();
}

void RulerBase::setTickColor(const QColor& value)
{
    if (tickColor_ == value)
        return;
    tickColor_ = value;
    update();
}

QColor RulerBase::color() const
{
    // The background is the palette's colour for the widget's background role, which paint fills.
    return palette().color(backgroundRole());
}

void RulerBase::setColor(const QColor& value)
{
    if (color() == value)
        return;
    QPalette background = palette();
    background.setColor(backgroundRole(), value);
    setPalette(background);
    update();
}

void RulerBase::setCustomPixelsPerInch(int value)
{
    // A positive value fixes the density; zero or less goes back to the screen's. Nothing repaints
    // here: the next paint uses it.
    if (value > 0) {
        customPixelsPerInch_ = value;
        pixelsPerInch_ = value;
    } else {
        customPixelsPerInch_ = 0;
        pixelsPerInch_ = screenPixelsPerInch(this);
    }
}

void RulerBase::refreshFonts()
{
    // The label font is otherwise made only on first paint, so a font change needs this call to
    // show.
    makeLabelFont();
    update();
}

void RulerBase::makeLabelFont()
{
    labelFont_ = labelFontFrom(font());
}

QColor RulerBase::fontColor() const
{
    return palette().color(foregroundRole());
}

RulerTextMetrics RulerBase::labelMetrics() const
{
    // Before the first paint, the font that paint is going to make.
    const QFontMetrics metrics(firstPaint_ ? labelFontFrom(font()) : labelFont_);
    RulerTextMetrics text;
    text.height = metrics.height();
    // The lambda holds its own copy of the metrics, so the width stays usable after this returns.
    text.width = [metrics](const QString& shown) { return metrics.horizontalAdvance(shown); };
    return text;
}

void RulerBase::drawRaisedEdge(QPainter& canvas)
{
    // A raised Windows-style panel edge round the whole widget.
    qDrawWinPanel(&canvas, rect(), palette(), false, nullptr);
}

void RulerBase::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    paint(canvas);
}

void RulerBase::paint(QPainter& canvas)
{
    canvas.fillRect(rect(), color());
    // The label font is made here once, from the widget's font at its first paint.
    if (firstPaint_) {
        firstPaint_ = false;
        makeLabelFont();
    }
}

// ---------------------------------------------------------------------------

Ruler::Ruler(QWidget* parent)
    : RulerBase(parent)
{
    resize(200, 24);
}

double Ruler::convertOffset(RulerUnit to) const
{
    return convertRulerOffset(offset_, unit_, to, pixelsPerInch_);
}

void Ruler::setUnit(RulerUnit value)
{
    if (unit_ == value)
        return;
    // Converted before unit_ changes, since convertOffset reads unit_ as the unit to convert from:
    // 2 cm becomes 20 when switching to millimetres.
    offset_ = convertOffset(value);
    unit_ = value;
    update();
}

void Ruler::setDirection(RulerDirection value)
{
    if (direction_ == value)
        return;
    direction_ = value;
    update();
}

void Ruler::setScaleDir(RulerScaleDirection value)
{
    if (scaleDir_ == value)
        return;
    scaleDir_ = value;
    update();
}

void Ruler::setScale(int value)
{
    // A zoom of zero or less is ignored and the last zoom kept.
    if (value <= 0 || scale_ == value)
        return;
    scale_ = value;
    update();
}

void Ruler::setHairLine(bool value)
{
    if (hairLine_ == value)
        return;
    hairLine_ = value;
    update();
}

void Ruler::setHairLinePos(int value)
{
    // No repaint here; each paint sets the position back to -1.
    hairLinePos_ = value;
}

void Ruler::setHairLineStyle(HairLineStyle value)
{
    if (hairLineStyle_ == value)
        return;
    hairLineStyle_ = value;
    update();
}

void Ruler::setOffset(double value)
{
    if (offset_ == value)
        return;
    offset_ = value;
    update();
}

void Ruler::setShowMinus(bool value)
{
    if (showMinus_ == value)
        return;
    showMinus_ = value;
    update();
}

double Ruler::pixelsToUnits(int pixel) const
{
    // The length along the ruler: width for top and bottom rulers, height for the upright ones.
    const int length = (direction_ == RulerDirection::Top || direction_ == RulerDirection::Bottom) ? width() : height();
    return rulerValueAt(pixel, length, scaleDir_, unit_, scale_, pixelsPerInch_, offset_);
}

void Ruler::updateStep()
{
    const RulerStep step = rulerStep(pixelsPerInch_, scale_, unit_, scaleFactor_);
    advance_ = step.advance;
    scaleFactor_ = step.scaleFactor;
}

RulerLayout Ruler::computeLayout() const
{
    RulerInput in;
    in.direction = direction_;
    in.width = width();
    in.height = height();
    in.pixelsPerInch = pixelsPerInch_;
    in.scale = scale_;
    in.unit = unit_;
    in.offset = offset_;
    in.scaleDir = scaleDir_;
    in.showMinus = showMinus_;
    in.flat = flat_;
    in.previousFactor = scaleFactor_;
    in.text = labelMetrics();
    return layoutRuler(in);
}

void Ruler::paint(QPainter& canvas)
{
    RulerBase::paint(canvas);
    // Every paint resets the hair line position to -1.
    hairLinePos_ = -1;
    if (!flat_)
        drawRaisedEdge(canvas);
    // The step is stored first, so computeLayout passes the current factor as the fallback for a
    // zoom out of range.
    updateStep();
    const RulerLayout layout = computeLayout();

    // The band is empty on a ruler too small to hold it.
    if (!layout.band.isEmpty())
        canvas.fillRect(layout.band, scaleColor_);

    for (const RulerTick& tick : layout.ticks)
        drawLineTo(canvas, tick.line, tickColor_);

    canvas.setFont(labelFont_);
    canvas.setPen(fontColor());
    for (const RulerLabel& label : layout.labels)
        drawTextAt(canvas, label.at, label.escapement, label.text);
    // Half marks take the font colour, not the tick colour.
    for (const RulerHalfMark& mark : layout.halfMarks)
        drawLineTo(canvas, mark.line, fontColor());
}

// ---------------------------------------------------------------------------

RulerCorner::RulerCorner(QWidget* parent)
    : RulerBase(parent)
{
    // The corner starts on centimetres: abbreviation and tooltip are set for it here.
    abbreviation_ = rulerUnitAbbreviation(RulerUnit::Centimetre);
    setToolTip(rulerUnitName(RulerUnit::Centimetre));
    resize(24, 24);
}

void RulerCorner::setUnit(RulerUnit value)
{
    if (unit_ == value)
        return;
    unit_ = value;
    abbreviation_ = rulerUnitAbbreviation(value);
    setToolTip(rulerUnitName(value));
    update();
}

void RulerCorner::setPosition(CornerPosition value)
{
    if (position_ == value)
        return;
    position_ = value;
    update();
}

CornerLayout RulerCorner::computeLayout() const
{
    const RulerTextMetrics text = labelMetrics();
    // The abbreviation is measured with the label font, or before the first paint with the font
    // that paint will make.
    return layoutCorner(position_, width(), height(), flat_, text.height, text.width(abbreviation_));
}

void RulerCorner::paint(QPainter& canvas)
{
    RulerBase::paint(canvas);
    if (!flat_)
        drawRaisedEdge(canvas);
    const CornerLayout layout = computeLayout();
    // Pieces too small to exist on a small widget are skipped.
    for (const QRect& piece : {layout.first, layout.second})
        if (!piece.isEmpty())
            canvas.fillRect(piece, scaleColor_);
    canvas.setFont(labelFont_);
    canvas.setPen(fontColor());
    // The abbreviation is never turned, even beside an upright ruler.
    drawTextAt(canvas, layout.textAt, 0, abbreviation_);
}

} // namespace penvora
