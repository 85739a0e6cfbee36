#include "platform/ReportPreview.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/AppError.h"
#include "platform/QtPrompts.h"
#include "platform/Report.h"

namespace penvora {

namespace {
constexpr int kPageGap = 16;   // screen pixels around and between pages
constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 4.0;
constexpr double kZoomStep = 1.25;
} // namespace

ReportPagesView::ReportPagesView(const Report& report, QWidget* parent)
    : QWidget(parent), report_(report)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(sizeHint());
}

double ReportPagesView::pixelsPerUnit() const
{
    return zoom_ * logicalDpiX() / kReportUnitsPerInch;
}

void ReportPagesView::setZoom(double zoom)
{
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    resize(sizeHint());
    update();
}

double ReportPagesView::zoomForWidth(int width) const
{
    int pageWidth = 0;
    for (int i = 0; i < report_.pages.count(); ++i)
        pageWidth = std::max(pageWidth, report_.pages[i].pageWidth());
    if (pageWidth == 0)
        return zoom_;
    return (width - 2 * kPageGap) * kReportUnitsPerInch / (pageWidth * double(logicalDpiX()));
}

QSize ReportPagesView::sizeHint() const
{
    const double s = pixelsPerUnit();
    int w = 0;
    int h = kPageGap;
    for (int i = 0; i < report_.pages.count(); ++i) {
        const ReportPage& page = report_.pages[i];
        w = std::max(w, qCeil(page.pageWidth() * s));
        h += qCeil(page.pageHeight() * s) + kPageGap;
    }
    return QSize(w + 2 * kPageGap, h);
}

void ReportPagesView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    const double s = pixelsPerUnit();
    int y = kPageGap;
    for (int i = 0; i < report_.pages.count(); ++i) {
        const ReportPage& page = report_.pages[i];
        const QRect paper(kPageGap, y, qCeil(page.pageWidth() * s), qCeil(page.pageHeight() * s));
        y = paper.bottom() + 1 + kPageGap;
        if (!paper.intersects(event->rect()))
            continue;
        painter.fillRect(paper.translated(3, 3), palette().color(QPalette::Shadow));
        painter.fillRect(paper, Qt::white);
        painter.save();
        painter.translate(paper.topLeft());
        painter.setClipRect(QRect(QPoint(0, 0), paper.size()));
        paintPage(painter, page, s, s);
        painter.restore();
    }
}

ReportPreviewDialog::ReportPreviewDialog(Report& report, QWidget* parent) : QDialog(parent), report_(report)
{
    setWindowTitle(tr("Preview"));
    resize(900, 760);

    auto* btnZoomOut = new QPushButton(tr("Zoom Out"), this);
    auto* btnZoomIn = new QPushButton(tr("Zoom In"), this);
    auto* btnFit = new QPushButton(tr("Page Width"), this);
    auto* btnPrint = new QPushButton(tr("Print"), this);
    auto* btnClose = new QPushButton(tr("Close"), this);
    for (QPushButton* b : {btnZoomOut, btnZoomIn, btnFit, btnPrint, btnClose})
        b->setAutoDefault(false);
    lblZoom_ = new QLabel(this);
    lblZoom_->setMinimumWidth(48);
    lblZoom_->setAlignment(Qt::AlignCenter);

    auto* bar = new QHBoxLayout;
    bar->addWidget(btnZoomOut);
    bar->addWidget(lblZoom_);
    bar->addWidget(btnZoomIn);
    bar->addWidget(btnFit);
    bar->addStretch(1);
    bar->addWidget(btnPrint);
    bar->addWidget(btnClose);

    pages_ = new ReportPagesView(report_);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(pages_);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);

    connect(btnZoomOut, &QPushButton::clicked, this, &ReportPreviewDialog::zoomOut);
    connect(btnZoomIn, &QPushButton::clicked, this, &ReportPreviewDialog::zoomIn);
    connect(btnFit, &QPushButton::clicked, this, &ReportPreviewDialog::fitWidth);
    connect(btnPrint, &QPushButton::clicked, this, &ReportPreviewDialog::btnPrintClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence::ZoomIn, this), &QShortcut::activated, this, &ReportPreviewDialog::zoomIn);
    connect(new QShortcut(QKeySequence::ZoomOut, this), &QShortcut::activated, this, &ReportPreviewDialog::zoomOut);
    connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this, &ReportPreviewDialog::btnPrintClick);

    showZoom();
}

void ReportPreviewDialog::zoomIn()
{
    pages_->setZoom(pages_->zoom() * kZoomStep);
    showZoom();
}

void ReportPreviewDialog::zoomOut()
{
    pages_->setZoom(pages_->zoom() / kZoomStep);
    showZoom();
}

void ReportPreviewDialog::fitWidth()
{
    const int width = scroll_->viewport()->width() - scroll_->verticalScrollBar()->sizeHint().width();
    pages_->setZoom(pages_->zoomForWidth(width));
    showZoom();
}

void ReportPreviewDialog::showZoom()
{
    lblZoom_->setText(QString::number(qRound(pages_->zoom() * 100)) + QLatin1Char('%'));
}

void ReportPreviewDialog::btnPrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!prompts().printDialog(printer))
        return;
    if (!printReportOn(report_, printer, false))
        prompts().showError(tr("The printer could not be started."));
}

void QtPrompts::showReport(Report& report)
{
    ReportPreviewDialog form(report, parent());
    form.exec();
}

void QtPrompts::printReport(Report& report, QPrinter& printer)
{
    if (!printReportOn(report, printer, true))
        throw AppError(QString::fromLatin1(kPrinterNotStarted));
}

} // namespace penvora
