/*
 * Keeps exceptions from leaving user actions and the event loop. runGuarded runs an action, shows
 * any exception's text as an error and reports the failure. runLater and the application's notify
 * both route their work through runGuarded.
 */
#include "platform/ErrorBoundary.h"

#include <QTimer>

#include "platform/AppError.h"
#include "platform/Prompts.h"

namespace penvora {

QString errorText(const std::exception& e)
{
    // An AppError carries its own QString, so its message is shown as built rather than read back
    // from what().
    if (auto* app = dynamic_cast<const AppError*>(&e))
        return app->message();
    return QString::fromUtf8(e.what());
}

bool runGuarded(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        prompts().showError(errorText(e));
    } catch (...) {
        prompts().showError(QStringLiteral("Unknown error"));
    }
    return false;
}

void runLater(QObject* context, std::function<void()> action)
{
    QTimer::singleShot(0, context, [action = std::move(action)] { runGuarded(action); });
}

PenvoraApplication::PenvoraApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool PenvoraApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    runGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace penvora
