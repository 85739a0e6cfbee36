#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace penvora::test {

// What a keyboard user's keys reach: the focus of the active window, or of
// the open pop-up (a menu takes the keys without the focus).
inline QWidget* focused()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

// True when the focus is on the widget or on the part it hands its focus to.
inline bool hasFocus(const QWidget* widget)
{
    QWidget* f = focused();
    return f && (f == widget || f == widget->focusProxy());
}

// One key, pressed and released where the focus is.
inline void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = focused();
    if (!target)
        target = QApplication::activeWindow();
    if (!target) {
        ADD_FAILURE() << "no window takes the key " << key;
        return;
    }
    QTest::keyClick(target, key, modifiers);
}

// Shows a window and makes it the one that takes the keys.
inline void showActive(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}

// Presses Tab (or Shift+Tab) until the focus is on the widget; false when a
// whole round of the window's controls never reaches it.
inline bool tabTo(QWidget* window, const QWidget* widget, bool backwards = false)
{
    for (int presses = 0; presses < 200; ++presses) {
        if (hasFocus(widget))
            return true;
        if (!focused())
            window->setFocus(Qt::TabFocusReason);
        pressKey(backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    }
    return hasFocus(widget);
}

} // namespace penvora::test
