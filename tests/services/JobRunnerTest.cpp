/*
 * Exercises JobRunner, which runs work functions off the window thread and brings their progress,
 * end and failure back to it. Jobs here loop until stopped, and deliverUntil pumps the event loop
 * until a condition holds. The tests check status snapshots, the finished signal collected in
 * `ended`, and done callbacks. They also check questions a job asks the window thread, and
 * shutDown ending both started and attached jobs.
 */
#include "jobs/JobRunner.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>

namespace {

// Counts up until it is stopped.
JobRunner::Work loopUntilStopped(qint64 maximum)
{
    // The position cycles through 0..maximum, so it never exceeds the maximum. With maximum 10,
    // step 11 wraps to 0.
    return [maximum](JobProgress& progress) {
        progress.setMaximum(maximum);
        for (qint64 step = 1; !progress.stopped(); ++step) {
            progress.setPosition(step % (maximum + 1));
            QThread::yieldCurrentThread();
        }
    };
}

// Hands the window thread its queued calls until `done` holds.
template <class Predicate>
void deliverUntil(Predicate done)
{
    // WaitForMoreEvents blocks until something is posted, so the loop does not spin. It relies on
    // the jobs posting until done holds.
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

struct Ended {
    quint64 id;
    bool stopped;
    QString failure;
};

class JobRunnerTest : public ::testing::Test {
protected:
    JobRunnerTest()
    {
        QObject::connect(&runner, &JobRunner::finished, [this](quint64 id, bool stopped, const QString& failure) {
            ended.push_back({id, stopped, failure});
        });
    }

    // Only the first finished record for id is compared; an id never reported gives false.
    bool endedAs(quint64 id, bool stopped) const
    {
        for (const Ended& e : ended)
            if (e.id == id)
                return e.stopped == stopped;
        return false;
    }

    JobRunner runner;
    std::vector<Ended> ended;
};

TEST_F(JobRunnerTest, TwoJobsReportSeparatelyAndStoppingOneLeavesTheOther)
{
    const quint64 a = runner.start("copy", loopUntilStopped(10));
    const quint64 b = runner.start("frames", loopUntilStopped(1'000'000'000'000));
    EXPECT_EQ(runner.jobs(), QList<quint64>({a, b}));
    // Both positions must rise above zero, which shows each job reports under its own id.
    deliverUntil([&] { return runner.status(a).position > 0 && runner.status(b).position > 0; });
    EXPECT_EQ(runner.status(a).caption, "copy");
    EXPECT_EQ(runner.status(a).maximum, 10);
    EXPECT_EQ(runner.status(b).caption, "frames");
    EXPECT_EQ(runner.status(b).maximum, 1'000'000'000'000);
    EXPECT_LE(runner.status(a).position, 10);

    runner.stop(a);
    deliverUntil([&] { return !runner.running(a); });
    EXPECT_TRUE(endedAs(a, true));
    ASSERT_TRUE(runner.running(b));
    const qint64 before = runner.status(b).position;
    // b's position still changes after a has ended, so stopping one job leaves the other running.
    deliverUntil([&] { return runner.status(b).position != before; });
    EXPECT_EQ(runner.jobs(), QList<quint64>({b}));
    runner.stop(b);
    runner.waitForDone();
    EXPECT_TRUE(endedAs(b, true));
    EXPECT_TRUE(runner.idle());
}

TEST_F(JobRunnerTest, AMillionReportsQueueOneCallAtATime)
{
    std::promise<void> reported;
    QSignalSpy progressed(&runner, &JobRunner::progressed);
    const quint64 id = runner.start("count", [&reported](JobProgress& progress) {
        progress.setMaximum(1'000'000);
        for (qint64 step = 1; step <= 1'000'000; ++step)
            progress.setPosition(step);
        progress.setCaption("counted");
        reported.set_value();
    });
    // The window thread reads nothing while the job reports.
    reported.get_future().wait();
    runner.waitForDone();
    // The window thread was blocked on the future for the whole count, so the million setPosition
    // calls reached it as at most two progressed signals.
    EXPECT_LE(progressed.count(), 2);
    EXPECT_TRUE(endedAs(id, false));
    EXPECT_TRUE(runner.idle());
}

TEST_F(JobRunnerTest, ShutDownStopsEveryJobJoinsThemAndRunsNoDone)
{
    bool doneRan = false;
    const quint64 a = runner.start("a", loopUntilStopped(5), [&](const JobRunner::End&) { doneRan = true; });
    const quint64 b = runner.start("b", loopUntilStopped(5), [&](const JobRunner::End&) { doneRan = true; });
    bool ownerStopped = false;
    // attach registers work the runner does not run, here with maximum 3, a position set by hand
    // and a stop callback that shutDown must call.
    const quint64 attached = runner.attach("thumbnails", 3, [&] { ownerStopped = true; });
    runner.setProgress(attached, 2);
    EXPECT_EQ(runner.status(attached).position, 2);
    deliverUntil([&] { return runner.status(a).position > 0 && runner.status(b).position > 0; });

    // shutDown returns true within the 10,000 limit once every job has ended. finished is still
    // emitted for each job, but no done callback runs.
    EXPECT_TRUE(runner.shutDown(10'000));
    EXPECT_TRUE(runner.idle());
    EXPECT_TRUE(ownerStopped);
    for (const quint64 id : {a, b, attached})
        EXPECT_TRUE(endedAs(id, true)) << id;
    EXPECT_FALSE(doneRan);
}

TEST_F(JobRunnerTest, AFailureAndItsReasonReachTheWindowThread)
{
    std::optional<JobRunner::End> end;
    // The exception's message becomes the failure text. It goes both to the done callback on the
    // window thread and through finished, with stopped false.
    const quint64 id = runner.start(
        "paste", [](JobProgress&) { throw std::runtime_error("No space left on device"); },
        [&](const JobRunner::End& e) {
            EXPECT_EQ(QThread::currentThread(), qApp->thread());
            end = e;
        });
    runner.waitForDone();
    ASSERT_TRUE(end);
    EXPECT_FALSE(end->stopped);
    EXPECT_EQ(end->failure, "No space left on device");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].id, id);
    EXPECT_EQ(ended[0].failure, "No space left on device");
}

TEST_F(JobRunnerTest, AQuestionIsAskedOnTheWindowThreadUnlessTheJobWasStopped)
{
    struct Case {
        const char* name;
        bool stopFirst;
        std::optional<int> answer;
        bool asked;
    };
    // Answered: ask runs the lambda on the window thread and returns 42. Stopped first: the lambda
    // never runs and ask returns nullopt, ending the job as stopped.
    const Case cases[] = {{"answered", false, 42, true}, {"stopped first", true, std::nullopt, false}};
    for (const Case& c : cases) {
        std::promise<void> asking;
        bool asked = false;
        // Starting at -1 keeps an unassigned result apart from both 42 and nullopt.
        std::optional<int> answer = -1;
        const quint64 id = runner.start("ask", [&](JobProgress& progress) {
            asking.set_value();
            answer = progress.ask<int>([&] {
                asked = QThread::currentThread() == qApp->thread();
                return 42;
            });
        });
        // Waiting for `asking` puts the stop after the job has started and is about to ask.
        asking.get_future().wait();
        if (c.stopFirst)
            runner.stop(id);
        runner.waitForDone();
        EXPECT_EQ(answer, c.answer) << c.name;
        EXPECT_EQ(asked, c.asked) << c.name;
        EXPECT_TRUE(endedAs(id, c.stopFirst)) << c.name;
    }
}

} // namespace
