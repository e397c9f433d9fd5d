/*
 * Converts Format_RGB32 rasters between ICC profiles with lcms2, keeping one transform per pair of
 * profile byte strings. convertArea checks the rasters and profiles and asks transformFor for a
 * transform, which makeTransform builds under the mutex and cache_ keeps under the pair's SHA-1
 * digests. convertInBands then splits the area into row bands that helper threads and the calling
 * thread convert together. A transform with a null handle records a pair lcms2 could not build and
 * is cached like any other, so it is not rebuilt on every call. The free functions go through the
 * one shared() instance, and they use lcms2's sRGB bytes when the picture has no profile.
 */
#include "image/color/ColorTransforms.h"

#include "image/color/ProfileBytes.h"

#include <QCryptographicHash>
#include <QThread>

#include <lcms2.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

// Enough for every picture of a folder being browsed; past it the cache starts again.
constexpr qsizetype kMaxCachedTransforms = 64;

// A raster's pixel is B, G, R and an unused byte in memory; a grey profile reads the first.
constexpr cmsUInt32Number kGreyInRaster = COLORSPACE_SH(PT_GRAY) | CHANNELS_SH(1) | BYTES_SH(1) | EXTRA_SH(3);

// Lets a unique_ptr own an lcms2 profile handle, so it is closed on every return path of
// makeTransform, srgbProfile and profileDescription.
struct ProfileCloser {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

Profile openProfile(const QByteArray& bytes)
{
    // An empty byte array stands for sRGB, which lcms2 builds itself; this is how an empty target
    // means converting to sRGB.
    if (bytes.isEmpty())
        return Profile(cmsCreate_sRGBProfile());
    // Damaged bytes give a null handle, which makeTransform answers with a transform whose handle
    // stays null.
    return Profile(cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size())));
}

// Two fixed 20-byte digests are joined into a 40-byte key, so ("ab", "c") and ("a", "bc") still
// get different keys.
QByteArray cacheKey(const QByteArray& source, const QByteArray& target)
{
    return QCryptographicHash::hash(source, QCryptographicHash::Sha1)
        + QCryptographicHash::hash(target, QCryptographicHash::Sha1);
}

} // namespace

struct ColorTransforms::Transform {
    cmsHTRANSFORM handle = nullptr;
    ~Transform()
    {
        if (handle)
            cmsDeleteTransform(handle);
    }
};

namespace {

// Always returns a Transform. Its handle stays null when a profile cannot be opened or the source
// is neither RGB nor grey.
std::shared_ptr<const ColorTransforms::Transform> makeTransform(const QByteArray& source, const QByteArray& target)
{
    auto transform = std::make_shared<ColorTransforms::Transform>();
    const Profile from = openProfile(source);
    Profile to = openProfile(target);
    // The output is always 8-bit BGRA, so a grey or CMYK target is replaced by sRGB instead of
    // failing.
    if (to && cmsGetColorSpace(to.get()) != cmsSigRgbData)
        to = openProfile({});
    if (!from || !to)
        return transform;
    const cmsColorSpaceSignature space = cmsGetColorSpace(from.get());
    if (space != cmsSigRgbData && space != cmsSigGrayData)
        return transform;
    // An RGB source reads each 4-byte raster pixel as BGRA. A grey source reads only the first
    // byte of each pixel and skips the other three.
    const cmsUInt32Number input = space == cmsSigRgbData ? TYPE_BGRA_8 : kGreyInRaster;
    // No per-transform cache of the last pixel: the same transform runs on several threads.
    transform->handle =
        cmsCreateTransform(from.get(), input, to.get(), TYPE_BGRA_8, INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE);
    return transform;
}

// Below this many pixels a second thread costs more than it saves.
constexpr qint64 kPixelsWorthABand = qint64(1) << 20;

// Where an area's rows start in a raster, and the distance from one row to the next.
struct Rows {
    const uchar* in;
    uchar* out;
    cmsUInt32Number inStride;
    cmsUInt32Number outStride;
    cmsUInt32Number width;
};

// Moves both pointers down `first` whole strides. cmsDoTransformLineStride then walks `count` rows
// using each raster's own stride, so a band takes one call.
void convertRows(cmsHTRANSFORM handle, const Rows& rows, int first, int count)
{
    cmsDoTransformLineStride(handle, rows.in + qsizetype(first) * rows.inStride,
                             rows.out + qsizetype(first) * rows.outStride, rows.width, cmsUInt32Number(count),
                             rows.inStride, rows.outStride, 0, 0);
}

// Bands of rows on every core: a view-sized paint or a whole photo converts that much sooner.
void convertInBands(cmsHTRANSFORM handle, const QImage& from, QImage& to, QRect area)
{
    // `to` detaches here, once, before any thread touches it; `from` may be the same raster.
    uchar* out = to.bits() + qsizetype(area.top()) * to.bytesPerLine() + qsizetype(area.left()) * 4;
    // Both pointers start at the area's top-left pixel; 4 is the byte size of an RGB32 pixel.
    const uchar* in = from.constBits() + qsizetype(area.top()) * from.bytesPerLine() + qsizetype(area.left()) * 4;
    const Rows rows{in, out, cmsUInt32Number(from.bytesPerLine()), cmsUInt32Number(to.bytesPerLine()),
                    cmsUInt32Number(area.width())};
    const qint64 pixels = qint64(area.width()) * area.height();
    // One band per mebipixel plus one, capped by the core count and by the height so each band
    // gets a row. A 4000×3000 area gives 12 000 000 / 1 048 576 = 11, plus 1 = 12 bands, then 8 on
    // eight cores. A 500×500 area gives 1 band, so no thread is started.
    const int bands = int(
        std::clamp<qint64>(pixels / kPixelsWorthABand + 1, 1, std::min(QThread::idealThreadCount(), area.height())));
    // Ceiling division, so the bands cover every row. With 3000 rows in 8 bands, each band gets
    // 375 rows; the last band may be shorter, which the min below allows for.
    const int rowsPerBand = (area.height() + bands - 1) / bands;
    std::vector<std::thread> helpers;
    // Helpers take every band after the first; 3000 rows of 375 start helpers at rows 375, 750 …
    // 2625, which makes seven helpers.
    for (int first = rowsPerBand; first < area.height(); first += rowsPerBand)
        helpers.emplace_back(convertRows, handle, std::cref(rows), first, std::min(rowsPerBand, area.height() - first));
    // The caller converts band 0 itself. It joins every helper before returning, so `rows`, passed
    // by reference, and both rasters stay alive while the helpers read them.
    convertRows(handle, rows, 0, std::min(rowsPerBand, area.height()));
    for (std::thread& helper : helpers)
        helper.join();
}

} // namespace

ColorTransforms::ColorTransforms() = default;
ColorTransforms::~ColorTransforms() = default;

// A function-local static, so it is built once, on first use, with thread-safe initialisation.
ColorTransforms& ColorTransforms::shared()
{
    static ColorTransforms transforms;
    return transforms;
}

std::shared_ptr<const ColorTransforms::Transform> ColorTransforms::transformFor(const QByteArray& source,
                                                                                const QByteArray& target)
{
    // The hashing happens before the lock, so only the lookup and the building hold the mutex.
    // Building under the lock means two threads asking for the same new pair make it once.
    const QByteArray key = cacheKey(source, target);
    const std::lock_guard<std::mutex> lock(mutex_);
    auto found = cache_.constFind(key);
    if (found != cache_.constEnd())
        return *found;
    // At 64 entries the whole cache is dropped. Transforms still in use survive through the
    // shared_ptrs their callers hold.
    if (cache_.size() >= kMaxCachedTransforms)
        cache_.clear();
    auto transform = makeTransform(source, target);
    cache_.insert(key, transform);
    return transform;
}

bool ColorTransforms::convert(QImage& raster, const QByteArray& source, const QByteArray& target)
{
    return convertArea(raster, raster, raster.rect(), source, target);
}

bool ColorTransforms::convertArea(const QImage& from, QImage& to, const QRect& area, const QByteArray& source,
                                  const QByteArray& target)
{
    // Refuses without touching `to` in each of these cases: an empty source, identical bytes, a
    // format other than RGB32, different sizes, or an area that is empty or reaches outside
    // `from`.
    if (source.isEmpty() || source == target || from.isNull() || from.format() != QImage::Format_RGB32
        || to.format() != QImage::Format_RGB32 || to.size() != from.size() || !from.rect().contains(area)
        || area.isEmpty())
        return false;
    // Any exception from hashing, allocation or starting threads becomes a false result.
    try {
        const auto transform = transformFor(source, target);
        // A null handle means lcms2 could not build the pair, so the raster is left as it was.
        if (!transform->handle)
            return false;
        convertInBands(transform->handle, from, to, area);
        return true;
    } catch (...) {
        return false;
    }
}

bool convertToSrgb(QImage& raster, const QByteArray& profile)
{
    return ColorTransforms::shared().convert(raster, profile);
}

QByteArray srgbProfile()
{
    static const QByteArray bytes = [] {
        const Profile profile(cmsCreate_sRGBProfile());
        return profileBytes(profile.get());
    }();
    return bytes;
}

bool convertForDisplay(QImage& raster, const QByteArray& picture, const QByteArray& display)
{
    // Both empty means sRGB to sRGB, which needs nothing. When only the picture is empty, lcms2's
    // sRGB bytes are used as the source, because convertArea refuses an empty source.
    if (picture.isEmpty() && display.isEmpty())
        return false;
    return ColorTransforms::shared().convert(raster, picture.isEmpty() ? srgbProfile() : picture, display);
}

bool convertForDisplay(const QImage& from, QImage& to, const QRect& area, const QByteArray& picture,
                       const QByteArray& display)
{
    if (picture.isEmpty() && display.isEmpty())
        return false;
    return ColorTransforms::shared().convertArea(from, to, area, picture.isEmpty() ? srgbProfile() : picture, display);
}

QString profileDescription(const QByteArray& profile)
{
    if (profile.isEmpty())
        return {};
    const Profile opened(cmsOpenProfileFromMem(profile.constData(), cmsUInt32Number(profile.size())));
    if (!opened)
        return {};
    // A zeroed 256-byte buffer. The call returns 0 when there is no description, and the "en"/"US"
    // pair picks the English entry.
    char text[256] = {};
    if (cmsGetProfileInfoASCII(opened.get(), cmsInfoDescription, "en", "US", text, sizeof(text)) == 0)
        return {};
    return QString::fromLatin1(text).trimmed();
}
