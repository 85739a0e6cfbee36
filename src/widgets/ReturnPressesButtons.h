#pragma once

class QObject;

namespace penvora {

// Return, and Enter on the keypad, press the push button that has the focus
// in every window of the program, exactly as Space does: the button goes
// down on the press and is clicked on the release, once, however long the
// key is held. Buttons that take Return themselves (Qt's own message boxes
// and file dialogs, whose buttons are auto-default) are left to do so; a
// Return in a text field never presses a button, since no button of the
// program is a default one.
//
// Installed once on the application; a second call does nothing. Returns the
// filter, which lives as long as the application unless deleted.
QObject* letReturnPressFocusedButtons();

} // namespace penvora
