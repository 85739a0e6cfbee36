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
    return QRect(left, top, right - left, bottom - top);
}

// Millimetres per unit, inverted: how many units make one millimetre.
double unitsPerMillimetre(RulerUnit unit, int pixelsPerInch)
{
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

double labelValue(int n, double scaleFactor, RulerUnit unit, double offset)
{
    double v = n * scaleFactor / 10;
    switch (unit) {
    case RulerUnit::Millimetre: v = v * 10; break;
    case RulerUnit::Metre: v = v / 100; break;
    case RulerUnit::Kilometre: v = v / 100000; break;
    case RulerUnit::Pixel: v = v * 50; break;
    case RulerUnit::Centimetre:
    case RulerUnit::Inch:
    case RulerUnit::None: break;
    }
    v = v + offset;
    // nearbyint rounds halves to the even neighbour under the default mode.
    if (unit == RulerUnit::Pixel)
        v = std::nearbyint(v);
    else if (unit == RulerUnit::Inch)
        v = std::nearbyint(v * 100) / 100;
    return v;
}

QFont labelFontFrom(const QFont& font)
{
    // Face, size, weight and slant carry over; underline and the like do not.
    QFont f(font.family());
    if (font.pixelSize() > 0)
        f.setPixelSize(font.pixelSize());
    else
        f.setPointSizeF(font.pointSizeF());
    f.setBold(font.bold());
    f.setItalic(font.italic());
    return f;
}

// Draws a level or upright line from its start up to, not including, its end
// point: the convention the tick coordinates are written in.
void drawLineTo(QPainter& canvas, const QLine& line, const QColor& color)
{
    const int dx = line.dx();
    const int dy = line.dy();
    if (dx == 0 && dy == 0)
        return;
    if (dx == 0) {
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
    const int ascent = canvas.fontMetrics().ascent();
    if (escapement == 0) {
        canvas.drawText(at.x(), at.y() + ascent, text);
        return;
    }
    canvas.save();
    canvas.translate(at);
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
    struct Band {
        int upTo;
        double factor;
    };
    static const Band bands[] = {{1, 100},   {2, 50},     {5, 25},    {8, 20},    {12, 10},
                                 {25, 5},    {35, 4},     {50, 2},    {125, 1},   {300, 0.5},
                                 {400, 0.25}, {500, 0.2}, {1000, 0.1}};
    if (scale < 1 || scale > 1000)
        return previous;
    for (const Band& b : bands)
        if (scale <= b.upTo)
            return b.factor;
    return previous;
}

RulerStep calcRulerStep(int pixelsPerInch, int scale, RulerUnit unit, double previousFactor)
{
    RulerStep step;
    // A tenth of an inch, a millimetre, or five pixels at the zoom. Worked in
    // doubles: a huge zoom must not wrap into a negative step.
    step.advance = double(pixelsPerInch) / 10 * scale / 100;
    if (unit != RulerUnit::Inch)
        step.advance = step.advance / 2.54;
    if (unit == RulerUnit::Pixel)
        step.advance = double(scale) * 5 / 100;
    step.scaleFactor = rulerScaleFactor(scale, previousFactor);
    step.advance = step.scaleFactor * step.advance;
    return step;
}

double convertRulerOffset(double offset, RulerUnit from, RulerUnit to, int pixelsPerInch)
{
    return offset / unitsPerMillimetre(from, pixelsPerInch) * unitsPerMillimetre(to, pixelsPerInch);
}

double rulerValueAt(int p, int length, RulerScaleDirection scaleDir, RulerUnit unit, int scale,
                    int pixelsPerInch, double offset)
{
    const double q = scaleDir == RulerScaleDirection::Reverse ? length - p : p;
    const double inches = q / scale * 100 / pixelsPerInch;
    switch (unit) {
    case RulerUnit::Pixel: return std::trunc(q / scale * 100) + std::trunc(offset);
    case RulerUnit::Inch: return offset + inches;
    case RulerUnit::Centimetre: return offset + inches * 2.54;
    case RulerUnit::Millimetre: return offset + inches * 25.4;
    case RulerUnit::Metre: return offset + inches * 0.0254;
    case RulerUnit::Kilometre: return offset + inches * 0.0000254;
    case RulerUnit::None: break;
    }
    return offset;
}

QString formatRulerValue(double v)
{
    if (!std::isfinite(v))
        return QStringLiteral("0");
    // Round the shortest faithful decimal (15 digits), not the binary value,
    // so 1.005 reads 1.01 as a person would expect.
    const QString sci = QString::number(std::fabs(v), 'e', 14);   // d.dddddddddddddde+xx
    const QString digits = sci.left(1) + sci.mid(2, 14);
    const int exponent = sci.mid(sci.indexOf(QLatin1Char('e')) + 1).toInt();
    const int kept = exponent + 3;   // integer digits and two decimals
    if (kept > 15)
        return QString::number(v, 'f', 0);
    qint64 hundredths = 0;
    for (int i = 0; i < kept; ++i)
        hundredths = hundredths * 10 + digits.at(i).digitValue();
    if (kept >= 0 && kept < 15 && digits.at(kept).digitValue() >= 5)
        ++hundredths;
    if (hundredths == 0)
        return QStringLiteral("0");
    QString text = QString::number(hundredths / 100);
    const int cents = int(hundredths % 100);
    if (cents != 0) {
        text += QLatin1Char('.') + QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
        if (text.endsWith(QLatin1Char('0')))
            text.chop(1);
    }
    return v < 0 ? QLatin1Char('-') + text : text;
}

RulerLayout layoutRuler(const RulerInput& in)
{
    RulerLayout out;
    out.step = calcRulerStep(in.pixelsPerInch, in.scale, in.unit, in.previousFactor);
    out.border = in.flat ? 1 : 2;
    out.bandDepth = in.text.height + 6;

    const int W = in.width;
    const int H = in.height;
    const int B = out.border;
    const int T = out.bandDepth;
    const bool across = in.direction == RulerDirection::Top || in.direction == RulerDirection::Bottom;
    const int L = across ? W : H;

    switch (in.direction) {
    case RulerDirection::Top: out.band = edges(B, H - T - 1, W - B, H - 8); break;
    case RulerDirection::Bottom: out.band = edges(B, 8, W - B, T + 1); break;
    case RulerDirection::Left: out.band = edges(W - T, B, W - 8, H - B); break;
    case RulerDirection::Right: out.band = edges(8, B, T, H - B); break;
    }

    const double advance = out.step.advance;
    // A step that does not move would never reach the end.
    if (!(advance > 0) || !std::isfinite(advance))
        return out;

    auto place = [&](double d) {
        const int i = int(d);
        return in.scaleDir == RulerScaleDirection::Reverse ? L - i : i;
    };

    int n = 0;
    for (double d = 0; d < L; d += 2 * advance, ++n) {
        RulerTick tick;
        tick.pos = place(d);
        tick.length = n % 5 == 0 ? 8 : 6;
        const int p = tick.pos;
        const int len = tick.length;
        switch (in.direction) {
        case RulerDirection::Top: tick.line = QLine(p, H - 1, p, H - len); break;
        case RulerDirection::Bottom: tick.line = QLine(p, 0, p, len - 1); break;
        case RulerDirection::Left: tick.line = QLine(W - 1, p, W - len, p); break;
        case RulerDirection::Right: tick.line = QLine(0, p, len - 1, p); break;
        }
        out.ticks.append(tick);
    }

    const int TH = in.text.height;
    const int M = (TH + 14) / 2;
    n = 0;
    for (double d = 0; d < L; d += advance, ++n) {
        if (n == 0 || n % 5 != 0)
            continue;
        const int p = place(d);
        if (n % 10 == 0) {
            const double v = labelValue(n, out.step.scaleFactor, in.unit, in.offset);
            RulerLabel label;
            label.text = formatRulerValue(in.showMinus ? v : std::fabs(v));
            label.pos = p;
            const int TW = in.text.width ? in.text.width(label.text) : 0;
            switch (in.direction) {
            case RulerDirection::Top: label.at = QPoint(p - TW / 2, H - TH - 8); break;
            case RulerDirection::Bottom: label.at = QPoint(p - TW / 2, 8); break;
            case RulerDirection::Left:
                label.at = QPoint(W - TH - 7, p + TW / 2);
                label.escapement = 90;
                break;
            case RulerDirection::Right:
                label.at = QPoint(TH + 7, p - TW / 2);
                label.escapement = 270;
                break;
            }
            out.labels.append(label);
        } else {
            RulerHalfMark mark;
            mark.pos = p;
            switch (in.direction) {
            case RulerDirection::Top: mark.line = QLine(p, H - M - 1, p, H - M + 2); break;
            case RulerDirection::Bottom: mark.line = QLine(p, M - 2, p, M + 1); break;
            case RulerDirection::Left: mark.line = QLine(W - M - 1, p, W - M + 2, p); break;
            case RulerDirection::Right: mark.line = QLine(M - 2, p, M + 1, p); break;
            }
            out.halfMarks.append(mark);
        }
    }
    return out;
}

CornerLayout layoutCorner(CornerPosition position, int width, int height, bool flat, int textHeight,
                          int abbreviationWidth)
{
    const int W = width;
    const int H = height;
    const int B = flat ? 1 : 2;
    const int T = textHeight + 6;
    const int TW = abbreviationWidth;
    CornerLayout out;
    switch (position) {
    case CornerPosition::LeftTop:
        out.first = edges(W - T, H - T - 1, W - B, H - 8);
        out.second = edges(W - T, H - T, W - 8, H - B);
        out.textAt = QPoint(W - T + 1 + (T - 2 - TW) / 2, H - T - 1);
        break;
    case CornerPosition::RightTop:
        out.first = edges(B, H - T - 1, T, H - 8);
        out.second = edges(8, H - T, T, H - B);
        out.textAt = QPoint((T - TW) / 2 + 2, H - T);
        break;
    case CornerPosition::LeftBottom:
        out.first = edges(W - T, 8, W - B, T + 1);
        out.second = edges(W - T, B, W - 8, T);
        out.textAt = QPoint(W - T + 1 + (T - 2 - TW) / 2, 8);
        break;
    case CornerPosition::RightBottom:
        out.first = edges(B, 8, T, T + 1);
        out.second = edges(8, B, T, T);
        out.textAt = QPoint((T - TW) / 2 + 2, 8);
        break;
    }
    return out;
}

// ---------------------------------------------------------------------------

RulerBase::RulerBase(QWidget* parent)
    : QWidget(parent)
{
    FScaleColor = palette().color(QPalette::Base);
    FTickColor = palette().color(QPalette::Text);
    FVersionInfo = QString::fromLatin1(kVersionText);
    FPixelsPerInch = screenPixelsPerInch(this);
}

int RulerBase::screenPixelsPerInch(const QWidget* widget)
{
    QScreen* s = widget ? widget->screen() : nullptr;
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? qRound(s->logicalDotsPerInch()) : 96;
}

void RulerBase::setUnit(RulerUnit)
{
    // Only the rulers and the corner know what a unit changes.
}

void RulerBase::setFlat(bool value)
{
    if (FFlat == value)
        return;
    FFlat = value;
    update();
}

void RulerBase::setScaleColor(const QColor& value)
{
    if (FScaleColor == value)
        return;
    FScaleColor = value;
    update();
}

void RulerBase::setTickColor(const QColor& value)
{
    if (FTickColor == value)
        return;
    FTickColor = value;
    update();
}

QColor RulerBase::color() const
{
    return palette().color(backgroundRole());
}

void RulerBase::setColor(const QColor& value)
{
    if (color() == value)
        return;
    QPalette pal = palette();
    pal.setColor(backgroundRole(), value);
    setPalette(pal);
    update();
}

void RulerBase::setCustomPixelsPerInch(int value)
{
    if (value > 0) {
        FCustomPixelsPerInch = value;
        FPixelsPerInch = value;
    } else {
        FCustomPixelsPerInch = 0;
        FPixelsPerInch = screenPixelsPerInch(this);
    }
}

void RulerBase::FontChange()
{
    changeFonts();
    update();
}

void RulerBase::changeFonts()
{
    normFont = labelFontFrom(font());
}

QColor RulerBase::fontColor() const
{
    return palette().color(foregroundRole());
}

RulerTextMetrics RulerBase::labelMetrics() const
{
    // Before the first paint, the font that paint is going to make.
    const QFontMetrics fm(FirstTime ? labelFontFrom(font()) : normFont);
    RulerTextMetrics m;
    m.height = fm.height();
    m.width = [fm](const QString& text) { return fm.horizontalAdvance(text); };
    return m;
}

void RulerBase::drawRaisedEdge(QPainter& canvas)
{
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
    if (FirstTime) {
        FirstTime = false;
        changeFonts();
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
    return convertRulerOffset(FOffset, FUnits, to, FPixelsPerInch);
}

void Ruler::setUnit(RulerUnit value)
{
    if (FUnits == value)
        return;
    FOffset = convertOffset(value);
    FUnits = value;
    update();
}

void Ruler::setDirection(RulerDirection value)
{
    if (FDirection == value)
        return;
    FDirection = value;
    update();
}

void Ruler::setScaleDir(RulerScaleDirection value)
{
    if (FScaleDir == value)
        return;
    FScaleDir = value;
    update();
}

void Ruler::setScale(int value)
{
    if (value <= 0 || FScale == value)
        return;
    FScale = value;
    update();
}

void Ruler::setHairLine(bool value)
{
    if (FHairLine == value)
        return;
    FHairLine = value;
    update();
}

void Ruler::setHairLinePos(int value)
{
    FHairLinePos = value;
}

void Ruler::setHairLineStyle(HairLineStyle value)
{
    if (FHairLineStyle == value)
        return;
    FHairLineStyle = value;
    update();
}

void Ruler::setOffset(double value)
{
    if (FOffset == value)
        return;
    FOffset = value;
    update();
}

void Ruler::setShowMinus(bool value)
{
    if (FShowMinus == value)
        return;
    FShowMinus = value;
    update();
}

double Ruler::pixelsToUnits(int p) const
{
    const int length = (FDirection == RulerDirection::Top || FDirection == RulerDirection::Bottom) ? width() : height();
    return rulerValueAt(p, length, FScaleDir, FUnits, FScale, FPixelsPerInch, FOffset);
}

void Ruler::calcAdvance()
{
    const RulerStep step = calcRulerStep(FPixelsPerInch, FScale, FUnits, FScaleFactor);
    FAdvance = step.advance;
    FScaleFactor = step.scaleFactor;
}

RulerLayout Ruler::computeLayout() const
{
    RulerInput in;
    in.direction = FDirection;
    in.width = width();
    in.height = height();
    in.pixelsPerInch = FPixelsPerInch;
    in.scale = FScale;
    in.unit = FUnits;
    in.offset = FOffset;
    in.scaleDir = FScaleDir;
    in.showMinus = FShowMinus;
    in.flat = FFlat;
    in.previousFactor = FScaleFactor;
    in.text = labelMetrics();
    return layoutRuler(in);
}

void Ruler::paint(QPainter& canvas)
{
    RulerBase::paint(canvas);
    FHairLinePos = -1;
    if (!FFlat)
        drawRaisedEdge(canvas);
    calcAdvance();
    const RulerLayout layout = computeLayout();

    if (!layout.band.isEmpty())
        canvas.fillRect(layout.band, FScaleColor);

    for (const RulerTick& tick : layout.ticks)
        drawLineTo(canvas, tick.line, FTickColor);

    canvas.setFont(normFont);
    canvas.setPen(fontColor());
    for (const RulerLabel& label : layout.labels)
        drawTextAt(canvas, label.at, label.escapement, label.text);
    for (const RulerHalfMark& mark : layout.halfMarks)
        drawLineTo(canvas, mark.line, fontColor());
}

// ---------------------------------------------------------------------------

RulerCorner::RulerCorner(QWidget* parent)
    : RulerBase(parent)
{
    FUStr = rulerUnitAbbreviation(RulerUnit::Centimetre);
    setToolTip(rulerUnitName(RulerUnit::Centimetre));
    resize(24, 24);
}

void RulerCorner::setUnit(RulerUnit value)
{
    if (FUnits == value)
        return;
    FUnits = value;
    FUStr = rulerUnitAbbreviation(value);
    setToolTip(rulerUnitName(value));
    update();
}

void RulerCorner::setPosition(CornerPosition value)
{
    if (FPosition == value)
        return;
    FPosition = value;
    update();
}

CornerLayout RulerCorner::computeLayout() const
{
    const RulerTextMetrics m = labelMetrics();
    return layoutCorner(FPosition, width(), height(), FFlat, m.height, m.width(FUStr));
}

void RulerCorner::paint(QPainter& canvas)
{
    RulerBase::paint(canvas);
    if (!FFlat)
        drawRaisedEdge(canvas);
    const CornerLayout layout = computeLayout();
    for (const QRect& piece : {layout.first, layout.second})
        if (!piece.isEmpty())
            canvas.fillRect(piece, FScaleColor);
    canvas.setFont(normFont);
    canvas.setPen(fontColor());
    drawTextAt(canvas, layout.textAt, 0, FUStr);
}

} // namespace penvora
