/*
 * Builds an ICC profile from colour code points. The transfer number selects one of four curves,
 * the chromaticities give the primaries and white point, and lcms2 builds an RGB profile that is
 * serialised to bytes. A transfer with no curve, or the sRGB curve with BT.709 primaries, yields
 * an empty array.
 */
#include "image/color/CicpProfile.h"

#include "image/color/ProfileBytes.h"

#include <lcms2.h>

#include <array>
#include <cmath>
#include <optional>

namespace {

enum class Curve { Srgb, Gamma22, Gamma28, Linear };

// H.273 transfer characteristics: BT.709, BT.601 and BT.2020 pictures are shown as sRGB ones are.
std::optional<Curve> curveOf(int transfer)
{
    // Only the listed numbers have a curve. Any other number gives none, and profileForCicp then
    // returns empty.
    switch (transfer) {
    case 1:
    case 2:
    case 6:
    case 13:
    case 14:
    case 15:
        return Curve::Srgb;
    case 4:
        return Curve::Gamma22;
    case 5:
        return Curve::Gamma28;
    case 8:
        return Curve::Linear;
    default:
        return std::nullopt;
    }
}

bool isBt709(const Chromaticities& c)
{
    // Each of the eight coordinates may differ from its BT.709 value by at most 0.001: a red x of
    // 0.6405 still matches, while 0.642 does not.
    constexpr double kTolerance = 0.001;
    const std::array<double, 8> given{c.redX, c.redY, c.greenX, c.greenY, c.blueX, c.blueY, c.whiteX, c.whiteY};
    const std::array<double, 8> bt709{0.64, 0.33, 0.30, 0.60, 0.15, 0.06, 0.3127, 0.3290};
    for (size_t i = 0; i < given.size(); ++i)
        if (std::abs(given[i] - bt709[i]) > kTolerance)
            return false;
    return true;
}

cmsToneCurve* buildCurve(Curve curve)
{
    switch (curve) {
    case Curve::Srgb: {
        // Uses lcms2's parametric type 4 with the sRGB constants: a power curve of exponent 2.4
        // above the 0.04045 break, and a straight line of slope 1/12.92 below it.
        const cmsFloat64Number srgb[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
        return cmsBuildParametricToneCurve(nullptr, 4, srgb);
    }
    case Curve::Gamma22:
        return cmsBuildGamma(nullptr, 2.2);
    case Curve::Gamma28:
        return cmsBuildGamma(nullptr, 2.8);
    case Curve::Linear:
        return cmsBuildGamma(nullptr, 1.0);
    }
    return nullptr;
}

} // namespace

QByteArray profileForCicp(const Chromaticities& c, int transfer)
{
    const std::optional<Curve> curve = curveOf(transfer);
    if (!curve || (*curve == Curve::Srgb && isBt709(c)))
        return {};
    // The Y of 1.0 only normalises the xyY values; the x and y values carry the colour.
    const cmsCIExyY white{c.whiteX, c.whiteY, 1.0};
    const cmsCIExyYTRIPLE primaries{{c.redX, c.redY, 1.0}, {c.greenX, c.greenY, 1.0}, {c.blueX, c.blueY, 1.0}};
    cmsToneCurve* tone = buildCurve(*curve);
    if (!tone)
        return {};
    // The same curve serves all three channels. It is freed right after the profile is created,
    // whether or not creation succeeded.
    cmsToneCurve* curves[3] = {tone, tone, tone};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(tone);
    if (!profile)
        return {};
    QByteArray bytes = profileBytes(profile);
    cmsCloseProfile(profile);
    return bytes;
}
