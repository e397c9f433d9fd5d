#include "image/color/HdrToneMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr Chromaticities kBt2020{0.708, 0.292, 0.170, 0.797, 0.131, 0.046, 0.3127, 0.3290};

// SMPTE ST 2084's inverse: the 16-bit signal of `nits` cd/m².
quint16 pqSignal(double nits)
{
    const double m1 = 2610.0 / 16384.0, m2 = 2523.0 / 4096.0 * 128.0;
    const double c1 = 3424.0 / 4096.0, c2 = 2413.0 / 4096.0 * 32.0, c3 = 2392.0 / 4096.0 * 32.0;
    const double y = std::pow(nits / 10000.0, m1);
    return quint16(std::lround(65535.0 * std::pow((c1 + c2 * y) / (1.0 + c3 * y), m2)));
}

QRgb mapped(const HdrToneMap& toneMap, quint16 r, quint16 g, quint16 b, quint16 a = 65535)
{
    const quint16 rgba[4] = {r, g, b, a};
    QRgb out = 0;
    toneMap.mapRow(rgba, &out, 1);
    return out;
}

QRgb grey(const HdrToneMap& toneMap, quint16 signal)
{
    return mapped(toneMap, signal, signal, signal);
}

TEST(HdrToneMap, ReferenceWhiteOfBothSignalsIsALightNeutralGrey)
{
    // 203 cd/m² is 1 after scaling and 3/4 after the roll-off: sRGB 255 · 0.8808 = 224.6.
    const struct {
        const char* what;
        HdrTransfer transfer;
        quint16 signal;
    } cases[] = {{"PQ at 203 cd/m²", HdrTransfer::Pq, pqSignal(203)},
                 {"HLG at 75 %", HdrTransfer::Hlg, quint16(std::lround(0.75 * 65535))}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QRgb white = grey(HdrToneMap(c.transfer, kBt2020), c.signal);
        EXPECT_NEAR(qRed(white), 225, 1);
        EXPECT_EQ(qRed(white), qGreen(white));
        EXPECT_EQ(qRed(white), qBlue(white));
    }
}

TEST(HdrToneMap, BlackStaysBlackShadowsStayAndBrightnessKeepsItsOrder)
{
    for (const HdrTransfer transfer : {HdrTransfer::Pq, HdrTransfer::Hlg}) {
        SCOPED_TRACE(transfer == HdrTransfer::Pq ? "PQ" : "HLG");
        const HdrToneMap toneMap(transfer, kBt2020);
        EXPECT_EQ(grey(toneMap, 0), qRgba(0, 0, 0, 255));
        int previous = 0;
        for (int signal = 1024; signal <= 65535; signal += 1024) {
            const int level = qRed(grey(toneMap, quint16(signal)));
            EXPECT_GE(level, previous) << signal;
            previous = level;
        }
        EXPECT_LT(previous, 255);
        EXPECT_GT(previous, 245);
    }
    // 20.3 cd/m² is a tenth of the reference white, below the knee: sRGB of 0.1 is 89.
    EXPECT_NEAR(qRed(grey(HdrToneMap(HdrTransfer::Pq, kBt2020), pqSignal(20.3))), 89, 1);
}

TEST(HdrToneMap, PrimariesAreConvertedAndAlphaKept)
{
    const HdrToneMap toneMap(HdrTransfer::Pq, kBt2020);
    const quint16 on = pqSignal(100);
    // BT.2020's green lies outside sRGB: it stays the strongest channel, red and blue clip to 0.
    const QRgb green = mapped(toneMap, 0, on, 0, 32768);
    EXPECT_EQ(qRed(green), 0);
    EXPECT_EQ(qBlue(green), 0);
    EXPECT_GT(qGreen(green), 150);
    EXPECT_EQ(qAlpha(green), 128);
    // Red, green and blue of a picture already in sRGB's primaries stay apart.
    const HdrToneMap srgbPrimaries(HdrTransfer::Pq, {0.64, 0.33, 0.30, 0.60, 0.15, 0.06, 0.3127, 0.3290});
    const QRgb red = mapped(srgbPrimaries, on, 0, 0);
    EXPECT_GT(qRed(red), 150);
    EXPECT_EQ(qGreen(red), 0);
    EXPECT_EQ(qBlue(red), 0);
}

TEST(HdrToneMap, OnlyPqAndHlgCodePointsAreHdr)
{
    EXPECT_EQ(hdrTransferOfCicp(16), HdrTransfer::Pq);
    EXPECT_EQ(hdrTransferOfCicp(18), HdrTransfer::Hlg);
    for (const int other : {0, 1, 2, 8, 13, 17})
        EXPECT_FALSE(hdrTransferOfCicp(other)) << other;
}

} // namespace
