/*
 * Builds thumbnail images by decoding each file once and fitting the result into the requested
 * box. Without a cache, the picture is decoded for the box's longer side. With a cache, a stored
 * entry at the cache's edge is reused; otherwise the file is decoded at that edge, fitted to an
 * edge-by-edge square, stored and fitted again into the box. Read failures are stored as well.
 */
#include "browser/ThumbnailMaker.h"

#include "browser/ThumbnailCache.h"
#include "image/io/JpegReader.h"
#include "image/io/LoadBitmap.h"

#include <QFileInfo>

namespace {

bool isJpeg(const QString& file)
{
    const QString suffix = QFileInfo(file).suffix().toLower();
    return suffix == "jpg" || suffix == "jpeg";
}

QImage decodeCovering(const QString& file, int edge)
{
    QImage picture;
    if (isJpeg(file)) {
        if (!LoadJpegScaled(file, picture, edge, edge))
            return {};
    } else if (!LoadBitmap(file, picture)) {
        return {};
    }
    return picture;
}

} // namespace

QImage fitThumbnail(const QImage& image, QSize box)
{
    // A null image, or one already inside the box, comes back unchanged: 100×80 in a 160×160 box
    // stays 100×80.
    if (image.isNull() || (image.width() <= box.width() && image.height() <= box.height()))
        return image;
    return image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage makeThumbnail(const QString& file, QSize box, const ThumbnailCache* cache)
{
    if (cache == nullptr)
        return fitThumbnail(decodeCovering(file, std::max(box.width(), box.height())), box);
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
    const QImage picture = decodeCovering(file, edge);
    if (picture.isNull()) {
        // Recording the failure makes later lookups answer Failed, which returns a null image
        // without decoding again.
        cache->storeFailure(file);
        return {};
    }
    const QImage entry = fitThumbnail(picture, QSize(edge, edge));
    cache->store(file, edge, entry);
    return fitThumbnail(entry, box);
}
