#pragma once

#include "cancel/CancelToken.h"

#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class JobRunner;

// What a job's worker and the window thread share: the stop request, the latest progress and a
// question waiting for the window thread.
struct JobShared {
    CancelToken token;
    std::mutex mutex;
    // Woken when the job is stopped and when a question is answered.
    std::condition_variable wake;
    QString caption;
    qint64 position = 0;
    qint64 maximum = 0;
    // A report is queued for the window thread and has not been read yet.
    bool reportQueued = false;
};

// Handed to a job's work on its worker thread. Reports only record the latest values: at most
// one report per job waits in the window thread's queue, however often the work reports.
class JobProgress {
public:
    JobProgress(JobRunner& runner, quint64 id, std::shared_ptr<JobShared> shared);

    const CancelToken& token() const { return shared_->token; }
    bool stopped() const { return shared_->token.cancelled(); }
    void setMaximum(qint64 maximum);
    void setPosition(qint64 position);
    void advance(qint64 by);
    void setCaption(const QString& caption);

    // Runs `question` on the window thread (a dialog) and waits for its answer. Nothing when the
    // job is stopped before the question is shown.
    template <class T>
    std::optional<T> ask(const std::function<T()>& question)
    {
        std::optional<T> answer;
        if (!runOnWindowThread([&answer, &question] { answer = question(); }))
            return std::nullopt;
        return answer;
    }

private:
    bool runOnWindowThread(std::function<void()> call);
    void queueReport();

    JobRunner& runner_;
    quint64 id_;
    std::shared_ptr<JobShared> shared_;
};
