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
// functions (LayoutRuler, LayoutCorner) that the widgets only draw.

namespace penvora {

enum TRulerDir { rdTop, rdLeft, rdRight, rdBottom };
enum TRulerScaleDir { rsdNormal, rsdReverse };
enum TRulerUnit { ruKilo, ruMeter, ruCenti, ruMilli, ruInch, ruPixel, ruNone };
enum TCornerPos { cpLeftTop, cpRightTop, cpLeftBottom, cpRightBottom };
enum THairLineStyle { hlsLine, hlsRect };

// "cm", "in", ... and "centimeter", "inch", ...; empty for ruNone.
QString RulerUnitAbbreviation(TRulerUnit unit);
QString RulerUnitName(TRulerUnit unit);

// How many base steps (a tenth of an inch, a millimetre, five pixels) one
// drawn step stands for at a zoom of `scale` percent. Zooms above 1000 have
// no entry and keep `previous`.
double RulerScaleFactor(int scale, double previous);

struct RulerStep {
    double advance = 1.0;      // pixels between two drawn steps
    double scaleFactor = 1.0;
};
RulerStep CalcRulerStep(int pixelsPerInch, int scale, TRulerUnit unit, double previousFactor);

// An offset in `from` units expressed in `to` units (through millimetres).
double ConvertRulerOffset(double offset, TRulerUnit from, TRulerUnit to, int pixelsPerInch);

// The value shown at pixel p of a ruler `length` pixels long.
double RulerValueAt(int p, int length, TRulerScaleDir scaleDir, TRulerUnit unit, int scale,
                    int pixelsPerInch, double offset);

// A label value as "0.##" writes it: at most two decimals, halves away from
// zero, never "-0".
QString FormatRulerValue(double v);

struct RulerTextMetrics {
    int height = 0;                                // of any text in the label font
    std::function<int(const QString&)> width;      // unturned advance of a text
};

struct RulerInput {
    TRulerDir direction = rdTop;
    int width = 200;
    int height = 24;
    int pixelsPerInch = 96;
    int scale = 100;
    TRulerUnit unit = ruCenti;
    double offset = 0.0;
    TRulerScaleDir scaleDir = rsdNormal;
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

RulerLayout LayoutRuler(const RulerInput& in);

struct CornerLayout {
    QRect first;        // continues the horizontal ruler's band
    QRect second;       // continues the vertical ruler's band
    QPoint textAt;      // top left of the abbreviation
};

CornerLayout LayoutCorner(TCornerPos position, int width, int height, bool flat, int textHeight,
                          int abbreviationWidth);

// What the rulers have in common: colours, unit, pixels per inch, fonts.
class TMekBaseRuler : public QWidget {
    Q_OBJECT
public:
    explicit TMekBaseRuler(QWidget* parent = nullptr);

    TRulerUnit Units() const { return FUnits; }
    virtual void SetUnit(TRulerUnit value);

    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    QColor ScaleColor() const { return FScaleColor; }
    void SetScaleColor(const QColor& value);
    QColor TickColor() const { return FTickColor; }
    void SetTickColor(const QColor& value);
    // The background around the band; follows the parent unless set.
    QColor Color() const;
    void SetColor(const QColor& value);

    int CustomPixelsPerInch() const { return FCustomPixelsPerInch; }
    // v > 0 fixes the scale; anything else goes back to the screen's. No repaint.
    void SetCustomPixelsPerInch(int value);
    int GetPixelsPerInch() const { return FPixelsPerInch; }

    QString VersionInfo() const { return FVersionInfo; }
    void SetVersionInfo(const QString& value) { FVersionInfo = value; }

    // Remakes the label fonts from the widget's font. The fonts are otherwise
    // made once, at the first paint.
    void FontChange();

    static int ScreenPixelsPerInch(const QWidget* widget);

protected:
    void paintEvent(QPaintEvent* event) override;
    virtual void Paint(QPainter& canvas);
    void ChangeFonts();
    void DrawRaisedEdge(QPainter& canvas);
    RulerTextMetrics LabelMetrics() const;
    QColor FontColor() const;

    bool FFlat = false;
    QColor FScaleColor;
    QColor FTickColor;
    TRulerUnit FUnits = ruCenti;
    QString FVersionInfo;
    int FPixelsPerInch = 96;
    int FCustomPixelsPerInch = 0;
    // Turned versions are drawn with a turned painter rather than turned fonts.
    QFont NormFont;
    bool FirstTime = true;
};

class TMekRuler : public TMekBaseRuler {
    Q_OBJECT
public:
    explicit TMekRuler(QWidget* parent = nullptr);

    void SetUnit(TRulerUnit value) override;

    TRulerDir Direction() const { return FDirection; }
    void SetDirection(TRulerDir value);
    TRulerScaleDir ScaleDir() const { return FScaleDir; }
    void SetScaleDir(TRulerScaleDir value);
    int Scale() const { return FScale; }
    void SetScale(int value);
    bool HairLine() const { return FHairLine; }
    void SetHairLine(bool value);
    int HairLinePos() const { return FHairLinePos; }
    void SetHairLinePos(int value);
    THairLineStyle HairLineStyle() const { return FHairLineStyle; }
    void SetHairLineStyle(THairLineStyle value);
    double Offset() const { return FOffset; }
    void SetOffset(double value);
    bool ShowMinus() const { return FShowMinus; }
    void SetShowMinus(bool value);

    // The step of the last paint.
    double ScaleFactor() const { return FScaleFactor; }
    double Advance() const { return FAdvance; }

    double Pos2Unit(int p) const;
    // What the next paint draws.
    RulerLayout Layout() const;

protected:
    void Paint(QPainter& canvas) override;

private:
    void CalcAdvance();
    double ConvertOffset(TRulerUnit to) const;

    TRulerDir FDirection = rdTop;
    int FScale = 100;
    double FScaleFactor = 1.0;
    double FAdvance = 1.0;
    // The hairline is never drawn; its settings are only kept.
    bool FHairLine = false;
    int FHairLinePos = -1;
    THairLineStyle FHairLineStyle = hlsLine;
    double FOffset = 0.0;
    bool FShowMinus = true;
    TRulerScaleDir FScaleDir = rsdNormal;
};

class TMekRulerCorner : public TMekBaseRuler {
    Q_OBJECT
public:
    explicit TMekRulerCorner(QWidget* parent = nullptr);

    void SetUnit(TRulerUnit value) override;

    TCornerPos Position() const { return FPosition; }
    void SetPosition(TCornerPos value);
    QString Abbreviation() const { return FUStr; }

    CornerLayout Layout() const;

protected:
    void Paint(QPainter& canvas) override;

private:
    TCornerPos FPosition = cpLeftTop;
    QString FUStr;
};

} // namespace penvora
