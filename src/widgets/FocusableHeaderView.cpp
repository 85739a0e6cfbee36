#include "widgets/FocusableHeaderView.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace penvora {

FocusableHeaderView::FocusableHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void FocusableHeaderView::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool across = orientation() == Qt::Horizontal;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (plain && (event->key() == Qt::Key_Left) == across) {
            moveFocusedSection(-1);
            return;
        }
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (plain && (event->key() == Qt::Key_Right) == across) {
            moveFocusedSection(1);
            return;
        }
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (plain && sectionsClickable() && focusedSection_ >= 0 && focusedSection_ < count()) {
            if (!event->isAutoRepeat())
                emit sectionClicked(focusedSection_);
            return;
        }
        break;
    default:
        break;
    }
    QHeaderView::keyPressEvent(event);
}

void FocusableHeaderView::moveFocusedSection(int step)
{
    for (int visual = visualIndex(focusedSection_) + step; visual >= 0 && visual < count(); visual += step) {
        const int logical = logicalIndex(visual);
        if (!isSectionHidden(logical) && sectionSize(logical) > 0) {
            focusedSection_ = logical;
            viewport()->update();
            return;
        }
    }
}

void FocusableHeaderView::focusInEvent(QFocusEvent* event)
{
    if (focusedSection_ >= count() || isSectionHidden(focusedSection_))
        focusedSection_ = logicalIndex(0);
    viewport()->update();
    QHeaderView::focusInEvent(event);
}

void FocusableHeaderView::focusOutEvent(QFocusEvent* event)
{
    viewport()->update();
    QHeaderView::focusOutEvent(event);
}

void FocusableHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    if (!hasFocus() || logicalIndex != focusedSection_)
        return;
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.rect = rect.adjusted(2, 2, -2, -2);
    frame.backgroundColor = palette().color(QPalette::Button);
    painter->save();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, painter, this);
    painter->restore();
}

} // namespace penvora
