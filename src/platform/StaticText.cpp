/*
 * A one-line label that paints only as much of its text as fits its width and gives screen readers
 * that same visible part as its accessible name. VisiblePart measures characters from the start
 * until the room is used up. paintEvent draws that part, and setText and resizeEvent rebuild the
 * name from it. The layout picks the width; the height is one line plus margins.
 */
#include "platform/StaticText.h"

#include <QPainter>

namespace penvora {

namespace {

constexpr int kMargin = 2;

} // namespace

StaticText::StaticText(const QString& text, QWidget* parent) : QWidget(parent), text_(text)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setAccessibleName(text);
}

void StaticText::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    // A screen reader is given what the eye sees, not a text of any length.
    setAccessibleName(VisiblePart(width()));
    update();
}

QSize StaticText::sizeHint() const
{
    return {0, fontMetrics().height() + 2 * kMargin};
}

QSize StaticText::minimumSizeHint() const
{
    return sizeHint();
}

QString StaticText::VisiblePart(int width) const
{
    const QFontMetrics fm = fontMetrics();
    const int room = width - kMargin;
    int used = 0;
    qsizetype n = 0;
    // A surrogate pair is measured and counted as one character, so the cut never splits it. The
    // last character taken may pass the room, and the clip rectangle hides the overflow.
    while (n < text_.size() && used < room) {
        const qsizetype step = text_.at(n).isHighSurrogate() && n + 1 < text_.size() ? 2 : 1;
        used += fm.horizontalAdvance(text_.mid(n, step));
        n += step;
    }
    return text_.left(n);
}

void StaticText::resizeEvent(QResizeEvent*)
{
    setAccessibleName(VisiblePart(width()));
}

void StaticText::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.setClipRect(rect());
    p.drawText(rect().adjusted(kMargin, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               VisiblePart(width()));
}

} // namespace penvora
