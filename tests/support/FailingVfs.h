#pragma once

#include <functional>

namespace penvora::test {

// While alive, every SQLite connection opened without a named VFS writes
// through this one: it counts writes to files and, at the chosen write,
// runs the fault instead (a full disk, a killed process). Only one may live
// at a time.
class FailingVfs {
public:
    enum class Fault { None, DiskFull, Kill };

    // failAt: the 1-based write that fails (0: none).
    explicit FailingVfs(Fault fault = Fault::None, int failAt = 0);
    ~FailingVfs();
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;

    // Writes seen so far (the failing one included).
    int writes() const;
};

} // namespace penvora::test
