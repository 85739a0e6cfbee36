#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

namespace penvora::test {

// Acts on the next modal dialog of type T from inside its own event loop,
// the way a user would answer it. Stops looking when destroyed.
template <class T>
class OnModal {
public:
    explicit OnModal(std::function<void(T*)> act) : act_(std::move(act))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
                timer_.stop();
                ++seen;
                act_(d);
            }
        });
        timer_.start();
    }
    int seen = 0;

private:
    std::function<void(T*)> act_;
    QTimer timer_;
};

} // namespace penvora::test
