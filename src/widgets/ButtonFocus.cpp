#include "widgets/ButtonFocus.h"

#include <QEvent>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

namespace penvora {

namespace {

// How much of a focused button's frame is drawn, inward from the edge.
constexpr int kRingWidth = 2;

} // namespace

void paintButtonFocus(QPainter* painter, const QWidget* owner, const QRect& area)
{
    if (!owner->hasFocus())
        return;
    QStyleOptionButton button;
    button.initFrom(owner);
    button.rect = area;
    // Not pressed: raised, as a push button at rest.
    button.state |= QStyle::State_Raised;
    QStyle* style = owner->style();

    painter->save();
    const QRect inside = area.adjusted(kRingWidth, kRingWidth, -kRingWidth, -kRingWidth);
    painter->setClipRegion(QRegion(area).subtracted(QRegion(inside)), Qt::IntersectClip);
    style->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, painter, owner);
    painter->restore();

    // As a push button draws its focus rectangle over its label.
    QStyleOptionFocusRect focusRect;
    focusRect.QStyleOption::operator=(button);
    focusRect.rect = style->subElementRect(QStyle::SE_PushButtonFocusRect, &button, owner);
    painter->save();
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focusRect, painter, owner);
    painter->restore();
}

ButtonFocusFrame::ButtonFocusFrame(QWidget* control) : QFocusFrame(control)
{
    // Made the control's sibling here, where it can draw outside the control.
    setWidget(control);
}

bool ButtonFocusFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget() && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QFocusFrame::eventFilter(watched, event);
}

void ButtonFocusFrame::paintEvent(QPaintEvent*)
{
    if (!widget())
        return;
    QPainter painter(this);
    paintButtonFocus(&painter, widget(), rect());
}

} // namespace penvora
