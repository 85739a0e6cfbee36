#include "platform/Report.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImageReader>
#include <QPageSize>
#include <QPainter>
#include <QPaintDevice>
#include <QPdfWriter>
#include <QPrinter>
#include <QtMath>
#include <list>
#include <utility>

#include "platform/DatabaseError.h"

namespace penvora {

void TfrView::SetBounds(int left, int top, int width, int height)
{
    Left = left;
    Top = top;
    Width = width;
    Height = height;
}

TfrPage::TfrPage(QString className) : className_(std::move(className)) {}

namespace {
const QPageSize kLetter(QPageSize::Letter);
} // namespace

int TfrPage::PageWidth() const
{
    const QSizeF in = kLetter.size(QPageSize::Inch);
    const double w = orientation_ == QPageLayout::Portrait ? in.width() : in.height();
    return qRound(w * kReportUnitsPerInch);
}

int TfrPage::PageHeight() const
{
    const QSizeF in = kLetter.size(QPageSize::Inch);
    const double h = orientation_ == QPageLayout::Portrait ? in.height() : in.width();
    return qRound(h * kReportUnitsPerInch);
}

QPageLayout TfrPage::Layout() const
{
    return QPageLayout(kLetter, orientation_, QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
}

template <class V> V& TfrPage::add()
{
    auto view = std::make_unique<V>();
    V& ref = *view;
    objects_.push_back(std::move(view));
    return ref;
}

TfrMemoView& TfrPage::AddMemo() { return add<TfrMemoView>(); }
TfrLineView& TfrPage::AddLine() { return add<TfrLineView>(); }
TfrPictureView& TfrPage::AddPicture() { return add<TfrPictureView>(); }

TfrPage& TfrPages::Add(const QString& className)
{
    pages_.push_back(std::make_unique<TfrPage>(className));
    return *pages_.back();
}

QImage PictureCache::Load(const QString& path)
{
    auto it = images_.constFind(path);
    if (it != images_.constEnd())
        return *it;
    QImageReader reader(path);
    QImage image = reader.read();
    images_.insert(path, image);
    return image;
}

namespace {

bool SameFont(const TfrFont& a, const TfrFont& b)
{
    return a.Size == b.Size && a.Bold == b.Bold && a.Italic == b.Italic && a.Name == b.Name;
}

// Fonts of one drawing pass, built once per distinct face and size; views
// in a row mostly share one (a MICR line is thirty views).
class FontCache {
public:
    explicit FontCache(double pointScale) : pointScale_(pointScale) {}

    const QFont* get(const TfrFont& f)
    {
        if (last_ && SameFont(*lastKey_, f))
            return last_;
        for (auto& [key, font] : fonts_)
            if (SameFont(key, f)) {
                lastKey_ = &key;
                last_ = &font;
                return last_;
            }
        QFont font(f.Name);
        font.setPointSizeF(f.Size > 0 ? f.Size * pointScale_ : 1.0);
        font.setBold(f.Bold);
        font.setItalic(f.Italic);
        fonts_.emplace_back(f, font);
        lastKey_ = &fonts_.back().first;
        last_ = &fonts_.back().second;
        return last_;
    }

private:
    double pointScale_;
    std::list<std::pair<TfrFont, QFont>> fonts_;   // stable addresses
    const TfrFont* lastKey_ = nullptr;
    const QFont* last_ = nullptr;
};

QString DisplayText(const TfrMemoView& memo)
{
    QString text = memo.Memo.size() == 1 ? memo.Memo.front() : memo.Text();
    if (text.contains(QLatin1Char('\r'))) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    return text;
}

} // namespace

void PaintPage(QPainter& painter, const TfrPage& page, double scaleX, double scaleY)
{
    // A point is 1/72 inch of the page; on a device whose own resolution
    // differs from the scale asked for, the point size is corrected so the
    // text keeps its size relative to the page.
    const int deviceDpiY = painter.device() ? painter.device()->logicalDpiY() : 96;
    FontCache fonts(scaleY * kReportUnitsPerInch / (deviceDpiY > 0 ? deviceDpiY : 96));

    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setBackgroundMode(Qt::TransparentMode);

    painter.setPen(Qt::black);
    const QFont* currentFont = nullptr;

    const auto toDevice = [&](double l, double t, double w, double h) {
        return QRectF(l * scaleX, t * scaleY, w * scaleX, h * scaleY);
    };

    for (int i = 0; i < page.Count(); ++i) {
        const TfrView& view = page.Object(i);
        switch (view.kind()) {
        case TfrView::Kind::Memo: {
            const auto& memo = static_cast<const TfrMemoView&>(view);
            if (memo.Width <= 0 || memo.Height <= 0 || memo.Memo.isEmpty())
                break;
            if (const QFont* font = fonts.get(memo.Font); font != currentFont) {
                painter.setFont(*font);
                currentFont = font;
            }
            // Qt cuts what does not fit at the bounds (no TextDontClip).
            painter.drawText(toDevice(memo.Left, memo.Top, memo.Width, memo.Height),
                             Qt::AlignLeft | Qt::AlignTop | (memo.WordWrap ? Qt::TextWordWrap : Qt::TextSingleLine),
                             DisplayText(memo));
            break;
        }
        case TfrView::Kind::Line: {
            const auto& line = static_cast<const TfrLineView&>(view);
            // The pen's edge lies on the view's top (or left) edge, so a line
            // of width w covers w units below (or right of) it.
            const double w = line.FrameWidth > 0 ? line.FrameWidth : 0.0;
            QRectF r = line.IsHorizontal() ? toDevice(line.Left, line.Top, line.Width, w)
                                           : toDevice(line.Left, line.Top, w, line.Height);
            if (w == 0.0) {
                // A frame width of 0 still shows: one device pixel.
                if (line.IsHorizontal())
                    r.setHeight(1.0);
                else
                    r.setWidth(1.0);
            }
            r = r.normalized();   // an end left of the start still draws
            if (r.width() > 0 && r.height() > 0)
                painter.fillRect(r, line.FillColor);
            break;
        }
        case TfrView::Kind::Picture: {
            const auto& pic = static_cast<const TfrPictureView&>(view);
            if (pic.Picture.isNull() || pic.Width == 0 || pic.Height == 0)
                break;
            painter.drawImage(toDevice(pic.Left, pic.Top, pic.Width, pic.Height).normalized(), pic.Picture);
            break;
        }
        }
    }
    painter.restore();
}

void PaintPage(QPainter& painter, const TfrPage& page)
{
    const QPaintDevice* device = painter.device();
    const double sx = device ? device->logicalDpiX() / kReportUnitsPerInch : 1.0;
    const double sy = device ? device->logicalDpiY() / kReportUnitsPerInch : 1.0;
    PaintPage(painter, page, sx, sy);
}

QImage RenderPageImage(const TfrPage& page, double dpi)
{
    const double scale = dpi / kReportUnitsPerInch;
    QImage image(qCeil(page.PageWidth() * scale), qCeil(page.PageHeight() * scale), QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, page, scale, scale);
    painter.end();
    return image;
}

namespace {

// Every page on a paged device; each page after the first is set up for
// its own paper first.
template <typename SetUpPage>
bool PaintPages(const TfrReport& report, QPagedPaintDevice& device, SetUpPage setUp)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int i = 0; i < report.Pages.Count(); ++i) {
        const TfrPage& page = report.Pages[i];
        if (i > 0) {
            setUp(page);
            device.newPage();
        }
        PaintPage(painter, page);
    }
    return painter.end();
}

} // namespace

bool RenderReportPdf(const TfrReport& report, const QString& fileName, int dpi)
{
    QPdfWriter writer(fileName);
    writer.setResolution(dpi);
    writer.setCreator(QStringLiteral("Penvora"));
    if (report.Pages.Count() > 0)
        writer.setPageLayout(report.Pages[0].Layout());
    else
        writer.setPageLayout(QPageLayout(kLetter, QPageLayout::Portrait, QMarginsF()));
    return PaintPages(report, writer, [&](const TfrPage& page) { writer.setPageLayout(page.Layout()); });
}

namespace {

// Qt's PDF output reports success even when a full disk cut the file short.
// A whole PDF ends with its end-of-file marker; a cut one is removed and
// reported, never passed off as printed.
void CheckPdfFileWhole(const QPrinter& printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return;
    const QString name = printer.outputFileName();
    bool whole = false;
    {
        QFile f(name);
        if (f.open(QIODevice::ReadOnly) && f.seek(qMax<qint64>(0, f.size() - 32)))
            whole = f.read(32).contains("%%EOF");
    }
    if (!whole) {
        QFile::remove(name);
        throw AppError(QStringLiteral("The PDF file \"%1\" could not be written whole (is the disk full?), so "
                                      "nothing was printed to it.")
                           .arg(name));
    }
}

} // namespace

bool PrintReportOn(const TfrReport& report, QPrinter& printer, bool oneCopy)
{
    if (oneCopy)
        printer.setCopyCount(1);
    // Zero margins would be refused on a printer with a printable area;
    // full-page mode puts the origin on the paper corner instead.
    printer.setFullPage(true);
    printer.setPageSize(kLetter);
    if (report.Pages.Count() > 0)
        printer.setPageOrientation(report.Pages[0].Orientation());
    if (!PaintPages(report, printer, [&](const TfrPage& page) { printer.setPageOrientation(page.Orientation()); }))
        return false;
    CheckPdfFileWhole(printer);
    return true;
}

} // namespace penvora
