#pragma once

#include <functional>

#include <QColor>
#include <QFont>
#include <QLine>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

class QPainter;

// Measuring scales that frame a check picture: a ruler for each edge and the
// corner piece where two rulers meet. All geometry is worked out by plain
// functions (layoutRuler, layoutCorner) that the widgets only draw.

namespace penvora {

enum class RulerDirection { Top, Left, Right, Bottom };
enum class RulerScaleDirection { Normal, Reverse };
enum class RulerUnit { Kilometre, Metre, Centimetre, Millimetre, Inch, Pixel, None };
enum class CornerPosition { LeftTop, RightTop, LeftBottom, RightBottom };
enum class HairLineStyle { Line, Rect };

// "cm", "in", ... and "centimeter", "inch", ...; empty for RulerUnit::None.
QString rulerUnitAbbreviation(RulerUnit unit);
QString rulerUnitName(RulerUnit unit);

// How many base steps (a tenth of an inch, a millimetre, five pixels) one
// drawn step stands for at a zoom of `scale` percent. Zooms above 1000 have
// no entry and keep `previous`.
double rulerScaleFactor(int scale, double previous);

struct RulerStep {
    double advance = 1.0;      // pixels between two drawn steps
    double scaleFactor = 1.0;
};
RulerStep rulerStep(int pixelsPerInch, int scale, RulerUnit unit, double previousFactor);

// An offset in `from` units expressed in `to` units (through millimetres).
double convertRulerOffset(double offset, RulerUnit from, RulerUnit to, int pixelsPerInch);

// The value shown at a pixel of a ruler `length` pixels long.
double rulerValueAt(int pixel, int length, RulerScaleDirection scaleDir, RulerUnit unit, int scale,
                    int pixelsPerInch, double offset);

// A label value as "0.##" writes it: at most two decimals, halves away from
// zero, never "-0".
QString formatRulerValue(double value);

struct RulerTextMetrics {
    int height = 0;                                // of any text in the label font
    std::function<int(const QString&)> width;      // unturned advance of a text
};

struct RulerInput {
    RulerDirection direction = RulerDirection::Top;
    int width = 200;
    int height = 24;
    int pixelsPerInch = 96;
    int scale = 100;
    RulerUnit unit = RulerUnit::Centimetre;
    double offset = 0.0;
    RulerScaleDirection scaleDir = RulerScaleDirection::Normal;
    bool showMinus = true;
    bool flat = false;
    double previousFactor = 1.0;    // the factor of the last paint
    RulerTextMetrics text;
};

struct RulerTick {
    int pos = 0;        // pixel along the ruler
    int length = 0;     // 8 on every fifth tick, else 6
    QLine line;         // the end point is not drawn
};

struct RulerLabel {
    QString text;
    int pos = 0;
    QPoint at;          // top left of the text in its own, possibly turned, frame
    int escapement = 0; // degrees anticlockwise: 90 on a left ruler, 270 on a right one
};

struct RulerHalfMark {
    int pos = 0;
    QLine line;         // the end point is not drawn
};

struct RulerLayout {
    RulerStep step;
    int border = 2;     // 1 when flat
    int bandDepth = 0;  // text height + 6
    QRect band;         // filled with the scale colour
    QList<RulerTick> ticks;
    QList<RulerLabel> labels;
    QList<RulerHalfMark> halfMarks;
};

RulerLayout layoutRuler(const RulerInput& in);

struct CornerLayout {
    QRect first;        // continues the horizontal ruler's band
    QRect second;       // continues the vertical ruler's band
    QPoint textAt;      // top left of the abbreviation
};

CornerLayout layoutCorner(CornerPosition position, int width, int height, bool flat, int textHeight,
                          int abbreviationWidth);

// What the rulers have in common: colours, unit, pixels per inch, fonts.
class RulerBase : public QWidget {
    Q_OBJECT
public:
    explicit RulerBase(QWidget* parent = nullptr);

    RulerUnit unit() const { return unit_; }
    virtual void setUnit(RulerUnit value);

    bool flat() const { return flat_; }
    void setFlat(bool value);
    QColor scaleColor() const { return scaleColor_; }
    void setScaleColor(const QColor& value);
    QColor tickColor() const { return tickColor_; }
    void setTickColor(const QColor& value);
    // The background around the band; follows the parent unless set.
    QColor color() const;
    void setColor(const QColor& value);

    int customPixelsPerInch() const { return customPixelsPerInch_; }
    // Above 0 fixes the scale; anything else goes back to the screen's. No repaint.
    void setCustomPixelsPerInch(int value);
    int pixelsPerInch() const { return pixelsPerInch_; }

    QString versionInfo() const { return versionInfo_; }
    void setVersionInfo(const QString& value) { versionInfo_ = value; }

    // Remakes the label font from the widget's font. The font is otherwise
    // made once, at the first paint.
    void refreshFonts();

    static int screenPixelsPerInch(const QWidget* widget);

protected:
    void paintEvent(QPaintEvent* event) override;
    virtual void paint(QPainter& canvas);
    void makeLabelFont();
    void drawRaisedEdge(QPainter& canvas);
    RulerTextMetrics labelMetrics() const;
    QColor fontColor() const;

    bool flat_ = false;
    QColor scaleColor_;
    QColor tickColor_;
    RulerUnit unit_ = RulerUnit::Centimetre;
    QString versionInfo_;
    int pixelsPerInch_ = 96;
    int customPixelsPerInch_ = 0;
    // Turned versions are drawn with a turned painter rather than turned fonts.
    QFont labelFont_;
    bool firstPaint_ = true;
};

class Ruler : public RulerBase {
    Q_OBJECT
public:
    explicit Ruler(QWidget* parent = nullptr);

    void setUnit(RulerUnit value) override;

    RulerDirection direction() const { return direction_; }
    void setDirection(RulerDirection value);
    RulerScaleDirection scaleDir() const { return scaleDir_; }
    void setScaleDir(RulerScaleDirection value);
    int scale() const { return scale_; }
    void setScale(int value);
    bool hairLine() const { return hairLine_; }
    void setHairLine(bool value);
    int hairLinePos() const { return hairLinePos_; }
    void setHairLinePos(int value);
    HairLineStyle hairLineStyle() const { return hairLineStyle_; }
    void setHairLineStyle(HairLineStyle value);
    double offset() const { return offset_; }
    void setOffset(double value);
    bool showMinus() const { return showMinus_; }
    void setShowMinus(bool value);

    // The step of the last paint.
    double scaleFactor() const { return scaleFactor_; }
    double advance() const { return advance_; }

    double pixelsToUnits(int pixel) const;
    // What the next paint draws.
    RulerLayout computeLayout() const;

protected:
    void paint(QPainter& canvas) override;

private:
    void updateStep();
    double convertOffset(RulerUnit to) const;

    RulerDirection direction_ = RulerDirection::Top;
    int scale_ = 100;
    double scaleFactor_ = 1.0;
    double advance_ = 1.0;
    // The hairline is never drawn; its settings are only kept.
    bool hairLine_ = false;
    int hairLinePos_ = -1;
    HairLineStyle hairLineStyle_ = HairLineStyle::Line;
    double offset_ = 0.0;
    bool showMinus_ = true;
    RulerScaleDirection scaleDir_ = RulerScaleDirection::Normal;
};

class RulerCorner : public RulerBase {
    Q_OBJECT
public:
    explicit RulerCorner(QWidget* parent = nullptr);

    void setUnit(RulerUnit value) override;

    CornerPosition position() const { return position_; }
    void setPosition(CornerPosition value);
    QString abbreviation() const { return abbreviation_; }

    CornerLayout computeLayout() const;

protected:
    void paint(QPainter& canvas) override;

private:
    CornerPosition position_ = CornerPosition::LeftTop;
    QString abbreviation_;
};

} // namespace penvora
