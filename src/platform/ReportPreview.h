#pragma once

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QScrollArea;

namespace penvora {

class Report;

// The pages of a report as they print, stacked one under the other.
class ReportPagesView : public QWidget {
public:
    explicit ReportPagesView(const Report& report, QWidget* parent = nullptr);

    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    // The zoom at which a page fills the given width.
    double zoomForWidth(int width) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double pixelsPerUnit() const;
    const Report& report_;
    double zoom_ = 1.0;
};

// The report preview: zoom, print and close, shown modally.
class ReportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreviewDialog(Report& report, QWidget* parent = nullptr);

    ReportPagesView* pagesView() const { return pagesView_; }

    void zoomIn();
    void zoomOut();
    // The print dialog, then every page on the printer chosen. A file the
    // report's print check refuses gets a message and no page. Raises when
    // printing fails (printReportOn); the Print button and key run it inside
    // the error boundary.
    void print();

private:
    QHBoxLayout* buildToolBar();
    void fitPageWidth();
    void showZoom();

    Report& report_;
    QScrollArea* scrollArea_;
    ReportPagesView* pagesView_;
    QLabel* zoomLabel_;
};

} // namespace penvora
