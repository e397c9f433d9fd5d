#pragma once

#include "jobs/JobRunner.h"

#include <QString>

#include <future>

// Keeps every worker of the runner busy until released, so a job started meanwhile waits its turn.
class BusyWorkers {
public:
    explicit BusyWorkers(JobRunner& runner)
    {
        for (int i = 0; i < runner.workers(); ++i)
            runner.start(QStringLiteral("busy"), [gate = gate_](JobProgress&) { gate.wait(); });
    }
    ~BusyWorkers() { release(); }
    BusyWorkers(const BusyWorkers&) = delete;
    BusyWorkers& operator=(const BusyWorkers&) = delete;

    void release()
    {
        if (!released_)
            open_.set_value();
        released_ = true;
    }

private:
    std::promise<void> open_;
    std::shared_future<void> gate_ = open_.get_future().share();
    bool released_ = false;
};
