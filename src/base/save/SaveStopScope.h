#pragma once

#include "cancel/CancelToken.h"

// Ties the saves made on this thread to a stop request while it lives. Once `token` is cancelled
// their writes fail, so an encoder that streams its rows ends at its next block, and their commit
// removes the temporary file and leaves the old file as it was.
class SaveStopScope {
public:
    explicit SaveStopScope(const CancelToken& token);
    ~SaveStopScope();
    SaveStopScope(const SaveStopScope&) = delete;
    SaveStopScope& operator=(const SaveStopScope&) = delete;

    // A save on this thread has been asked to stop.
    static bool stopRequested();

private:
    const CancelToken* outer_;
};
