#pragma once

#include "cancel/CancelToken.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <memory>

// Decodes thumbnails on a pool of worker threads (one per core) and hands each picture to the
// window thread by queued signal, in the order of the list as far as the pool allows. Every
// scan has a generation number; pictures of a cancelled scan are dropped, and its waiting files
// are never decoded; the decodes it has running stop within a few rows. Only file names wait in
// the queue, so memory stays bounded by the few pictures being decoded.
class ThumbnailLoader : public QObject {
    Q_OBJECT

public:
    explicit ThumbnailLoader(QObject* parent = nullptr);
    ~ThumbnailLoader() override;

    // Empty: no cache.
    void setCacheRoot(const QString& root) { cacheRoot_ = root; }
    // Starts a new scan of `files`, cancelling the one before; returns its generation.
    quint64 start(const QStringList& files, QSize box);
    // Adds one more file to the running (or last) scan.
    void add(int index, const QString& file);
    void cancel();
    bool running() const { return pending_ > 0; }
    quint64 generation() const { return *generation_; }
    // Waits for the workers (tests and the command line), then delivers what they queued.
    void waitForDone();

signals:
    // A null picture means the file could not be read.
    void thumbnailReady(int index, const QImage& picture);
    // The scan's last picture was delivered.
    void finished();

private:
    void submit(quint64 generation, int index, const QString& file);
    void deliver(quint64 generation, int index, const QImage& picture);

    std::shared_ptr<std::atomic<quint64>> generation_;
    CancelToken cancel_;
    QThreadPool pool_;
    QSize box_;
    QString cacheRoot_;
    int pending_ = 0;
};
