/*
 * Runs thumbnail decodes on a thread pool and delivers the pictures on this object's thread. A
 * shared atomic generation ties each task to its scan: cancel raises it, cancels and replaces the
 * token and clears queued tasks, so running tasks stop early and their results are dropped in
 * deliver. pending_ counts the deliveries still awaited for the current generation and decides
 * when finished is emitted.
 */
#include "browser/ThumbnailLoader.h"

#include "browser/ThumbnailCache.h"
#include "browser/ThumbnailMaker.h"

#include <QCoreApplication>
#include <QThread>

ThumbnailLoader::ThumbnailLoader(QObject* parent)
    : QObject(parent)
    , generation_(std::make_shared<std::atomic<quint64>>(0))
{
    // At least one worker, whatever the core count reports.
    pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
}

ThumbnailLoader::~ThumbnailLoader()
{
    // No task may post back to this object once it is gone, so queued tasks are dropped and
    // running ones awaited.
    cancel();
    pool_.clear();
    pool_.waitForDone();
}

quint64 ThumbnailLoader::start(const QStringList& files, QSize box)
{
    cancel();
    box_ = box;
    const quint64 generation = *generation_;
    for (int i = 0; i < files.size(); ++i)
        submit(generation, i, files[i]);
    return generation;
}

void ThumbnailLoader::add(int index, const QString& file)
{
    submit(*generation_, index, file);
}

void ThumbnailLoader::cancel()
{
    ++*generation_;
    cancel_.cancel();
    // A fresh token keeps the next scan's tasks from starting cancelled, while the old tasks keep
    // their cancelled copy.
    cancel_ = CancelToken();
    pool_.clear();
    // Cleared tasks never deliver, and stale deliveries return before the count, so the count
    // starts again from zero.
    pending_ = 0;
}

void ThumbnailLoader::submit(quint64 generation, int index, const QString& file)
{
    ++pending_;
    // Copies taken now, so a later start or setCacheRoot does not change what this task decodes.
    auto current = generation_;
    const QSize box = box_;
    const QString cacheRoot = cacheRoot_;
    const CancelToken cancel = cancel_;
    pool_.start([this, current, generation, index, file, box, cacheRoot, cancel] {
        // A task whose scan was cancelled before it ran decodes nothing.
        if (*current != generation)
            return;
        const ThumbnailCache cache(cacheRoot);
        QImage picture = makeThumbnail(file, box, cacheRoot.isEmpty() ? nullptr : &cache, cancel);
        QMetaObject::invokeMethod(
            this, [this, generation, index, picture = std::move(picture)] { deliver(generation, index, picture); },
            Qt::QueuedConnection);
    });
}

void ThumbnailLoader::deliver(quint64 generation, int index, const QImage& picture)
{
    // Results of an earlier scan are dropped before they touch the count.
    if (generation != *generation_)
        return;
    --pending_;
    emit thumbnailReady(index, picture);
    if (pending_ == 0)
        emit finished();
}

void ThumbnailLoader::waitForDone()
{
    pool_.waitForDone();
    QCoreApplication::sendPostedEvents(this);
}
