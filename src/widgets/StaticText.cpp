/*
 * Draws one line of text cut off at the widget's right edge, and gives assistive technology that
 * same visible part as its name. visiblePart measures characters only until the width is used up.
 * Painting, the accessible name and NameChanged events all use it, so a new text or a resize sends
 * a new name only when the shown part changes.
 */
#include "widgets/StaticText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace penvora {

namespace {

constexpr int kMargin = 2;

// Assistive technology reads the line as the text it shows, like a label;
// a description set on the widget may say what the text is.
class StaticTextAccessible : public QAccessibleWidget {
public:
    explicit StaticTextAccessible(StaticText* line) : QAccessibleWidget(line, QAccessible::StaticText) {}

    QString text(QAccessible::Text which) const override
    {
        if (which == QAccessible::Name) {
            const auto* line = static_cast<const StaticText*>(widget());
            return line->visiblePart(line->width());
        }
        return QAccessibleWidget::text(which);
    }
};

QAccessibleInterface* staticTextInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String(StaticText::staticMetaObject.className()) && object && object->isWidgetType())
        return new StaticTextAccessible(static_cast<StaticText*>(object));
    return nullptr;
}

} // namespace

StaticText::StaticText(const QString& text, QWidget* parent) : QWidget(parent), text_(text)
{
    // A function-local static installs the factory once per process, at the first construction, so
    // later widgets never add it again.
    static const bool registered = [] {
        QAccessible::installFactory(staticTextInterface);
        return true;
    }();
    Q_UNUSED(registered);
    // With an ignored width, layouts may shrink the line to any width; the fixed height follows
    // sizeHint.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void StaticText::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    tellNameChanged();
    update();
}

void StaticText::tellNameChanged()
{
    // A screen reader is given what the eye sees, not a text of any length.
    if (!QAccessible::isActive())
        return;
    const QString shown = visiblePart(width());
    // If the shown part is unchanged, nothing is sent, so a resize that cuts nothing new sends no
    // event.
    if (shown == toldName_)
        return;
    toldName_ = shown;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QSize StaticText::sizeHint() const
{
    return {0, fontMetrics().height() + 2 * kMargin};
}

QSize StaticText::minimumSizeHint() const
{
    return sizeHint();
}

QString StaticText::visiblePart(int width) const
{
    const QFontMetrics metrics = fontMetrics();
    // Example: at width 50 with kMargin 2, characters are added until their advances reach 48, so
    // the last one may cross the edge.
    const int room = width - kMargin;
    int used = 0;
    qsizetype shown = 0;
    while (shown < text_.size() && used < room) {
        // A surrogate pair is measured and kept whole, so the cut never splits a character outside
        // the basic plane.
        const qsizetype step = text_.at(shown).isHighSurrogate() && shown + 1 < text_.size() ? 2 : 1;
        used += metrics.horizontalAdvance(text_.mid(shown, step));
        shown += step;
    }
    return text_.left(shown);
}

void StaticText::resizeEvent(QResizeEvent*)
{
    tellNameChanged();
}

void StaticText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setClipRect(rect());
    painter.drawText(rect().adjusted(kMargin, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     visiblePart(width()));
}

} // namespace penvora
