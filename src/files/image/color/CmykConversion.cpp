/*
 * Converts CMYK pixels to sRGB with lcms2. make opens the embedded CMYK profile, or else the
 * standard one read once from a fixed path, builds one 8-bit transform into sRGB and wraps it.
 * convertRow runs that transform on one row and forces the alpha byte to opaque. Copies of a
 * conversion share the transform, which is deleted with the last copy.
 */
#include "image/color/CmykConversion.h"

#include "image/color/EmbeddedProfile.h"

#include <QFile>

#include <lcms2.h>

namespace {

constexpr const char* kStandardCmykPath = "/usr/share/color/icc/ghostscript/default_cmyk.icc";

// Closes the profile on every return path of openCmyk and make.
struct ProfileCloser {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

// Empty bytes, bytes lcms2 cannot parse, and profiles of any colour space other than CMYK all give
// null; a rejected profile is closed by the deleter.
Profile openCmyk(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return nullptr;
    Profile profile(cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size())));
    if (profile && cmsGetColorSpace(profile.get()) != cmsSigCmykData)
        return nullptr;
    return profile;
}

} // namespace

struct CmykConversion::Transform {
    cmsHTRANSFORM handle = nullptr;
    ~Transform() { cmsDeleteTransform(handle); }
};

QByteArray standardCmykProfile()
{
    // The file is read once into a function-local static. A missing, unreadable or oversized file
    // gives an empty array, and that empty result stays cached.
    static const QByteArray profile = [] {
        QFile file(QString::fromLatin1(kStandardCmykPath));
        if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxProfileBytes)
            return QByteArray();
        return file.readAll();
    }();
    return profile;
}

CmykConversion::CmykConversion(std::shared_ptr<const Transform> transform)
    : transform_(std::move(transform))
{
}

std::optional<CmykConversion> CmykConversion::make(const QByteArray& profile, bool inverted)
{
    Profile from = openCmyk(profile);
    if (!from)
        from = openCmyk(standardCmykProfile());
    // TYPE_BGRA_8 output writes each pixel's bytes in the order a QRgb has in memory on
    // little-endian machines.
    const Profile to(cmsCreate_sRGBProfile());
    if (!from || !to)
        return std::nullopt;
    // Adobe's inverted values are lcms2's "reversed" flavour of the same layout.
    const cmsUInt32Number input = inverted ? TYPE_CMYK_8_REV : TYPE_CMYK_8;
    // No per-transform cache of the last pixel: rows of one picture convert on several threads.
    cmsHTRANSFORM handle =
        cmsCreateTransform(from.get(), input, to.get(), TYPE_BGRA_8, INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE);
    // Both profiles are closed when make returns, after the transform has been built from them.
    if (!handle)
        return std::nullopt;
    auto transform = std::make_shared<Transform>();
    transform->handle = handle;
    return CmykConversion(std::move(transform));
}

void CmykConversion::convertRow(const uchar* cmyk, QRgb* out, qsizetype count) const
{
    // Setting the top byte makes each pixel opaque: for example, 0x00336699 becomes 0xFF336699.
    cmsDoTransform(transform_->handle, cmyk, out, cmsUInt32Number(count));
    // lcms2 leaves the fourth byte of each pixel alone.
    for (qsizetype i = 0; i < count; ++i)
        out[i] |= 0xFF000000u;
}
