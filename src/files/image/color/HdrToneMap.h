#pragma once

#include "image/color/CicpProfile.h"

#include <QRgb>
#include <QtGlobal>

#include <array>
#include <memory>
#include <optional>

// The two signals of high dynamic range pictures: SMPTE ST 2084 (PQ, absolute luminance up to
// 10000 cd/m²) and ARIB STD-B67 (HLG, relative, shown here as on a 1000 cd/m² screen).
enum class HdrTransfer { Pq, Hlg };

// The transfer characteristics' number of ITU-T H.273 (16 PQ, 18 HLG); nothing for the others.
std::optional<HdrTransfer> hdrTransferOfCicp(int transfer);

// Brings a PQ or HLG picture down to sRGB for a screen of standard range. The signal becomes
// light in cd/m², the primaries are converted to sRGB's (both white points taken as D65, as every
// HDR system has it; colours outside sRGB are clipped), and the light is scaled so that the
// reference white of 203 cd/m² (ITU-R BT.2408) is 1. The tone curve then keeps everything up to
// half the reference white as it is and rolls the rest off towards sRGB white without reaching
// it: y = k + (1 - k)·t / (t + 1 - k) with t = x - k and k = 1/2, a Reinhard curve whose slope
// at the knee is 1. It is applied to the largest channel of a pixel and the others are scaled
// with it, so hues stay. The reference white comes out at 3/4 of sRGB white (225 of 255).
class HdrToneMap {
public:
    HdrToneMap(HdrTransfer transfer, const Chromaticities& primaries);

    // `count` pixels of 16-bit R, G, B, A signal (0 to 65535 each) into sRGB pixels, the alpha
    // kept as 8 bits.
    void mapRow(const quint16* rgba, QRgb* out, qsizetype count) const;

    struct Tables;

private:
    std::array<float, 3> sceneToDisplay(std::array<float, 3> light) const;

    HdrTransfer transfer_;
    std::shared_ptr<const Tables> tables_;
    std::array<std::array<float, 3>, 3> toSrgb_;
    std::array<float, 3> luminance_;
};
