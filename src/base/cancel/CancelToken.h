#pragma once

#include <atomic>
#include <memory>

// Asks background work to stop. Copies share one flag, so the window thread cancels what a
// worker holds; a token once cancelled stays cancelled.
class CancelToken {
public:
    CancelToken();

    void cancel() const { flag_->store(true, std::memory_order_relaxed); }
    bool cancelled() const { return flag_->load(std::memory_order_relaxed); }

private:
    std::shared_ptr<std::atomic<bool>> flag_;
};
