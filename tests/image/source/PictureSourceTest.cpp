/*
 * Checks that each way of turning a file into pixels rights an Exif-rotated portrait and refuses
 * the size-bomb and broken files. The ways are loadPicture (whole or reduced), the thumbnail cache
 * and loader, GIF frame collection, PictureLoader and decoding ahead. Each way is wrapped as an
 * EntryPoint that gives an Outcome, so one loop runs them all. Further tests check loadPicture's
 * metadata, box, reasons and cancelling, and when a camera preview in the Exif data may stand in
 * for a reduced picture.
 */
#include "image/source/PictureSource.h"
#include "browser/ThumbnailCache.h"
#include "browser/ThumbnailLoader.h"
#include "browser/ThumbnailMaker.h"
#include "image/io/JpegWriter.h"
#include "image/source/PictureLoader.h"
#include "slides/FrameCollector.h"
#include "support/ExifTestSupport.h"
#include "support/FileBytes.h"
#include "support/PictureFixtures.h"

#include <QBuffer>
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
    // An empty box asks for the whole picture, and an empty token asks for no cancelling.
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
    // The thumbnail ways report no reason, so for them only an empty image marks a refusal.
    const ThumbnailCache cache(cacheRoot);
    makeThumbnail(file, QSize(100, 100), &cache);
    // The second time comes from the cache.
    return {makeThumbnail(file, QSize(100, 100), &cache), {}};
}

Outcome viaThumbnailLoader(const QString& file, const QString&)
{
    ThumbnailLoader loader;
    QImage shown;
    // shown stays null if thumbnailReady never fires, which is how a refusal shows here.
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
    // An empty animation, as when the file was skipped, gives a null image; the reason comes from
    // the skipped signal.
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
    // A decode ahead runs to the end in its own loader before the file is requested through
    // viaPictureLoader.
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
        // Each way gets its own cache directory, so one way's thumbnails cannot serve another.
        const QString cacheRoot = dir.filePath(QString("cache-") + path.name);
        EXPECT_TRUE(isUprightPortrait(path.load(portrait, cacheRoot).image));
        for (const auto& [file, reason] :
             {std::pair{bomb, "Premature end of JPEG file"}, std::pair{broken, "Not a PNG file"}}) {
            const Outcome refused = path.load(file, cacheRoot);
            EXPECT_TRUE(refused.image.isNull()) << file.toStdString();
            // Only the ways marked givesReason are held to the expected message.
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
    // A box 20 high shrinks the portrait to that height.
    EXPECT_EQ(loadPicture({portrait, QSize(100, 20), {}}).image.height(), 20);
}

TEST(PictureSourceTest, UnknownExtensionsMissingFilesAndCancelledRequestsSayWhy)
{
    QTemporaryDir dir;
    const QString portrait = writePortraitPhoto(dir.filePath("portrait.jpg"));
    EXPECT_EQ(loadPicture({dir.filePath("notes.txt"), {}, {}}).reason, "Unknown file extension");
    EXPECT_FALSE(loadPicture({dir.filePath("gone.jpg"), {}, {}}).reason.isEmpty());
    CancelToken cancel;
    // The token is cancelled before the call, so loadPicture returns flagged as cancelled and
    // without a picture.
    cancel.cancel();
    const LoadedPicture cancelled = loadPicture({portrait, {}, cancel});
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_TRUE(cancelled.image.isNull());
}

QByteArray jpegOf(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeJpeg(image, buffer, 95);
    return buffer.data();
}

// Exif data as a camera writes it: the orientation in the first directory, then a second
// directory pointing at the preview, which follows.
QByteArray exifWithPreview(quint16 orientation, const QByteArray& preview)
{
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    const auto put = [&tiff](quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            tiff.append(char((value >> (8 * i)) & 0xFF));
    };
    // A SHORT (type 3) value fills the first two of the four value bytes.
    const auto entry = [&put](quint16 tag, quint16 type, quint32 value) {
        put(tag, 2);
        put(type, 2);
        put(1, 4);
        put(value, 4);
    };
    // Offsets count from the start of this data. The 8 header bytes, a 2-byte count, one 12-byte
    // entry and the 4-byte link make 26, where the second directory starts. That directory's
    // count, two entries and zero link end at 26 + 2 + 24 + 4 = 56, where the preview is appended.
    put(1, 2);
    entry(0x0112, 3, orientation);
    put(26, 4);
    put(2, 2);
    entry(0x0201, 4, 56);
    entry(0x0202, 4, quint32(preview.size()));
    put(0, 4);
    return tiff + preview;
}

TEST(PictureSourceTest, ACameraPreviewServesAReducedPictureOnlyWhenItHasTheShapeAndCoversTheBox)
{
    QTemporaryDir dir;
    const QByteArray photo = jpegOf({320, 240}, qRgb(220, 0, 0));
    const struct {
        const char* name;
        QSize preview;
        quint16 orientation;
        QSize box;
        QSize expected;
        bool fromPreview;
    } cases[] = {
        {"covers the box", {160, 120}, 1, {100, 100}, {100, 75}, true},
        {"too small for the box", {160, 120}, 1, {200, 200}, {200, 150}, false},
        {"another shape", {160, 160}, 1, {100, 100}, {100, 75}, false},
        {"turned like its photo", {160, 120}, 6, {100, 100}, {75, 100}, true},
        {"the whole picture", {160, 120}, 1, {}, {320, 240}, false},
    };
    // With a 100×100 box, a 160×120 preview covers the 100×75 result and shares the photo's 4:3
    // shape. A 200×200 box needs more than the preview holds, a square preview has the wrong
    // shape, and orientation 6 turns the result to 75×100.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QString(c.name) + ".jpg");
        ASSERT_TRUE(writeFileBytes(
            file, withExifSegment(photo, exifWithPreview(c.orientation, jpegOf(c.preview, qRgb(0, 200, 0))))));
        const QImage shown = loadPicture({file, c.box, {}}).image;
        EXPECT_EQ(shown.size(), c.expected);
        const QRgb middle = shown.pixel(shown.width() / 2, shown.height() / 2);
        // The photo is red and the preview green, so the middle pixel's green shows which was
        // decoded; a threshold allows for JPEG's loss.
        EXPECT_EQ(qGreen(middle) > 150, c.fromPreview) << std::hex << middle;
    }
}

} // namespace
