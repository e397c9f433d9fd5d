/*
 * Runs one current request, tagged by an increasing ticket, alongside ahead decodes that are keyed
 * by file and tagged by a serial. Workers post their answers back as queued calls, and each answer
 * is dropped unless its ticket or serial still matches, so replaced or cancelled work never
 * reaches the signals. A request for a file held ahead takes the kept picture, or waits for that
 * decode if it is still running, rather than decoding the file twice.
 */
#include "image/source/PictureLoader.h"

#include "image/common/ImageLimits.h"
#include "image/source/PictureSource.h"
#include "names/NativeNames.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr qint64 kMegabyte = 1024 * 1024;

// A quarter of what one picture may take: two 100-megapixel neighbours fit on most machines.
qint64 defaultAheadBudget()
{
    // Example: a limit of 2048 MiB gives 512 MiB, while a limit of 512 MiB is raised to the 256
    // MiB floor.
    return std::clamp(imageAllocationLimit() / 4, 256 * kMegabyte, 1024 * kMegabyte);
}

} // namespace

PictureLoader::PictureLoader(QObject* parent)
    : QObject(parent)
    , aheadBudget_(defaultAheadBudget())
{
    // A cancelled decode may still be finishing its last rows when the next one starts.
    requestPool_.setMaxThreadCount(2);
    aheadPool_.setMaxThreadCount(1);
}

PictureLoader::~PictureLoader()
{
    cancel();
    for (const Ahead& ahead : std::as_const(ahead_))
        ahead.cancel.cancel();
    // Queued ahead decodes that never started are dropped, and the waits let every running worker
    // return before the loader goes.
    aheadPool_.clear();
    requestPool_.waitForDone();
    aheadPool_.waitForDone();
}

PictureLoader::Stamp PictureLoader::stampOf(const QString& file)
{
    if (hasUndecodableBytes(file)) {
        // Qt finds no such file: the stamp comes from the name's own bytes.
        const PathStatus status = pathStatus(file);
        return {QDateTime::fromSecsSinceEpoch(status.modifiedSeconds),
                status.kind == PathKind::Missing ? -1 : status.size};
    }
    const QFileInfo info(file);
    return {info.lastModified(), info.exists() ? info.size() : -1};
}

void PictureLoader::setBox(QSize box)
{
    if (box == box_)
        return;
    box_ = box;
    decodeAhead({});
}

quint64 PictureLoader::request(const QString& file)
{
    cancel();
    // cancel() has just cleared current_. Tickets start at 1, so 0 is left to mean that no request
    // is being served (busy()).
    current_ = {++lastTicket_, file, CancelToken(), false, false};
    const auto held = ahead_.find(file);
    if (held != ahead_.end() && held->stamp == stampOf(file)) {
        // That decode is still running: its answer will be delivered as this request's answer
        // through aheadDecoded.
        if (!held->picture) {
            current_.waitsForAhead = true;
            return current_.ticket;
        }
        const std::shared_ptr<LoadedPicture> picture = held->picture;
        ahead_.erase(held);
        // Answered through the event queue even when the picture is at hand, so `loaded` never
        // arrives before request() has returned its ticket.
        QMetaObject::invokeMethod(
            this, [this, ticket = current_.ticket, picture] { requestDecoded(ticket, *picture); },
            Qt::QueuedConnection);
        return current_.ticket;
    }
    if (held != ahead_.end()) {
        held->cancel.cancel();
        ahead_.erase(held);
    }
    startRequestDecode();
    return current_.ticket;
}

void PictureLoader::cancel()
{
    // A request waiting for an ahead decode started no decode of its own, so nothing is cancelled;
    // the ahead decode runs on and its picture is kept.
    if (!current_.waitsForAhead)
        current_.cancel.cancel();
    current_ = {};
}

void PictureLoader::startRequestDecode()
{
    const PictureRequest request{current_.file, box_, current_.cancel};
    // The first look applies only when whole pictures are asked for; with a box set, the answer is
    // already reduced.
    const QSize firstLook = box_.isEmpty() ? firstLook_ : QSize();
    requestPool_.start([this, request, firstLook, ticket = current_.ticket] {
        if (!firstLook.isEmpty()) {
            LoadedPicture first = loadPicture({request.file, firstLook, request.cancel, true});
            // A picture no larger than the box, or one that fails, is answered by the first look.
            if (!first.ok() || first.fullSize.isEmpty()) {
                QMetaObject::invokeMethod(
                    this, [this, ticket, first = std::move(first)] { requestDecoded(ticket, first); },
                    Qt::QueuedConnection);
                return;
            }
            QMetaObject::invokeMethod(
                this, [this, ticket, first = std::move(first)] { firstLookDecoded(ticket, first); },
                Qt::QueuedConnection);
        }
        LoadedPicture picture = loadPicture(request);
        QMetaObject::invokeMethod(
            this, [this, ticket, picture = std::move(picture)] { requestDecoded(ticket, picture); },
            Qt::QueuedConnection);
    });
}

void PictureLoader::firstLookDecoded(quint64 ticket, const LoadedPicture& picture)
{
    // Drops answers for a request that has since been replaced or cancelled; cancel() resets the
    // ticket to 0, which never matches.
    if (ticket != current_.ticket || picture.cancelled)
        return;
    current_.firstLookShown = true;
    emit loaded(ticket, current_.file, picture);
}

void PictureLoader::requestDecoded(quint64 ticket, const LoadedPicture& picture)
{
    if (ticket != current_.ticket || picture.cancelled)
        return;
    const QString file = current_.file;
    // Read before current_ is cleared: after a first look the whole picture goes to `completed`;
    // otherwise the only answer goes to `loaded`.
    const bool completes = current_.firstLookShown;
    current_ = {};
    if (completes)
        emit completed(ticket, file, picture);
    else
        emit loaded(ticket, file, picture);
}

void PictureLoader::decodeAhead(const QStringList& files)
{
    for (auto it = ahead_.begin(); it != ahead_.end();) {
        // Keeps the entries still wanted, including the one a waiting request depends on; every
        // other entry is cancelled and erased.
        const bool wanted = files.contains(it.key()) || (current_.waitsForAhead && current_.file == it.key());
        if (!wanted)
            it->cancel.cancel();
        it = wanted ? std::next(it) : ahead_.erase(it);
    }
    for (const QString& file : files) {
        // The budget is checked before each start against pictures already kept, so running
        // decodes may still overshoot it; aheadDecoded lets go of a picture that does.
        if (keptBytes() >= aheadBudget_)
            break;
        if (file != current_.file && !ahead_.contains(file))
            startAheadDecode(file);
    }
}

void PictureLoader::startAheadDecode(const QString& file)
{
    // operator[] creates the entry with a new token. The serial tells this decode apart from an
    // earlier decode of the same file that was erased and started again.
    Ahead& ahead = ahead_[file];
    ahead.serial = ++lastSerial_;
    ahead.stamp = stampOf(file);
    const PictureRequest request{file, box_, ahead.cancel};
    aheadPool_.start([this, request, serial = ahead.serial] {
        LoadedPicture picture = loadPicture(request);
        QMetaObject::invokeMethod(
            this,
            [this, file = request.file, serial, picture = std::move(picture)] { aheadDecoded(file, serial, picture); },
            Qt::QueuedConnection);
    });
}

void PictureLoader::aheadDecoded(const QString& file, quint64 serial, const LoadedPicture& picture)
{
    const auto held = ahead_.find(file);
    if (held == ahead_.end() || held->serial != serial || picture.cancelled)
        return;
    if (current_.waitsForAhead && current_.file == file) {
        ahead_.erase(held);
        const quint64 ticket = current_.ticket;
        current_ = {};
        emit loaded(ticket, file, picture);
        return;
    }
    held->picture = std::make_shared<LoadedPicture>(picture);
    // When the budget is exceeded, the picture just decoded is the one let go.
    if (keptBytes() > aheadBudget_)
        ahead_.erase(held);
}

qint64 PictureLoader::keptBytes() const
{
    qint64 bytes = 0;
    for (const Ahead& ahead : ahead_) {
        if (ahead.picture)
            bytes += ahead.picture->image.sizeInBytes();
    }
    return bytes;
}

QStringList PictureLoader::keptFiles() const
{
    QStringList files;
    for (auto it = ahead_.begin(); it != ahead_.end(); ++it) {
        if (it->picture)
            files << it.key();
    }
    return files;
}

void PictureLoader::waitForDone()
{
    requestPool_.waitForDone();
    aheadPool_.waitForDone();
    QCoreApplication::sendPostedEvents(this);
}
