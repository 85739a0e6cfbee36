#pragma once

#include <QString>

class QAccessibleEvent;
class QAccessibleInterface;
class QObject;

// What a screen reader is given for the controls whose own accessible
// interface would not name them or show their focus.

namespace penvora {

// The program's accessible interfaces, by class:
// - a combo box is named by its label (its accessible name or its buddy);
//   Qt names one by its current text on Linux, which then reads as both its
//   name and its value. Its current text stays its value;
// - a FocusableHeaderView lists its titles as children (in the order they
//   stand), each named by its title, focused while the keys act on it and
//   pressed as a click on it does;
// - a HintMark is a button named by its accessible name, pressed as a
//   click on it does.
// Null for any other class, which keeps Qt's own interface.
QAccessibleInterface* programAccessibleInterface(const QString& className, QObject* object);

// Puts the interfaces above before Qt's own. Called once the application
// object exists; a second call does nothing.
void installAccessibleInterfaces();

// Tells a screen reader of a change. Qt passes an event on only while a
// screen reader listens; a listener set below sees every event told here.
void tellScreenReader(QAccessibleEvent* event);

// Sets the function that sees every event told (tests listen there, where
// no screen reader runs); returns the one set before.
using ScreenReaderListener = void (*)(QAccessibleEvent* event);
ScreenReaderListener listenToScreenReaderEvents(ScreenReaderListener listener);

} // namespace penvora
