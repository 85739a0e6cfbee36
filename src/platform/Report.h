#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QFont;
class QPainter;
class QPrinter;

namespace penvora {

// Report pages built in code and drawn the same way on screen, on a printer
// and into a PDF. Positions are report units: 1/96 inch from the paper's
// top left corner.

inline constexpr double kReportUnitsPerInch = 96.0;

struct ReportFont {
    QString name;
    int size = 10;   // points
    bool bold = false;
    bool italic = false;
};

class ReportView {
public:
    enum class Kind { Memo, Line, Picture };

    virtual ~ReportView() = default;
    virtual Kind kind() const = 0;

    void setBounds(int left, int top, int width, int height);
    QRect bounds() const { return QRect(left, top, width, height); }

    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Text, transparent and without a frame, drawn from its top left corner.
class ReportText : public ReportView {
public:
    Kind kind() const override { return Kind::Memo; }
    // The entries, each of which may itself hold CR LF line breaks.
    QStringList memo;
    ReportFont font;
    // Off: the text stays on one line, cut at the view's right edge.
    bool wordWrap = true;
    // All entries as one text, lines separated by CR LF.
    QString text() const { return memo.join(QStringLiteral("\r\n")); }
};

// A line from (left, top): across when width >= height, else down.
class ReportLine : public ReportView {
public:
    Kind kind() const override { return Kind::Line; }
    bool isHorizontal() const { return width >= height; }
    int frameWidth = 1;   // the pen's width in report units
    QColor fillColor = Qt::black;
};

// A picture stretched to its bounds.
class ReportPicture : public ReportView {
public:
    Kind kind() const override { return Kind::Picture; }
    QImage picture;
};

class ReportPage {
public:
    ReportPage() = default;
    ReportPage(const ReportPage&) = delete;
    ReportPage& operator=(const ReportPage&) = delete;

    // Every page is of the one class the report engine knows.
    static QString className() { return QStringLiteral("TfrPageReport"); }

    // Letter, portrait unless changed; landscape swaps width and height.
    QPageLayout::Orientation orientation() const { return orientation_; }
    void setOrientation(QPageLayout::Orientation o) { orientation_ = o; }
    int pageWidth() const;    // report units
    int pageHeight() const;   // report units
    QPageLayout pageLayout() const;   // Letter, zero margins, this orientation

    // A new view owned by the page, placed after every earlier one.
    ReportText& addMemo();
    ReportLine& addLine();
    ReportPicture& addPicture();

    int count() const { return static_cast<int>(objects_.size()); }
    const ReportView& object(int i) const { return *objects_[static_cast<size_t>(i)]; }
    ReportView& object(int i) { return *objects_[static_cast<size_t>(i)]; }

private:
    template <class V> V& add();
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    std::vector<std::unique_ptr<ReportView>> objects_;
};

class ReportPages {
public:
    void clear() { pages_.clear(); }
    // A new page, placed last.
    ReportPage& add();
    int count() const { return static_cast<int>(pages_.size()); }
    ReportPage& operator[](int i) { return *pages_[static_cast<size_t>(i)]; }
    const ReportPage& operator[](int i) const { return *pages_[static_cast<size_t>(i)]; }

private:
    std::vector<std::unique_ptr<ReportPage>> pages_;
};

// Why nothing may be printed to the file at path (an account file, the
// settings...), as a sentence naming it; the empty text when it may. Only the
// store knows which files those are: the window that starts printing gives
// its account's check with the report, and the print paths here ask it.
using PrintFileCheck = std::function<QString(const QString& path)>;

class Report {
public:
    ReportPages pages;
    // Every print of this report to a file passes it; without one, no file
    // is printed to (a printer still prints). Clearing keeps it.
    PrintFileCheck printFileCheck;
    void clear() { pages.clear(); }
};

// The font a memo view is drawn in; pointScale corrects the point size on
// a device whose resolution differs from the page's scale.
QFont drawingFont(const ReportFont& font, double pointScale = 1.0);

// How a memo view's text stands on paper, in report units, measured with the
// font it is drawn in at a printer's resolution: the widest of its lines
// (ink included), the height of one line and its ascent.
double reportTextWidth(const ReportFont& font, const QString& text);
double reportLineHeight(const ReportFont& font);
// From a line's top to its baseline.
double reportAscent(const ReportFont& font);

// Pictures read once per printout: every view of the same file shares one
// decoded image. A file that does not decode gives a null image (once).
class PictureCache {
public:
    QImage load(const QString& path);

private:
    QHash<QString, QImage> images_;
};

// Draws a page with its paper corner at the painter's origin. scaleX and
// scaleY are device pixels per report unit; fonts keep their point size
// at that scale.
void paintPage(QPainter& painter, const ReportPage& page, double scaleX, double scaleY);
// The same at the painter's device resolution.
void paintPage(QPainter& painter, const ReportPage& page);

// One page on white at the given dots per inch.
QImage renderPageImage(const ReportPage& page, double dpi);

// Writes every page into a PDF file; false when the file cannot be written.
bool renderReportPdf(const Report& report, const QString& fileName, int dpi = 1200);

// Why the printer the print dialog set up must not be printed on: it prints
// to a file the report's check refuses, or the report has none. The message
// says nothing was printed and why; the empty text when it may print.
QString printFileProblem(const Report& report, const QPrinter& printer);

// Prints every page on a printer the print dialog set up. The pages are
// placed from the paper corner; oneCopy asks the printer for one copy only.
// Every failure raises AppError, and nothing else tells of one: before any
// page when the printer prints to a file printFileProblem refuses; when the
// printer cannot be started (kPrinterNotStarted); when output to a PDF file
// was cut short (a full disk), after removing the cut file.
void printReportOn(const Report& report, QPrinter& printer, bool oneCopy);

} // namespace penvora
