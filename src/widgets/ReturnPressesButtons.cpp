#include "widgets/ReturnPressesButtons.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace penvora {

namespace {

const char* const kFilterName = "returnPressesFocusedButtons";

bool isReturnOrEnter(const QKeyEvent* key)
{
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    return plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
}

// Hands a Return meant for a push button to the button as the Space key, so
// that it goes through the button's own handling of Space: the same signals,
// in the same order, and a held key repeats nothing.
class ReturnPressesFocusedButton : public QObject {
public:
    explicit ReturnPressesFocusedButton(QObject* parent) : QObject(parent)
    {
        setObjectName(QLatin1String(kFilterName));
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // An auto-default or default button clicks on Return by itself.
        if (!isReturnOrEnter(key) || button->autoDefault() || button->isDefault())
            return false;
        QKeyEvent space(key->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), key->isAutoRepeat(),
                        key->count());
        QCoreApplication::sendEvent(button, &space);
        return true;
    }
};

} // namespace

QObject* letReturnPressFocusedButtons()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (QObject* installed = application->findChild<QObject*>(QLatin1String(kFilterName), Qt::FindDirectChildrenOnly))
        return installed;
    auto* filter = new ReturnPressesFocusedButton(application);
    application->installEventFilter(filter);
    return filter;
}

} // namespace penvora
