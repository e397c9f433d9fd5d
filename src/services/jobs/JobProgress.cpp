/*
 * Gives a job's worker thread its means of reporting. Each setter updates the shared values under
 * the mutex and queues at most one report until the window thread reads it. runOnWindowThread
 * hands a call to the window thread and blocks until that call is answered or dropped.
 */
#include "jobs/JobProgress.h"

#include "jobs/JobRunner.h"

JobProgress::JobProgress(JobRunner& runner, quint64 id, std::shared_ptr<JobShared> shared)
    : runner_(runner)
    , id_(id)
    , shared_(std::move(shared))
{
}

void JobProgress::setMaximum(qint64 maximum)
{
    std::lock_guard lock(shared_->mutex);
    shared_->maximum = maximum;
    queueReport();
}

void JobProgress::setPosition(qint64 position)
{
    std::lock_guard lock(shared_->mutex);
    shared_->position = position;
    queueReport();
}

void JobProgress::advance(qint64 by)
{
    std::lock_guard lock(shared_->mutex);
    shared_->position += by;
    queueReport();
}

void JobProgress::setCaption(const QString& caption)
{
    std::lock_guard lock(shared_->mutex);
    shared_->caption = caption;
    queueReport();
}

void JobProgress::queueReport()
{
    // Called with the mutex held; readReport clears the flag, and after that the next change
    // queues a report again.
    if (shared_->reportQueued)
        return;
    shared_->reportQueued = true;
    runner_.queueReport(id_);
}

bool JobProgress::runOnWindowThread(std::function<void()> call)
{
    enum class Stage { Waiting, Asking, Answered, Dropped };
    struct Question {
        Stage stage = Stage::Waiting;
    };
    auto question = std::make_shared<Question>();
    std::shared_ptr<JobShared> shared = shared_;
    runner_.queueCall([shared, question, call] {
        {
            std::lock_guard lock(shared->mutex);
            // A stop before the call starts, or a waiter that has already given up, means `call`
            // never runs; the waiter is woken and sees Dropped.
            if (question->stage == Stage::Dropped || shared->token.cancelled()) {
                question->stage = Stage::Dropped;
                shared->wake.notify_all();
                return;
            }
            question->stage = Stage::Asking;
        }
        call();
        std::lock_guard lock(shared->mutex);
        question->stage = Stage::Answered;
        shared->wake.notify_all();
    });
    std::unique_lock lock(shared->mutex);
    // A question already on screen is waited for even after Stop: `call` writes into this frame.
    shared->wake.wait(lock, [&] {
        return question->stage == Stage::Answered || question->stage == Stage::Dropped
            || (question->stage == Stage::Waiting && shared->token.cancelled());
    });
    // Stopped while still waiting: the question is marked Dropped under the lock, so the queued
    // call skips `call` when it runs, because `call` would write into this returned frame.
    if (question->stage == Stage::Waiting)
        question->stage = Stage::Dropped;
    return question->stage == Stage::Answered;
}
