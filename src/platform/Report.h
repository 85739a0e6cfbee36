#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;

namespace penvora {

// Report pages built in code and drawn the same way on screen, on a printer
// and into a PDF. Positions are report units: 1/96 inch from the paper's
// top left corner.

inline constexpr double kReportUnitsPerInch = 96.0;

struct TfrFont {
    QString Name;
    int Size = 10;   // points
    bool Bold = false;
    bool Italic = false;
};

class TfrView {
public:
    enum class Kind { Memo, Line, Picture };

    virtual ~TfrView() = default;
    virtual Kind kind() const = 0;

    void SetBounds(int left, int top, int width, int height);
    QRect Bounds() const { return QRect(Left, Top, Width, Height); }

    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// Text, transparent and without a frame, drawn from its top left corner.
class TfrMemoView : public TfrView {
public:
    Kind kind() const override { return Kind::Memo; }
    // The entries, each of which may itself hold CR LF line breaks.
    QStringList Memo;
    TfrFont Font;
    // Off: the text stays on one line, cut at the view's right edge.
    bool WordWrap = true;
    // All entries as one text, lines separated by CR LF.
    QString Text() const { return Memo.join(QStringLiteral("\r\n")); }
};

// A line from (Left, Top): across when Width >= Height, else down.
class TfrLineView : public TfrView {
public:
    Kind kind() const override { return Kind::Line; }
    bool IsHorizontal() const { return Width >= Height; }
    int FrameWidth = 1;   // the pen's width in report units
    QColor FillColor = Qt::black;
};

// A picture stretched to its bounds.
class TfrPictureView : public TfrView {
public:
    Kind kind() const override { return Kind::Picture; }
    QImage Picture;
};

class TfrPage {
public:
    explicit TfrPage(QString className);
    TfrPage(const TfrPage&) = delete;
    TfrPage& operator=(const TfrPage&) = delete;

    const QString& ClassName() const { return className_; }

    // Letter, portrait unless changed; landscape swaps width and height.
    QPageLayout::Orientation Orientation() const { return orientation_; }
    void SetOrientation(QPageLayout::Orientation o) { orientation_ = o; }
    int PageWidth() const;    // report units
    int PageHeight() const;   // report units
    QPageLayout Layout() const;   // Letter, zero margins, this orientation

    // A new view owned by the page, placed after every earlier one.
    TfrMemoView& AddMemo();
    TfrLineView& AddLine();
    TfrPictureView& AddPicture();

    int Count() const { return static_cast<int>(objects_.size()); }
    const TfrView& Object(int i) const { return *objects_[static_cast<size_t>(i)]; }
    TfrView& Object(int i) { return *objects_[static_cast<size_t>(i)]; }

private:
    template <class V> V& add();
    QString className_;
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    std::vector<std::unique_ptr<TfrView>> objects_;
};

class TfrPages {
public:
    void Clear() { pages_.clear(); }
    // A new page of the given class, placed last.
    TfrPage& Add(const QString& className = QStringLiteral("TfrPageReport"));
    int Count() const { return static_cast<int>(pages_.size()); }
    TfrPage& operator[](int i) { return *pages_[static_cast<size_t>(i)]; }
    const TfrPage& operator[](int i) const { return *pages_[static_cast<size_t>(i)]; }

private:
    std::vector<std::unique_ptr<TfrPage>> pages_;
};

class TfrReport {
public:
    TfrPages Pages;
    void Clear() { Pages.Clear(); }
};

// Pictures read once per printout: every view of the same file shares one
// decoded image. A file that does not decode gives a null image (once).
class PictureCache {
public:
    QImage Load(const QString& path);

private:
    QHash<QString, QImage> images_;
};

// Draws a page with its paper corner at the painter's origin. scaleX and
// scaleY are device pixels per report unit; fonts keep their point size
// at that scale.
void PaintPage(QPainter& painter, const TfrPage& page, double scaleX, double scaleY);
// The same at the painter's device resolution.
void PaintPage(QPainter& painter, const TfrPage& page);

// One page on white at the given dots per inch.
QImage RenderPageImage(const TfrPage& page, double dpi);

// Writes every page into a PDF file; false when the file cannot be written.
bool RenderReportPdf(const TfrReport& report, const QString& fileName, int dpi = 1200);

// Prints every page on a printer the print dialog set up. The pages are
// placed from the paper corner; oneCopy asks the printer for one copy only.
// False when the printer cannot be started. Raises AppError when output to
// a PDF file was cut short (a full disk); the cut file is removed.
bool PrintReportOn(const TfrReport& report, QPrinter& printer, bool oneCopy);

} // namespace penvora
