#pragma once

#include "platform/Prompts.h"

namespace penvora::test {

// Fixes "now" for the life of the object.
class FixedClock : public Clock {
public:
    explicit FixedClock(const QDateTime& at) : at_(at) { setClock(this); }
    ~FixedClock() override { setClock(nullptr); }
    QDateTime now() const override { return at_; }

private:
    QDateTime at_;
};

} // namespace penvora::test
