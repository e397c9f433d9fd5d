/*
 * Keeps the window thread's list of jobs. Started work runs on the pool with a JobProgress;
 * attached work is run by its owner and reports through setProgress and detach. Workers never
 * touch jobs_. They push calls onto a locked queue and post runQueuedCall, which runs one call per
 * posted event on the window thread, so reports and ends are applied there in order. end() removes
 * a job, emits finished and calls its done unless the runner is closing.
 */
#include "jobs/JobRunner.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <exception>

JobRunner::JobRunner(QObject* parent)
    : QObject(parent)
{
    // Most jobs wait on the disk or on a question, so a few more run than there are cores.
    pool_.setMaxThreadCount(std::max(4, QThread::idealThreadCount()));
}

JobRunner::~JobRunner()
{
    // Owners of attached work may be gone already; their own workers stop with them.
    closing_ = true;
    // Only the tokens are cancelled here. With closing_ set, no done callback runs, and the wait
    // lets every worker return before the runner goes.
    for (auto& [id, job] : jobs_)
        cancel(*job.shared);
    pool_.waitForDone();
}

JobRunner::JobId JobRunner::add(const QString& caption, qint64 maximum, Job job)
{
    const JobId id = ++lastId_;
    job.status = {caption, 0, maximum};
    {
        std::lock_guard lock(job.shared->mutex);
        job.shared->caption = caption;
        job.shared->maximum = maximum;
    }
    jobs_.emplace(id, std::move(job));
    emit started(id);
    return id;
}

JobRunner::JobId JobRunner::start(const QString& caption, Work work, Done done)
{
    auto shared = std::make_shared<JobShared>();
    // A job with no stop function is the runner's own work: end() reads its last report and counts
    // it out of workRunning_.
    const JobId id = add(caption, 0, {shared, std::move(done), {}, {}});
    ++workRunning_;
    pool_.start([this, id, shared, work = std::move(work)] {
        End end;
        try {
            JobProgress progress(*this, id, shared);
            if (!shared->token.cancelled())
                work(progress);
        } catch (const std::exception& error) {
            end.failure = QString::fromUtf8(error.what());
        } catch (...) {
            end.failure = QStringLiteral("Unknown failure");
        }
        // Read after the work returns, so a stop during the work is reported as stopped even when
        // the work returned normally.
        end.stopped = shared->token.cancelled();
        queueCall([this, id, end] { this->end(id, end); });
    });
    return id;
}

JobRunner::JobId JobRunner::attach(const QString& caption, qint64 maximum, std::function<void()> stop)
{
    return add(caption, maximum, {std::make_shared<JobShared>(), {}, std::move(stop), {}});
}

void JobRunner::setProgress(JobId id, qint64 position)
{
    const auto job = jobs_.find(id);
    if (job == jobs_.end() || job->second.status.position == position)
        return;
    job->second.status.position = position;
    emit progressed(id);
}

void JobRunner::detach(JobId id, bool stopped)
{
    const auto job = jobs_.find(id);
    // Only attached jobs, those with a stop function, are ended here; a second detach finds no job
    // and does nothing.
    if (job != jobs_.end() && job->second.stop)
        end(id, {stopped || job->second.shared->token.cancelled(), {}});
}

void JobRunner::stop(JobId id)
{
    const auto job = jobs_.find(id);
    if (job == jobs_.end())
        return;
    cancel(*job->second.shared);
    // The owner of attached work may detach it from inside `stop`.
    if (const std::function<void()> ownerStop = job->second.stop)
        ownerStop();
}

void JobRunner::cancel(JobShared& shared)
{
    shared.token.cancel();
    {
        // Taken so a worker between its check and its wait cannot miss the wake.
        std::lock_guard lock(shared.mutex);
    }
    shared.wake.notify_all();
}

void JobRunner::stopAll()
{
    for (const JobId id : jobs())
        stop(id);
}

bool JobRunner::shutDown(int msecs)
{
    closing_ = true;
    stopAll();
    const bool ended = pool_.waitForDone(msecs);
    // Applies the ends that finished workers have already queued; every job still listed,
    // including work that did not finish in time, is then ended as stopped.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    for (const JobId id : jobs())
        end(id, {true, {}});
    return ended;
}

QList<JobRunner::JobId> JobRunner::jobs() const
{
    QList<JobId> ids;
    for (const auto& [id, job] : jobs_)
        ids << id;
    return ids;
}

JobRunner::Status JobRunner::status(JobId id) const
{
    const auto job = jobs_.find(id);
    return job == jobs_.end() ? Status() : job->second.status;
}

void JobRunner::waitForDone()
{
    for (;;) {
        quint64 seen;
        {
            std::lock_guard lock(queuedMutex_);
            // `seen` is read before delivering, so a call queued in the meantime changes the count
            // and wakes the wait below, and no call is missed.
            seen = queued_;
        }
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        if (workRunning_ == 0)
            return;
        std::unique_lock lock(queuedMutex_);
        queuedWake_.wait(lock, [&] { return queued_ != seen; });
    }
}

void JobRunner::queueReport(JobId id)
{
    queueCall([this, id] { readReport(id); });
}

void JobRunner::queueCall(std::function<void()> call)
{
    {
        std::lock_guard lock(queuedMutex_);
        calls_.push_back(std::move(call));
    }
    QMetaObject::invokeMethod(this, "runQueuedCall", Qt::QueuedConnection);
    // Counted only once posted: waitForDone, woken by the count, must find the event there.
    {
        std::lock_guard lock(queuedMutex_);
        ++queued_;
    }
    queuedWake_.notify_all();
}

void JobRunner::runQueuedCall()
{
    std::function<void()> call;
    {
        std::lock_guard lock(queuedMutex_);
        // One call runs per posted event, in the order the calls were queued.
        if (calls_.empty())
            return;
        call = std::move(calls_.front());
        calls_.pop_front();
    }
    call();
}

void JobRunner::readReport(JobId id)
{
    const auto job = jobs_.find(id);
    if (job == jobs_.end())
        return;
    JobShared& shared = *job->second.shared;
    {
        std::lock_guard lock(shared.mutex);
        job->second.status = {shared.caption, shared.position, shared.maximum};
        shared.reportQueued = false;
    }
    emit progressed(id);
}

void JobRunner::end(JobId id, const End& end)
{
    const auto job = jobs_.find(id);
    if (job == jobs_.end())
        return;
    // Attached work never reports through JobShared, so only the runner's own work takes a last
    // report.
    const bool ownWork = !job->second.stop;
    if (ownWork)
        readReport(id);
    // done is moved out before the erase, so it runs after the entry is gone and finds the job
    // already ended.
    const Done done = std::move(job->second.done);
    jobs_.erase(job);
    if (ownWork)
        --workRunning_;
    emit finished(id, end.stopped, end.failure);
    if (done && !closing_)
        done(end);
}
