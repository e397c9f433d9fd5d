#pragma once

#include "jobs/JobProgress.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

// Long work off the window thread. Each job has its own stop request, progress (64-bit position
// and maximum) and caption; reports and ends reach the window thread by queued call, at most one
// report per job waiting at a time. Work that runs on workers of its own (the loaders) is attached:
// it is listed, shown and stopped like the rest, and its owner reports for it.
class JobRunner : public QObject {
    Q_OBJECT

public:
    using JobId = quint64;
    // A job's work; an exception ends it with its text as the reason.
    using Work = std::function<void(JobProgress&)>;
    struct End {
        // Stop was asked for before the work ended.
        bool stopped = false;
        QString failure;
    };
    // Runs on the window thread after the job's last report.
    using Done = std::function<void(const End&)>;
    struct Status {
        QString caption;
        qint64 position = 0;
        // None: the job cannot tell how far it is.
        qint64 maximum = 0;
    };

    explicit JobRunner(QObject* parent = nullptr);
    // Stops the work run here and waits for it; no `done` runs any more.
    ~JobRunner() override;

    JobId start(const QString& caption, Work work, Done done = {});
    // Lists work that runs elsewhere; `stop` asks its owner to end it, who then calls `detach`.
    JobId attach(const QString& caption, qint64 maximum, std::function<void()> stop);
    void setProgress(JobId id, qint64 position);
    void detach(JobId id, bool stopped = false);

    void stop(JobId id);
    void stopAll();
    // Closing the program: stops every job, waits up to `msecs` for the workers and reports every
    // end as stopped; no `done` runs from then on. False when a worker is still busy.
    bool shutDown(int msecs);
    bool closing() const { return closing_; }

    bool running(JobId id) const { return jobs_.count(id) > 0; }
    // How many jobs work at once; later ones wait for a worker.
    int workers() const { return pool_.maxThreadCount(); }
    bool idle() const { return jobs_.empty(); }
    QList<JobId> jobs() const;
    Status status(JobId id) const;
    // Waits until the work run here has ended, handing over its reports and questions meanwhile
    // (tests and the command line).
    void waitForDone();

signals:
    void started(quint64 id);
    // The caption, position or maximum changed: see status().
    void progressed(quint64 id);
    void finished(quint64 id, bool stopped, const QString& failure);

private:
    friend class JobProgress;
    struct Job {
        std::shared_ptr<JobShared> shared;
        Done done;
        // Set for attached work.
        std::function<void()> stop;
        Status status;
    };

    JobId add(const QString& caption, qint64 maximum, Job job);
    static void cancel(JobShared& shared);
    // From any thread.
    void queueReport(JobId id);
    void queueCall(std::function<void()> call);
    // Runs the oldest queued call on the window thread.
    Q_INVOKABLE void runQueuedCall();
    void readReport(JobId id);
    void end(JobId id, const End& end);

    QThreadPool pool_;
    // In the order they started: the order of the rows.
    std::map<JobId, Job> jobs_;
    JobId lastId_ = 0;
    int workRunning_ = 0;
    bool closing_ = false;
    // The calls workers queue, handed over under our own lock rather than inside Qt's event (whose
    // lock ThreadSanitizer cannot see); counted, so waitForDone sleeps only until the next one.
    std::mutex queuedMutex_;
    std::condition_variable queuedWake_;
    std::deque<std::function<void()>> calls_;
    quint64 queued_ = 0;
};
