/*
 * Helpers that create labels, buttons and filled panels at fixed places under a parent, tie a
 * label to its field, and centre a window on its screen.
 */
#include "platform/FormWidgets.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace penvora {

QLabel* MakeLabel(const QString& name, const QString& text, const QRect& geometry, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

QPushButton* MakeButton(const QString& name, const QString& caption, const QRect& geometry, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    // Not auto-default, so pressing Enter in a dialog's field does not press a button.
    b->setAutoDefault(false);
    return b;
}

void SetFill(QWidget* w, const QColor& colour)
{
    // Without auto-fill, the palette's Window colour is not painted.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
}

QWidget* MakePanel(const QString& name, const QRect& geometry, const QColor& colour, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    w->setGeometry(geometry);
    SetFill(w, colour);
    return w;
}

void LabelFor(QLabel* label, QWidget* field)
{
    label->setBuddy(field);
    QString name = label->text();
    // The accessible name drops mnemonic ampersands, and a caption split over two lines reads as
    // one line.
    name.remove(QLatin1Char('&'));
    name.replace(QLatin1Char('\n'), QLatin1Char(' '));
    field->setAccessibleName(name.trimmed());
}

void CentreOnScreen(QWidget* window)
{
    // Uses the primary screen when the window has none yet; with no screen at all, the window is
    // not moved.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    // A screen smaller than the window keeps its top left corner in sight.
    window->move(qMax(area.left(), frame.left()), qMax(area.top(), frame.top()));
}

} // namespace penvora
