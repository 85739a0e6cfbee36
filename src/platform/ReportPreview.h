#pragma once

#include <QDialog>

class QLabel;
class QScrollArea;

namespace penvora {

class TfrReport;

// The pages of a report as they print, stacked one under the other.
class ReportPagesView : public QWidget {
public:
    explicit ReportPagesView(const TfrReport& report, QWidget* parent = nullptr);

    double Zoom() const { return zoom_; }
    void SetZoom(double zoom);
    // The zoom at which a page fills the given width.
    double ZoomForWidth(int width) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double pixelsPerUnit() const;
    const TfrReport& report_;
    double zoom_ = 1.0;
};

// The report preview: zoom, print and close, shown modally.
class TfrPreviewForm : public QDialog {
    Q_OBJECT
public:
    explicit TfrPreviewForm(TfrReport& report, QWidget* parent = nullptr);

    ReportPagesView* PagesView() const { return pages_; }

    void ZoomIn();
    void ZoomOut();
    void FitWidth();
    void btnPrintClick();

private:
    void showZoom();

    TfrReport& report_;
    QScrollArea* scroll_;
    ReportPagesView* pages_;
    QLabel* lblZoom_;
};

} // namespace penvora
