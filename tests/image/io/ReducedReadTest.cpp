/*
 * Checks that PNG and TIFF pictures asked for within a box come back shrunk by a power-of-two
 * factor while their rows are read. RowReducer::factorFor picks the factor from the picture and
 * box sizes. The read test decodes each file twice, once whole with an empty box and once reduced,
 * and requires the reduced result to equal boxMean of the whole, pixel for pixel. boxMean is
 * therefore the exact reference the reader must match, including its rounding and its partial edge
 * squares.
 */
#include "ImageIoTestSupport.h"
#include "image/common/ImageLimits.h"
#include "image/io/ImageWriter.h"
#include "image/io/PngReader.h"
#include "image/io/RowReducer.h"
#include "image/io/TiffReader.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each pixel the rounded mean of its factor x factor square, fewer at the edges.
QImage boxMean(const QImage& picture, int factor)
{
    // The size rounds up, so a partial square at the right or bottom still gives a pixel: (301 +
    // 3) / 4 is 76 columns, and the last one is built from one source column.
    QImage out((picture.width() + factor - 1) / factor, (picture.height() + factor - 1) / factor, QImage::Format_RGB32);
    for (int oy = 0; oy < out.height(); ++oy) {
        for (int ox = 0; ox < out.width(); ++ox) {
            int sums[3] = {}, count = 0;
            for (int y = oy * factor; y < std::min(picture.height(), (oy + 1) * factor); ++y) {
                for (int x = ox * factor; x < std::min(picture.width(), (ox + 1) * factor); ++x) {
                    const QRgb p = picture.pixel(x, y);
                    sums[0] += qRed(p);
                    sums[1] += qGreen(p);
                    sums[2] += qBlue(p);
                    ++count;
                }
            }
            // Adding count / 2 before dividing rounds half up. count is below factor squared only
            // at the right and bottom edges.
            out.setPixel(
                ox, oy,
                qRgb((sums[0] + count / 2) / count, (sums[1] + count / 2) / count, (sums[2] + count / 2) / count));
        }
    }
    return out;
}

} // namespace

TEST(RowReducer, TheFactorIsTheLargestPowerOfTwoThatStillCoversTheBox)
{
    struct Case {
        QSize picture, box;
        int factor;
    };
    // Worked case: 301 x 203 at factor 4 gives 76 x 51, which covers 40 x 30. Factor 8 would give
    // 38 x 26, which is narrower than 40.
    const Case cases[] = {
        {{12000, 9000}, {256, 256}, 32}, // 375 x 282 still covers 256 x 192
        {{9000, 12000}, {256, 256}, 32},
        {{301, 203}, {40, 30}, 4},
        {{300, 200}, {300, 300}, 1},
        {{100, 100}, {256, 256}, 1}, // never enlarged
        {{12000, 9000}, {}, 1},      // no box: the whole picture
        {{1 << 20, 1 << 20}, {1, 1}, 1024},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RowReducer::factorFor(c.picture, c.box), c.factor) << c.picture.width() << " x " << c.box.width();
}

// A picture asked for reduced is read row by row into its box mean, never whole: the result is
// the mean of the whole picture's pixels, edges included.
TEST(ReducedRead, PngAndTiffRowsAreReducedAsTheyAreRead)
{
    using Reader = bool (*)(QIODevice&, QImage&, QString*, qint64, QSize);
    const std::pair<const char*, Reader> formats[] = {
        {"png", [](QIODevice& d, QImage& b, QString* r, qint64 m, QSize box) { return readPng(d, b, r, m, box); }},
        {"tif", [](QIODevice& d, QImage& b, QString* r, qint64 m, QSize box) { return readTiff(d, b, r, m, box); }},
    };
    QTemporaryDir dir;
    const QImage picture = photoLike(301, 203);
    for (const auto& [extension, read] : formats) {
        SCOPED_TRACE(extension);
        const QString file = dir.filePath(QStringLiteral("p.") + QLatin1String(extension));
        ASSERT_TRUE(WriteImageFile(picture, file, 100));
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QImage whole, reduced;
        ASSERT_TRUE(read(in, whole, nullptr, imageAllocationLimit(), {}));
        // Rewinds so the second read starts again from the file's first byte.
        in.seek(0);
        ASSERT_TRUE(read(in, reduced, nullptr, imageAllocationLimit(), {40, 30}));
        EXPECT_EQ(reduced.size(), QSize(76, 51));
        // The reduced read is compared with the whole read rather than with the written picture,
        // so only the reduction is tested: 301 = 75 * 4 + 1 and 203 = 50 * 4 + 3 put one-column
        // and three-row squares at the edges.
        EXPECT_EQ(reduced, boxMean(whole, 4));
    }
}
