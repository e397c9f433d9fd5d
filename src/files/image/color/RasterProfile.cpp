/*
 * Turns the profile of a file that was read into one that suits its RGB32 raster. An RGB profile
 * passes through unchanged. A grey profile is rebuilt by lcms2 as an RGB profile from its own tone
 * curve and white. Anything else gives empty bytes.
 */
#include "image/color/RasterProfile.h"

#include "image/color/EmbeddedProfile.h"
#include "image/color/ProfileBytes.h"

#include <lcms2.h>

#include <memory>

namespace {

// Lets std::unique_ptr close each lcms2 profile on every return path.
struct ProfileCloser {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

// Without a media white point tag the profile connection space's own (D50) is the white.
cmsCIExyY whiteOf(cmsHPROFILE grey)
{
    cmsCIExyY white;
    const auto* tagged = static_cast<const cmsCIEXYZ*>(cmsReadTag(grey, cmsSigMediaWhitePointTag));
    // cmsCreateRGBProfile takes the white as xyY, so the XYZ tag is converted.
    cmsXYZ2xyY(&white, tagged ? tagged : cmsD50_XYZ());
    return white;
}

QByteArray rgbOfGrey(const QByteArray& bytes)
{
    const Profile grey(cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size())));
    if (!grey || cmsGetColorSpace(grey.get()) != cmsSigGrayData)
        return {};
    // The curve belongs to `grey`, which stays open until the RGB profile has been built and
    // saved.
    auto* curve = static_cast<cmsToneCurve*>(cmsReadTag(grey.get(), cmsSigGrayTRCTag));
    if (!curve)
        return {};
    const cmsCIExyY white = whiteOf(grey.get());
    const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve* curves[3] = {curve, curve, curve};
    const Profile rgb(cmsCreateRGBProfile(&white, &primaries, curves));
    return rgb ? profileBytes(rgb.get()) : QByteArray();
}

} // namespace

QByteArray rasterProfile(const QByteArray& fileProfile)
{
    // An empty profile stays empty, meaning the picture has none.
    if (fileProfile.isEmpty() || describesRgb(fileProfile))
        return fileProfile;
    return rgbOfGrey(fileProfile);
}
