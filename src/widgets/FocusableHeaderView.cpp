/*
 * Gives a header view keyboard use. It keeps its own focused section, a logical index, and moves
 * it with the arrow keys along the header's orientation. It moves or resizes that column with
 * Ctrl+arrows and plus or minus, and clicks it with Space or Return. The focused title is drawn in
 * the focused push-button look. Each change of focus is reported to screen readers as focus on the
 * title's visual place, matching how HeaderAccessible numbers its children.
 */
#include "widgets/FocusableHeaderView.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include "widgets/AccessibleInterfaces.h"
#include "widgets/ButtonFocus.h"

namespace penvora {

namespace {

// How much a column grows or shrinks per key press, in pixels.
constexpr int kWidthStep = 10;

} // namespace

FocusableHeaderView::FocusableHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
    // Tab reaches the header, but a mouse click does not give it the focus.
    setFocusPolicy(Qt::TabFocus);
}

void FocusableHeaderView::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is dropped, so keypad arrows and plus or minus count as plain keys.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    const bool withControl = modifiers == Qt::ControlModifier;
    // "+" is a shifted key on many layouts.
    const bool plainOrShifted = (modifiers & ~Qt::ShiftModifier) == Qt::NoModifier;
    const bool across = orientation() == Qt::Horizontal;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        // A horizontal header steps with Left and Right, a vertical one with Up and Down; the
        // other pair of arrows falls through to the base class.
        if (plain && (event->key() == Qt::Key_Left) == across) {
            moveFocusedSection(-1);
            return;
        }
        // When the column cannot move (not movable, or no shown neighbour), the key falls through
        // to the base class.
        if (withControl && (event->key() == Qt::Key_Left) == across && moveFocusedColumn(-1))
            return;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (plain && (event->key() == Qt::Key_Right) == across) {
            moveFocusedSection(1);
            return;
        }
        if (withControl && (event->key() == Qt::Key_Right) == across && moveFocusedColumn(1))
            return;
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        if (plainOrShifted && resizeFocusedColumn(1))
            return;
        break;
    case Qt::Key_Minus:
        if (plainOrShifted && resizeFocusedColumn(-1))
            return;
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (plain && sectionsClickable() && focusedSection_ >= 0 && focusedSection_ < count()) {
            // A held key is still consumed, but only its first press clicks.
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

int FocusableHeaderView::nextShownSection(int step) const
{
    // Walks the visual places from the focused title in the direction of step, skipping hidden and
    // zero-width sections. Example: with order A, B (hidden), C and A focused, step 1 returns C.
    // Running off either end gives -1.
    for (int visual = visualIndex(focusedSection_) + step; visual >= 0 && visual < count(); visual += step) {
        const int logical = logicalIndex(visual);
        if (!isSectionHidden(logical) && sectionSize(logical) > 0)
            return logical;
    }
    return -1;
}

void FocusableHeaderView::moveFocusedSection(int step)
{
    const int next = nextShownSection(step);
    // At either end the focus stays where it is.
    if (next < 0)
        return;
    focusedSection_ = next;
    viewport()->update();
    reportFocusedSection();
}

bool FocusableHeaderView::moveFocusedColumn(int step)
{
    if (!sectionsMovable() || focusedSection_ < 0 || focusedSection_ >= count())
        return false;
    const int neighbour = nextShownSection(step);
    if (neighbour < 0)
        return false;
    // moveSection works in visual places; the focused logical section keeps its index and only its
    // place changes, so focusedSection_ needs no update.
    moveSection(visualIndex(focusedSection_), visualIndex(neighbour));
    // The title keeps the focus at its new place among the titles.
    reportFocusedSection();
    return true;
}

bool FocusableHeaderView::resizeFocusedColumn(int direction)
{
    // Only Interactive columns resize from the keys, as only they resize with the mouse.
    if (focusedSection_ < 0 || focusedSection_ >= count()
        || sectionResizeMode(focusedSection_) != QHeaderView::Interactive)
        return false;
    const int width = sectionSize(focusedSection_) + direction * kWidthStep;
    // Example: width 100 grows to 110; width 25 with a minimum of 20 shrinks to max(20, 15) = 20.
    resizeSection(focusedSection_, qMax(minimumSectionSize(), width));
    return true;
}

void FocusableHeaderView::focusInEvent(QFocusEvent* event)
{
    // A focused section that no longer exists or is hidden restarts at the first visual place.
    if (focusedSection_ >= count() || isSectionHidden(focusedSection_))
        focusedSection_ = logicalIndex(0);
    // Repainted so the focused title gains its ring.
    viewport()->update();
    QHeaderView::focusInEvent(event);
    // Qt tells a screen reader of the header itself once this event is
    // handled; the title is told after that, so that it is what the reader
    // reads as focused.
    QTimer::singleShot(0, this, &FocusableHeaderView::reportFocusedSection);
}

void FocusableHeaderView::focusOutEvent(QFocusEvent* event)
{
    // Repainted so the ring goes; paintButtonFocus draws nothing once the header lacks the focus.
    viewport()->update();
    QHeaderView::focusOutEvent(event);
}

void FocusableHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // The style leaves the painter clipped to nothing after a title; the
    // focus is drawn with the painter as it was before.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (logicalIndex == focusedSection_)
        paintButtonFocus(painter, this, rect);
}

void FocusableHeaderView::reportFocusedSection()
{
    // Nothing is reported without keyboard focus or a valid focused section.
    if (!hasFocus() || focusedSection_ < 0 || focusedSection_ >= count())
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    // The child is the visual place, the same numbering HeaderAccessible::child uses.
    focus.setChild(visualIndex(focusedSection_));
    tellScreenReader(&focus);
}

} // namespace penvora
