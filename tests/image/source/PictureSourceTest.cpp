#include "image/source/PictureSource.h"
#include "browser/ThumbnailCache.h"
#include "browser/ThumbnailLoader.h"
#include "browser/ThumbnailMaker.h"
#include "image/source/PictureLoader.h"
#include "slides/FrameCollector.h"
#include "support/PictureFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What one way to pixels made of a file: the picture, or why there is none.
struct Outcome {
    QImage image;
    QString reason;
};

using EntryPoint = std::function<Outcome(const QString& file, const QString& cacheRoot)>;

Outcome viaLoadPicture(const QString& file, const QString&)
{
    const LoadedPicture picture = loadPicture({file, {}, {}});
    return {picture.image, picture.reason};
}

Outcome viaReducedLoad(const QString& file, const QString&)
{
    const LoadedPicture picture = loadPicture({file, QSize(16, 16), {}});
    return {picture.image, picture.reason};
}

Outcome viaThumbnailCache(const QString& file, const QString& cacheRoot)
{
    const ThumbnailCache cache(cacheRoot);
    makeThumbnail(file, QSize(100, 100), &cache);
    // The second time comes from the cache.
    return {makeThumbnail(file, QSize(100, 100), &cache), {}};
}

Outcome viaThumbnailLoader(const QString& file, const QString&)
{
    ThumbnailLoader loader;
    QImage shown;
    QObject::connect(&loader, &ThumbnailLoader::thumbnailReady, [&](int, const QImage& p) { shown = p; });
    loader.start({file}, QSize(100, 100));
    loader.waitForDone();
    return {shown, {}};
}

Outcome viaFrameCollector(const QString& file, const QString&)
{
    FrameCollector collector;
    QString reason;
    QObject::connect(&collector, &FrameCollector::skipped, [&](int, const QString& why) { reason = why; });
    collector.startFiles({file}, 100, QSize(200, 200));
    collector.waitForDone();
    const AnimatedGif& gif = collector.animation();
    return {gif.isEmpty() ? QImage() : gif.frame(0).toImage(gif.frame(0).size()), reason};
}

Outcome viaPictureLoader(const QString& file, const QString&)
{
    PictureLoader loader;
    Outcome outcome;
    QObject::connect(&loader, &PictureLoader::loaded, [&](quint64, const QString&, const LoadedPicture& p) {
        outcome = {p.image, p.reason};
    });
    loader.request(file);
    loader.waitForDone();
    return outcome;
}

Outcome viaDecodeAhead(const QString& file, const QString&)
{
    PictureLoader loader;
    loader.decodeAhead({file});
    loader.waitForDone();
    return viaPictureLoader(file, {});
}

TEST(PictureSourceTest, EveryPathTurnsThePortraitUprightAndRefusesTheBombAndTheBrokenFile)
{
    QTemporaryDir dir;
    const QString portrait = writePortraitPhoto(dir.filePath("portrait.jpg"));
    const QString bomb = writeSizeBomb(dir.filePath("bomb.jpg"));
    const QString broken = writeBrokenPicture(dir.filePath("broken.png"));
    const struct {
        const char* name;
        EntryPoint load;
        bool givesReason;
    } paths[] = {
        {"whole picture", viaLoadPicture, true},       {"reduced", viaReducedLoad, true},
        {"thumbnail cache", viaThumbnailCache, false}, {"thumbnail loader", viaThumbnailLoader, false},
        {"GIF frames", viaFrameCollector, true},       {"background load", viaPictureLoader, true},
        {"decoded ahead", viaDecodeAhead, true},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.name);
        const QString cacheRoot = dir.filePath(QString("cache-") + path.name);
        EXPECT_TRUE(isUprightPortrait(path.load(portrait, cacheRoot).image));
        for (const auto& [file, reason] :
             {std::pair{bomb, "Premature end of JPEG file"}, std::pair{broken, "Not a PNG file"}}) {
            const Outcome refused = path.load(file, cacheRoot);
            EXPECT_TRUE(refused.image.isNull()) << file.toStdString();
            if (path.givesReason) {
                EXPECT_TRUE(refused.reason.contains(reason)) << refused.reason.toStdString();
            }
        }
    }
}

TEST(PictureSourceTest, TheAnswerCarriesTheMetadataAndTheBoxIsUpright)
{
    QTemporaryDir dir;
    const QString portrait = writePortraitPhoto(dir.filePath("portrait.jpg"));
    const LoadedPicture whole = loadPicture({portrait, {}, {}});
    EXPECT_EQ(whole.image.size(), QSize(23, 37));
    EXPECT_FALSE(whole.metadata.isEmpty());
    // The box is in upright terms: a tall box takes the portrait at full height.
    EXPECT_EQ(loadPicture({portrait, QSize(100, 37), {}}).image.size(), QSize(23, 37));
    EXPECT_EQ(loadPicture({portrait, QSize(100, 20), {}}).image.height(), 20);
}

TEST(PictureSourceTest, UnknownExtensionsMissingFilesAndCancelledRequestsSayWhy)
{
    QTemporaryDir dir;
    const QString portrait = writePortraitPhoto(dir.filePath("portrait.jpg"));
    EXPECT_EQ(loadPicture({dir.filePath("notes.txt"), {}, {}}).reason, "Unknown file extension");
    EXPECT_FALSE(loadPicture({dir.filePath("gone.jpg"), {}, {}}).reason.isEmpty());
    CancelToken cancel;
    cancel.cancel();
    const LoadedPicture cancelled = loadPicture({portrait, {}, cancel});
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_TRUE(cancelled.image.isNull());
}

} // namespace
