#pragma once

#include <QString>
#include <QWidget>

namespace penvora {

// One line of text that never asks for more room than its window gives it:
// what does not fit is cut off at the right edge. Only the part that fits
// is measured and drawn, so a text of any length costs what the width does.
// Assistive technology meets it as static text whose name is the part it
// shows, told again whenever that changes; its accessibleName is not used,
// an accessible description may say what the text is.
class StaticText : public QWidget {
    Q_OBJECT
public:
    explicit StaticText(const QString& text = {}, QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return text_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The part of the text that the given width shows, the glyph that is cut
    // by the edge included.
    QString visiblePart(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void tellNameChanged();

    QString text_;
    QString toldName_;   // the name assistive technology was last told
};

} // namespace penvora
