#pragma once

#include <QApplication>
#include <functional>

namespace penvora {

// Runs one user action; an exception ends the action there and its text is
// shown as the default error message. Returns false when the action failed.
bool runGuarded(const std::function<void()>& action);

// Runs the action from the event loop, once the current event is handled,
// inside the boundary. A menu item that opens a modal window uses it, so the
// menu's own handling returns at once and nothing waits on the window.
void runLater(QObject* context, std::function<void()> action);

// The text shown for an exception caught at the boundary.
QString errorText(const std::exception& e);

// The application object: no exception ever crosses the event loop.
class PenvoraApplication : public QApplication {
public:
    PenvoraApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace penvora
