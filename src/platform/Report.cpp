#include "platform/Report.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPageSize>
#include <QPainter>
#include <QPaintDevice>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QtMath>
#include <list>
#include <utility>

#include "platform/AppError.h"
#include "platform/Prompts.h"

namespace penvora {

void ReportView::setBounds(int newLeft, int newTop, int newWidth, int newHeight)
{
    left = newLeft;
    top = newTop;
    width = newWidth;
    height = newHeight;
}

namespace {
const QPageSize kLetter(QPageSize::Letter);
} // namespace

int ReportPage::pageWidth() const
{
    const QSizeF in = kLetter.size(QPageSize::Inch);
    const double w = orientation_ == QPageLayout::Portrait ? in.width() : in.height();
    return qRound(w * kReportUnitsPerInch);
}

int ReportPage::pageHeight() const
{
    const QSizeF in = kLetter.size(QPageSize::Inch);
    const double h = orientation_ == QPageLayout::Portrait ? in.height() : in.width();
    return qRound(h * kReportUnitsPerInch);
}

QPageLayout ReportPage::pageLayout() const
{
    return QPageLayout(kLetter, orientation_, QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
}

template <class V> V& ReportPage::add()
{
    auto view = std::make_unique<V>();
    V& ref = *view;
    objects_.push_back(std::move(view));
    return ref;
}

ReportText& ReportPage::addMemo() { return add<ReportText>(); }
ReportLine& ReportPage::addLine() { return add<ReportLine>(); }
ReportPicture& ReportPage::addPicture() { return add<ReportPicture>(); }

ReportPage& ReportPages::add()
{
    pages_.push_back(std::make_unique<ReportPage>());
    return *pages_.back();
}

QImage PictureCache::load(const QString& path)
{
    auto it = images_.constFind(path);
    if (it != images_.constEnd())
        return *it;
    QImageReader reader(path);
    QImage image = reader.read();
    images_.insert(path, image);
    return image;
}

QFont drawingFont(const ReportFont& wanted, double pointScale)
{
    QFont font(wanted.name);
    font.setPointSizeF(wanted.size > 0 ? wanted.size * pointScale : 1.0);
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    return font;
}

namespace {

// Text is measured where paper is drawn: at the resolution the PDF output
// uses, where a font's metrics are its own, not rounded to screen pixels.
constexpr int kMeasuringDpi = 1200;

const QImage& measuringDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(kMeasuringDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

constexpr double kUnitsPerMeasuringDot = kReportUnitsPerInch / kMeasuringDpi;

} // namespace

namespace {

// Metrics of the fonts measured so far: a printout measures the same few
// fonts for every check. They go with the application, before the font
// system they hold on to.
using KnownMetrics = std::list<std::pair<ReportFont, QFontMetricsF>>;
KnownMetrics* knownMetrics = nullptr;

const QFontMetricsF& measuringMetrics(const ReportFont& font)
{
    if (!knownMetrics) {
        knownMetrics = new KnownMetrics;
        qAddPostRoutine([] {
            delete knownMetrics;
            knownMetrics = nullptr;
        });
    }
    for (const auto& [key, metrics] : *knownMetrics)
        if (key.size == font.size && key.bold == font.bold && key.italic == font.italic && key.name == font.name)
            return metrics;
    knownMetrics->emplace_back(font, QFontMetricsF(drawingFont(font), &measuringDevice()));
    return knownMetrics->back().second;
}

double lineWidth(const QFontMetricsF& metrics, const QString& line)
{
    // A last letter that leans out past its advance (italics) counts.
    return metrics.horizontalAdvance(line) - qMin(0.0, metrics.rightBearing(line.back()));
}

} // namespace

double reportTextWidth(const ReportFont& font, const QString& text)
{
    if (text.isEmpty())
        return 0.0;
    const QFontMetricsF& metrics = measuringMetrics(font);
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return lineWidth(metrics, text) * kUnitsPerMeasuringDot;
    double widest = 0.0;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : text.split(lineBreak))
        if (!line.isEmpty())
            widest = qMax(widest, lineWidth(metrics, line));
    return widest * kUnitsPerMeasuringDot;
}

double reportLineHeight(const ReportFont& font)
{
    return measuringMetrics(font).height() * kUnitsPerMeasuringDot;
}

double reportAscent(const ReportFont& font)
{
    return measuringMetrics(font).ascent() * kUnitsPerMeasuringDot;
}

namespace {

bool sameFont(const ReportFont& a, const ReportFont& b)
{
    return a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.name == b.name;
}

// Fonts of one drawing pass, built once per distinct face and size; views
// in a row mostly share one (a MICR line is thirty views).
class FontCache {
public:
    explicit FontCache(double pointScale) : pointScale_(pointScale) {}

    const QFont* get(const ReportFont& wanted)
    {
        if (last_ && sameFont(*lastKey_, wanted))
            return last_;
        for (auto& [key, font] : fonts_)
            if (sameFont(key, wanted)) {
                lastKey_ = &key;
                last_ = &font;
                return last_;
            }
        fonts_.emplace_back(wanted, drawingFont(wanted, pointScale_));
        lastKey_ = &fonts_.back().first;
        last_ = &fonts_.back().second;
        return last_;
    }

private:
    double pointScale_;
    std::list<std::pair<ReportFont, QFont>> fonts_;   // stable addresses
    const ReportFont* lastKey_ = nullptr;
    const QFont* last_ = nullptr;
};

QString displayText(const ReportText& view)
{
    QString text = view.memo.size() == 1 ? view.memo.front() : view.text();
    if (text.contains(QLatin1Char('\r'))) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    return text;
}

// Report units to device pixels.
struct DeviceScale {
    double x;
    double y;
    QRectF rect(double left, double top, double width, double height) const
    {
        return QRectF(left * x, top * y, width * x, height * y);
    }
};

void paintText(QPainter& painter, const ReportText& text, const DeviceScale& scale, FontCache& fonts,
               const QFont*& currentFont)
{
    if (text.width <= 0 || text.height <= 0 || text.memo.isEmpty())
        return;
    if (const QFont* font = fonts.get(text.font); font != currentFont) {
        painter.setFont(*font);
        currentFont = font;
    }
    // Qt cuts what does not fit at the bounds (no TextDontClip).
    painter.drawText(scale.rect(text.left, text.top, text.width, text.height),
                     Qt::AlignLeft | Qt::AlignTop | (text.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine),
                     displayText(text));
}

void paintLine(QPainter& painter, const ReportLine& line, const DeviceScale& scale)
{
    // The pen's edge lies on the view's top (or left) edge, so a line of
    // width w covers w units below (or right of) it.
    const double thickness = line.frameWidth > 0 ? line.frameWidth : 0.0;
    QRectF area = line.isHorizontal() ? scale.rect(line.left, line.top, line.width, thickness)
                                      : scale.rect(line.left, line.top, thickness, line.height);
    if (thickness == 0.0) {
        // A frame width of 0 still shows: one device pixel.
        if (line.isHorizontal())
            area.setHeight(1.0);
        else
            area.setWidth(1.0);
    }
    area = area.normalized();   // an end left of the start still draws
    if (area.width() > 0 && area.height() > 0)
        painter.fillRect(area, line.fillColor);
}

void paintPicture(QPainter& painter, const ReportPicture& picture, const DeviceScale& scale)
{
    if (picture.picture.isNull() || picture.width == 0 || picture.height == 0)
        return;
    painter.drawImage(scale.rect(picture.left, picture.top, picture.width, picture.height).normalized(),
                      picture.picture);
}

} // namespace

void paintPage(QPainter& painter, const ReportPage& page, double scaleX, double scaleY)
{
    // A point is 1/72 inch of the page; on a device whose own resolution
    // differs from the scale asked for, the point size is corrected so the
    // text keeps its size relative to the page.
    const int deviceDpiY = painter.device() ? painter.device()->logicalDpiY() : 96;
    FontCache fonts(scaleY * kReportUnitsPerInch / (deviceDpiY > 0 ? deviceDpiY : 96));
    const DeviceScale scale{scaleX, scaleY};

    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setBackgroundMode(Qt::TransparentMode);

    painter.setPen(Qt::black);
    const QFont* currentFont = nullptr;
    for (int i = 0; i < page.count(); ++i) {
        const ReportView& view = page.object(i);
        switch (view.kind()) {
        case ReportView::Kind::Memo:
            paintText(painter, static_cast<const ReportText&>(view), scale, fonts, currentFont);
            break;
        case ReportView::Kind::Line: paintLine(painter, static_cast<const ReportLine&>(view), scale); break;
        case ReportView::Kind::Picture: paintPicture(painter, static_cast<const ReportPicture&>(view), scale); break;
        }
    }
    painter.restore();
}

void paintPage(QPainter& painter, const ReportPage& page)
{
    const QPaintDevice* device = painter.device();
    const double scaleX = device ? device->logicalDpiX() / kReportUnitsPerInch : 1.0;
    const double scaleY = device ? device->logicalDpiY() / kReportUnitsPerInch : 1.0;
    paintPage(painter, page, scaleX, scaleY);
}

QImage renderPageImage(const ReportPage& page, double dpi)
{
    const double scale = dpi / kReportUnitsPerInch;
    QImage image(qCeil(page.pageWidth() * scale), qCeil(page.pageHeight() * scale), QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page, scale, scale);
    painter.end();
    return image;
}

namespace {

// Every page on a paged device; each page after the first is set up for
// its own paper first.
template <typename SetUpPage>
bool paintPages(const Report& report, QPagedPaintDevice& device, SetUpPage setUp)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int i = 0; i < report.pages.count(); ++i) {
        const ReportPage& page = report.pages[i];
        if (i > 0) {
            setUp(page);
            device.newPage();
        }
        paintPage(painter, page);
    }
    return painter.end();
}

} // namespace

bool renderReportPdf(const Report& report, const QString& fileName, int dpi)
{
    QPdfWriter writer(fileName);
    writer.setResolution(dpi);
    writer.setCreator(QStringLiteral("Penvora"));
    if (report.pages.count() > 0)
        writer.setPageLayout(report.pages[0].pageLayout());
    else
        writer.setPageLayout(QPageLayout(kLetter, QPageLayout::Portrait, QMarginsF()));
    return paintPages(report, writer, [&](const ReportPage& page) { writer.setPageLayout(page.pageLayout()); });
}

namespace {

// Qt's PDF output reports success even when a full disk cut the file short.
// A whole PDF ends with its end-of-file marker; a cut one is removed and
// reported, never passed off as printed.
void checkPdfFileWhole(const QPrinter& printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return;
    const QString name = printer.outputFileName();
    bool whole = false;
    {
        QFile file(name);
        if (file.open(QIODevice::ReadOnly) && file.seek(qMax<qint64>(0, file.size() - 32)))
            whole = file.read(32).contains("%%EOF");
    }
    if (!whole) {
        QFile::remove(name);
        throw AppError(QStringLiteral("The PDF file \"%1\" could not be written whole (is the disk full?), so "
                                      "nothing was printed to it.")
                           .arg(name));
    }
}

} // namespace

QString printFileProblem(const Report& report, const QPrinter& printer)
{
    // A printer given a file name writes there, whatever its output format.
    const QString file = printer.outputFileName();
    if (file.isEmpty())
        return {};
    // Unchecked, the file could be an account or the settings: refused.
    if (!report.printFileCheck)
        return QStringLiteral("Nothing was printed: no account is open to check \"%1\" against the files Penvora "
                              "never writes over, so nothing is printed to a file.")
            .arg(file);
    const QString problem = report.printFileCheck(file);
    return problem.isEmpty() ? QString() : QStringLiteral("Nothing was printed: ") + problem;
}

void printReportOn(const Report& report, QPrinter& printer, bool oneCopy)
{
    // The file is opened (and emptied) when the first page begins: the check
    // comes before that, on every path that prints.
    if (const QString problem = printFileProblem(report, printer); !problem.isEmpty())
        throw AppError(problem);
    if (oneCopy)
        printer.setCopyCount(1);
    // Zero margins would be refused on a printer with a printable area;
    // full-page mode puts the origin on the paper corner instead.
    printer.setFullPage(true);
    printer.setPageSize(kLetter);
    if (report.pages.count() > 0)
        printer.setPageOrientation(report.pages[0].orientation());
    if (!paintPages(report, printer, [&](const ReportPage& page) { printer.setPageOrientation(page.orientation()); }))
        throw AppError(QString::fromLatin1(kPrinterNotStarted));
    checkPdfFileWhole(printer);
}

} // namespace penvora
