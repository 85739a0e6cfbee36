#include "platform/ErrorBoundary.h"

#include <QTimer>

#include "platform/DatabaseError.h"
#include "platform/Prompts.h"

namespace penvora {

QString ErrorText(const std::exception& e)
{
    if (auto* app = dynamic_cast<const AppError*>(&e))
        return app->message();
    return QString::fromUtf8(e.what());
}

bool Guarded(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        prompts().ShowError(ErrorText(e));
    } catch (...) {
        prompts().ShowError(QStringLiteral("Unknown error"));
    }
    return false;
}

void RunLater(QObject* context, std::function<void()> action)
{
    QTimer::singleShot(0, context, [action = std::move(action)] { Guarded(action); });
}

PenvoraApplication::PenvoraApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool PenvoraApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    Guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace penvora
