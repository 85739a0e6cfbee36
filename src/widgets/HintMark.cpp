/*
 * A QLabel showing a picture that emits activated on a left-button release, or on Space, Return or
 * Enter pressed with no modifier; other buttons and keys go on to QLabel's own handling.
 */
#include "widgets/HintMark.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "widgets/ButtonFocus.h"

namespace penvora {

HintMark::HintMark(const QPixmap& mark, QWidget* parent) : QLabel(parent)
{
    setPixmap(mark);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the mark, but a click does not give it the focus.
    setFocusPolicy(Qt::TabFocus);
    // The mark fills its place: the focus is drawn round it.
    new ButtonFocusFrame(this);
}

void HintMark::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        emit activated();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void HintMark::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is masked out, so Enter on the keypad counts as plain.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (plain) {
            // A held key emits once, on its first press.
            if (!event->isAutoRepeat())
                emit activated();
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

} // namespace penvora
