/*
 * Produces one thumbnail, through the cache when one is given. Without a cache it decodes straight
 * to the box; with one it picks the cache edge covering the box, uses a matching entry or decodes
 * at that edge on a miss, records the picture or the failure, and then fits the result into the
 * box.
 */
#include "browser/ThumbnailMaker.h"

#include "browser/ThumbnailCache.h"
#include "image/source/PictureSource.h"

QImage fitThumbnail(const QImage& image, QSize box)
{
    // A picture that already fits, equal edges included, is returned unchanged, so nothing is ever
    // enlarged.
    if (image.isNull() || (image.width() <= box.width() && image.height() <= box.height()))
        return image;
    return image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage makeThumbnail(const QString& file, QSize box, const ThumbnailCache* cache, const CancelToken& cancel)
{
    if (cache == nullptr)
        return loadPicture({file, box, cancel}).image;
    // A box of 300 by 200 uses its longer edge, 300, which gives the 512 cache size.
    const int edge = ThumbnailCache::cacheEdge(std::max(box.width(), box.height()));
    QImage cached;
    switch (cache->find(file, edge, cached)) {
    case ThumbnailCache::Lookup::Hit:
        return fitThumbnail(cached, box);
    case ThumbnailCache::Lookup::Failed:
        return {};
    case ThumbnailCache::Lookup::Miss:
        break;
    }
    const LoadedPicture picture = loadPicture({file, QSize(edge, edge), cancel});
    // A cancelled decode records nothing, so the file is tried again next time.
    if (picture.cancelled)
        return {};
    if (!picture.ok()) {
        cache->storeFailure(file);
        return {};
    }
    // The thumbnail is returned even when storing it fails.
    cache->store(file, edge, picture.image);
    return fitThumbnail(picture.image, box);
}
