/*
 * Shows a report's pages on screen as they will print, with zoom, print and close. ReportPagesView
 * stacks every page in one column, scaled from report units to screen pixels by zoom times the
 * screen's logical DPI, and sizes itself to that column so a scroll area can scroll it.
 * ReportPreviewDialog puts the view in a scroll area under a toolbar and adds shortcuts. Each zoom
 * change goes through setZoom, which clamps, resizes and repaints, and then showZoom refreshes the
 * percentage label. Print from the button or key runs inside runGuarded.
 */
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

#include "platform/ErrorBoundary.h"
#include "platform/QtPrompts.h"
#include "platform/Report.h"

namespace penvora {

namespace {
constexpr int kPageGap = 16;   // screen pixels around and between pages
constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 4.0;
// zoomIn multiplies and zoomOut divides by this: from 1.0, six steps out reach about 0.262 and a
// seventh clamps to kMinZoom.
constexpr double kZoomStep = 1.25;
} // namespace

ReportPagesView::ReportPagesView(const Report& report, QWidget* parent)
    : QWidget(parent), report_(report)
{
    // paintEvent fills its whole exposed rect itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Gives the scroll area the extent of all pages at the starting zoom.
    resize(sizeHint());
}

double ReportPagesView::pixelsPerUnit() const
{
    return zoom_ * logicalDpiX() / kReportUnitsPerInch;
}

void ReportPagesView::setZoom(double zoom)
{
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    // The scroll area's range follows the widget's actual size, so the widget must be resized and
    // not only repainted.
    resize(sizeHint());
    update();
}

double ReportPagesView::zoomForWidth(int width) const
{
    int pageWidth = 0;
    // The widest page sets the fit, so no page is cut off at the sides.
    for (int i = 0; i < report_.pages.count(); ++i)
        pageWidth = std::max(pageWidth, report_.pages[i].pageWidth());
    // With no pages there is nothing to divide by, so the current zoom stays.
    if (pageWidth == 0)
        return zoom_;
    // The inverse of pixelsPerUnit, with a gap kept on each side: a width of 832 leaves 800 pixels
    // for the widest page. The result is not clamped here; setZoom clamps it.
    return (width - 2 * kPageGap) * kReportUnitsPerInch / (pageWidth * double(logicalDpiX()));
}

QSize ReportPagesView::sizeHint() const
{
    const double scale = pixelsPerUnit();
    int width = 0;
    int height = kPageGap;
    for (int i = 0; i < report_.pages.count(); ++i) {
        const ReportPage& page = report_.pages[i];
        // qCeil matches the paper rects in paintEvent, so the size and the painting agree.
        width = std::max(width, qCeil(page.pageWidth() * scale));
        height += qCeil(page.pageHeight() * scale) + kPageGap;
    }
    return QSize(width + 2 * kPageGap, height);
}

void ReportPagesView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    const double scale = pixelsPerUnit();
    int y = kPageGap;
    for (int i = 0; i < report_.pages.count(); ++i) {
        const ReportPage& page = report_.pages[i];
        const QRect paper(kPageGap, y, qCeil(page.pageWidth() * scale), qCeil(page.pageHeight() * scale));
        // QRect::bottom() is top + height - 1, so this adds the same amount per page as sizeHint
        // does.
        y = paper.bottom() + 1 + kPageGap;
        // y has already advanced, so skipping a page keeps the later pages in place.
        if (!paper.intersects(event->rect()))
            continue;
        // The shadow is drawn first and offset 3 pixels, so the paper covers all of it except the
        // right and bottom rims.
        painter.fillRect(paper.translated(3, 3), palette().color(QPalette::Shadow));
        painter.fillRect(paper, Qt::white);
        painter.save();
        painter.translate(paper.topLeft());
        // paintPage draws in page-local pixels, and the clip keeps any overflow off the
        // neighbouring pages.
        painter.setClipRect(QRect(QPoint(0, 0), paper.size()));
        paintPage(painter, page, scale, scale);
        painter.restore();
    }
}

ReportPreviewDialog::ReportPreviewDialog(Report& report, QWidget* parent) : QDialog(parent), report_(report)
{
    setWindowTitle(tr("Preview"));
    resize(900, 760);

    // No parent is given here; setWidget makes the scroll area its owner.
    pagesView_ = new ReportPagesView(report_);
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setWidget(pagesView_);
    scrollArea_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scrollArea_->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buildToolBar());
    layout->addWidget(scrollArea_, 1);

    connect(new QShortcut(QKeySequence::ZoomIn, this), &QShortcut::activated, this, &ReportPreviewDialog::zoomIn);
    connect(new QShortcut(QKeySequence::ZoomOut, this), &QShortcut::activated, this, &ReportPreviewDialog::zoomOut);
    connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this, [this] { runGuarded([this] { print(); }); });

    showZoom();
}

QHBoxLayout* ReportPreviewDialog::buildToolBar()
{
    auto* zoomOutButton = new QPushButton(tr("Zoom Out"), this);
    auto* zoomInButton = new QPushButton(tr("Zoom In"), this);
    auto* pageWidthButton = new QPushButton(tr("Page Width"), this);
    auto* printButton = new QPushButton(tr("Print"), this);
    auto* closeButton = new QPushButton(tr("Close"), this);
    // Without this, Enter in the dialog would press one of these buttons as the default.
    for (QPushButton* button : {zoomOutButton, zoomInButton, pageWidthButton, printButton, closeButton})
        button->setAutoDefault(false);
    zoomLabel_ = new QLabel(this);
    zoomLabel_->setMinimumWidth(48);
    zoomLabel_->setAlignment(Qt::AlignCenter);

    auto* toolBar = new QHBoxLayout;
    toolBar->addWidget(zoomOutButton);
    toolBar->addWidget(zoomLabel_);
    toolBar->addWidget(zoomInButton);
    toolBar->addWidget(pageWidthButton);
    toolBar->addStretch(1);
    toolBar->addWidget(printButton);
    toolBar->addWidget(closeButton);

    connect(zoomOutButton, &QPushButton::clicked, this, &ReportPreviewDialog::zoomOut);
    connect(zoomInButton, &QPushButton::clicked, this, &ReportPreviewDialog::zoomIn);
    connect(pageWidthButton, &QPushButton::clicked, this, &ReportPreviewDialog::fitPageWidth);
    connect(printButton, &QPushButton::clicked, this, [this] { runGuarded([this] { print(); }); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    return toolBar;
}

void ReportPreviewDialog::zoomIn()
{
    pagesView_->setZoom(pagesView_->zoom() * kZoomStep);
    showZoom();
}

void ReportPreviewDialog::zoomOut()
{
    pagesView_->setZoom(pagesView_->zoom() / kZoomStep);
    showZoom();
}

void ReportPreviewDialog::fitPageWidth()
{
    // Room for the vertical scroll bar is kept, so a fitted page does not need horizontal
    // scrolling once that bar shows.
    const int width = scrollArea_->viewport()->width() - scrollArea_->verticalScrollBar()->sizeHint().width();
    pagesView_->setZoom(pagesView_->zoomForWidth(width));
    showZoom();
}

void ReportPreviewDialog::showZoom()
{
    // A zoom of 1.5625 shows as "156%".
    zoomLabel_->setText(QString::number(qRound(pagesView_->zoom() * 100)) + QLatin1Char('%'));
}

void ReportPreviewDialog::print()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!prompts().printDialog(printer))
        return;
    if (const QString problem = printFileProblem(report_, printer); !problem.isEmpty()) {
        prompts().showMessage(problem);
        return;
    }
    // A printer that does not start raises, as every failure to print does;
    // the guard around this handler shows it.
    printReportOn(report_, printer, false);
}

void QtPrompts::showReport(Report& report)
{
    ReportPreviewDialog dialog(report, dialogParent());
    // The dialog runs modally on the stack, so the report it refers to outlives it.
    dialog.exec();
}

void QtPrompts::printReport(Report& report, QPrinter& printer)
{
    printReportOn(report, printer, true);
}

} // namespace penvora
