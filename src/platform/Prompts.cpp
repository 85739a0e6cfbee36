#include "platform/Prompts.h"

namespace penvora {

namespace {

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

const SystemClock systemClock;
const Clock* currentClock = &systemClock;
Prompts* currentPrompts = nullptr;

} // namespace

Prompts& prompts()
{
    Q_ASSERT(currentPrompts);
    return *currentPrompts;
}

void setPrompts(Prompts* p)
{
    currentPrompts = p;
}

const Clock& clock()
{
    return *currentClock;
}

void setClock(const Clock* c)
{
    currentClock = c ? c : &systemClock;
}

QDateTime Now()
{
    return currentClock->now();
}

QDate Today()
{
    return currentClock->now().date();
}

} // namespace penvora
