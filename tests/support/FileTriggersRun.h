#pragma once

#include "platform/SqliteDataset.h"

namespace penvora::test {

// While alive, the connections the program opens run the account file's
// triggers, which they never do otherwise: a test's trigger stands in for a
// write that fails (a full disk, a locked row) at the very row it names.
class FileTriggersRun {
public:
    FileTriggersRun() { SqliteConnection::setTriggersRunForTesting(true); }
    ~FileTriggersRun() { SqliteConnection::setTriggersRunForTesting(false); }
    FileTriggersRun(const FileTriggersRun&) = delete;
    FileTriggersRun& operator=(const FileTriggersRun&) = delete;
};

} // namespace penvora::test
