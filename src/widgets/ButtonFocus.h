#pragma once

#include <QFocusFrame>

class QPainter;
class QRect;

namespace penvora {

// Draws the keyboard focus on `area` as the style draws it on a push button
// that has the focus: the outer ring of a focused button's frame (where the
// style outlines a focused button) and the button's focus rectangle. What
// stands inside the ring is left as it is. Draws nothing unless `owner` has
// the focus.
void paintButtonFocus(QPainter* painter, const QWidget* owner, const QRect& area);

// A frame round a small control, drawn outside it in the look of a focused
// push button (paintButtonFocus) while the control has the focus. It follows
// the control's place and size.
class ButtonFocusFrame : public QFocusFrame {
    Q_OBJECT
public:
    explicit ButtonFocusFrame(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace penvora
