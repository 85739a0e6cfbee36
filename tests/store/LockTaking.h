#pragma once

#include <QString>

#include "platform/AppError.h"
#include "store/ProgramLock.h"

namespace penvora::test {

// The message of the refusal take() raises, or empty text when it took the
// lock.
inline QString takeProblem(ProgramLock& lock, const QString& folder)
{
    try {
        lock.take(folder);
    } catch (const AppError& e) {
        return e.message();
    }
    return {};
}

} // namespace penvora::test
