// A file cut at any length either fails, leaving the target as it was, or loads what was
// complete: a cut that loses only trailing markers gives the whole picture, and PCX keeps the
// rows it decoded, the rest black.
#include "ImageIoTestSupport.h"

#include "image/source/PictureSource.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Masks off the alpha byte, so only red, green and blue must be zero.
bool rowIsBlack(const QImage& image, int y)
{
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    return std::all_of(row, row + image.width(), [](QRgb p) { return (p & 0xFFFFFF) == 0; });
}

// The sizes must match, and then each row must either equal the whole picture's row or be black.
bool holdsWholeOrBlackRows(const QImage& part, const QImage& whole)
{
    if (part.size() != whole.size())
        return false;
    for (int y = 0; y < whole.height(); ++y) {
        // Compares width * 4 bytes, four per 32-bit pixel, so any row padding past the width is
        // ignored.
        const bool same =
            std::equal(part.constScanLine(y), part.constScanLine(y) + whole.width() * 4, whole.constScanLine(y));
        if (!same && !rowIsBlack(part, y))
            return false;
    }
    return true;
}

TEST(TruncatedFilesTest, EveryCutFailsCleanlyOrKeepsWhatWasComplete)
{
    const char* fixtures[] = {"progressive.jpg", "gradient.png",       "interlaced.gif",        "tiff-tiled-rgb.tif",
                              "bmp-rle4.bmp",    "bmp-rle8-delta.bmp", "bmp-magick-r5g6b5.bmp", "pcx-uncompressed.pcx"};
    QTemporaryDir dir;
    // The target holds this small picture before each load, so a failed load that changed the
    // target is caught.
    const QImage sentinel = photoLike(3, 2);
    for (const char* name : fixtures) {
        SCOPED_TRACE(name);
        const QString source = fixturePath(QLatin1String(name));
        QImage whole;
        ASSERT_TRUE(LoadBitmap(source, whole));
        const QByteArray bytes = readFileBytes(source);
        const QString cut = dir.filePath(QStringLiteral("cut.") + QFileInfo(source).suffix());
        // Only PCX may load a partial picture. For every other format, a successful load must
        // equal the whole file's picture.
        const bool keepsPartialRows = QFileInfo(source).suffix() == QLatin1String("pcx");
        // Tries each length from 0 to one byte short of the file, so every possible cut point is
        // covered once.
        for (qsizetype length = 0; length < bytes.size(); ++length) {
            ASSERT_TRUE(writeFileBytes(cut, bytes.left(length)));
            QImage target = sentinel;
            QString reason;
            if (!LoadBitmap(cut, target, &reason)) {
                EXPECT_EQ(target, sentinel) << "cut at " << length;
                // A failed load must also give a non-empty reason.
                EXPECT_FALSE(reason.isEmpty()) << "cut at " << length;
            } else if (keepsPartialRows) {
                EXPECT_TRUE(holdsWholeOrBlackRows(target, whole)) << "cut at " << length;
            } else {
                EXPECT_EQ(target, whole) << "cut at " << length;
            }
        }
    }
}

} // namespace
