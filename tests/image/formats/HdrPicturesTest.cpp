// PQ and HLG pictures in AVIF and JPEG XL, encoded here with the code points of BT.2100.
#include "image/formats/EncodedFixtures.h"
#include "image/formats/FieldTools.h"

#include "image/color/ContainerProfile.h"
#include "image/color/HdrToneMap.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Encodes a row of HDR patches as PQ and as HLG, in lossless JPEG XL and in AVIF, then reads each
// file back through that format's reader. The 8-bit result is compared with what HdrToneMap makes
// of the same 16-bit signals. patchSignals supplies the signals, and jxlOf and avifOf turn them
// into files. toneMapped computes the expected row, and largestDifference measures the worst
// channel gap. One samples vector feeds both the encoder and the expectation, so the two stay in
// step.
constexpr Chromaticities kBt2020{0.708, 0.292, 0.170, 0.797, 0.131, 0.046, 0.3127, 0.3290};
constexpr int kPrimaries2020 = 9;
constexpr int kMatrix2020 = 9;

// Grey steps from black through the reference white of either signal (58 % PQ, 75 % HLG) to
// the top, then a BT.2020 green and a dim orange.
constexpr int kPatches = 9;
// Index of the greys entry that holds the reference white: greys[4] is the fifth patch.
constexpr int kReferenceWhitePatch = 4;

// Returns kPatches * 3 interleaved RGB samples: seven greys, each repeated over the three
// channels, then the two coloured patches. The white values are the fractions of 65535 named
// above: 38056 / 65535 is about 0.581, and 49151 / 65535 is 0.75.
std::vector<quint16> patchSignals(HdrTransfer transfer)
{
    const quint16 white = transfer == HdrTransfer::Pq ? quint16(38056) : quint16(49151);
    const quint16 greys[] = {0, 6000, 16000, 30000, white, 56000, 65535};
    std::vector<quint16> rgb;
    for (const quint16 grey : greys)
        rgb.insert(rgb.end(), {grey, grey, grey});
    rgb.insert(rgb.end(), {0, 40000, 0, 30000, 20000, 5000});
    return rgb;
}

// Maps each patch on its own with an opaque alpha of 65535, writing one QRgb at column x, so the
// samples never need alpha inserted row-wide.
QImage toneMapped(HdrTransfer transfer, const std::vector<quint16>& rgb)
{
    const HdrToneMap toneMap(transfer, kBt2020);
    QImage expected(kPatches, 1, QImage::Format_RGB32);
    for (int x = 0; x < kPatches; ++x) {
        const quint16 rgba[4] = {rgb[size_t(x) * 3], rgb[size_t(x) * 3 + 1], rgb[size_t(x) * 3 + 2], 65535};
        toneMap.mapRow(rgba, reinterpret_cast<QRgb*>(expected.scanLine(0)) + x, 1);
    }
    return expected;
}

QByteArray jxlOf(HdrTransfer transfer, const std::vector<quint16>& rgb)
{
    JxlColorEncoding encoding{};
    encoding.color_space = JXL_COLOR_SPACE_RGB;
    encoding.white_point = JXL_WHITE_POINT_D65;
    encoding.primaries = JXL_PRIMARIES_2100;
    encoding.transfer_function = transfer == HdrTransfer::Pq ? JXL_TRANSFER_FUNCTION_PQ : JXL_TRANSFER_FUNCTION_HLG;
    encoding.rendering_intent = JXL_RENDERING_INTENT_RELATIVE;
    return losslessJxl(kPatches, 1, 3, rgb, encoding);
}

QByteArray avifOf(HdrTransfer transfer, const std::vector<quint16>& rgb)
{
    // The transfer code point is chosen here as 16 for PQ and 18 for any other transfer, which is
    // HLG in these cases; primaries and matrix both use 9.
    return cicpAvif(kPatches, 1, rgb, kPrimaries2020, transfer == HdrTransfer::Pq ? 16 : 18, kMatrix2020);
}

// Compares only row 0, the one row these pictures have, and reads b at every column of a, so b
// must be at least as wide.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int x = 0; x < a.width(); ++x) {
        const QRgb p = a.pixel(x, 0), q = b.pixel(x, 0);
        largest = std::max(
            {largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
    }
    return largest;
}

TEST(HdrPictures, PqAndHlgPicturesAreToneMappedAndCarryNoProfileOfTheSignal)
{
    const struct {
        const char* what;
        HdrTransfer transfer;
        QByteArray (*encode)(HdrTransfer, const std::vector<quint16>&);
        PictureReader read;
        QByteArray (*profile)(const QByteArray&);
        int tolerance;
    } cases[] = {
        // Lossless 16-bit samples come back exactly; AVIF's 10-bit YCbCr moves them a little.
        {"JPEG XL PQ", HdrTransfer::Pq, jxlOf, readJxl, jxlProfile, 1},
        {"JPEG XL HLG", HdrTransfer::Hlg, jxlOf, readJxl, jxlProfile, 1},
        {"AVIF PQ", HdrTransfer::Pq, avifOf, readAvif, avifProfile, 4},
        {"AVIF HLG", HdrTransfer::Hlg, avifOf, readAvif, avifProfile, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<quint16> samples = patchSignals(c.transfer);
        QByteArray file = c.encode(c.transfer, samples);
        // An empty array means the fixture helper failed; the case is marked failed but the loop
        // goes on, whereas the ASSERTs below end the whole test.
        if (file.isEmpty()) {
            ADD_FAILURE() << "the library could not encode the fixture";
            continue;
        }
        QBuffer device(&file);
        device.open(QIODevice::ReadOnly);
        QImage picture;
        QString reason;
        ASSERT_TRUE(c.read(device, picture, &reason, qint64(1) << 30)) << reason.toStdString();
        ASSERT_EQ(picture.size(), QSize(kPatches, 1));
        EXPECT_LE(largestDifference(picture, toneMapped(c.transfer, samples)), c.tolerance);
        // Black must stay black, the reference white must land near 225 for either transfer, and
        // the seven grey patches must climb strictly from column 0 to column 6.
        EXPECT_LE(qRed(picture.pixel(0, 0)), 2);
        EXPECT_NEAR(qGreen(picture.pixel(kReferenceWhitePatch, 0)), 225, 4);
        for (int x = 1; x < 7; ++x)
            EXPECT_GT(qGreen(picture.pixel(x, 0)), qGreen(picture.pixel(x - 1, 0))) << x;
        // Checked on the encoded bytes, not on the picture: the format's profile extractor must
        // return nothing for these files.
        EXPECT_TRUE(c.profile(file).isEmpty());
    }
}

} // namespace
