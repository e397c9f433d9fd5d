#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

#include <memory>
#include <mutex>

// Converts Format_RGB32 rasters between ICC profiles through lcms2. A transform is made once per
// pair of profiles (kept by their bytes' digest) and reused; any thread may convert at once.
class ColorTransforms {
public:
    ColorTransforms();
    ~ColorTransforms();
    ColorTransforms(const ColorTransforms&) = delete;
    ColorTransforms& operator=(const ColorTransforms&) = delete;

    // Turns `raster`'s pixels from the `source` profile (RGB or grey) to the `target` one (RGB;
    // empty means sRGB), in place. An empty, damaged or unsuitable source leaves the raster as it
    // is (taken as sRGB) and gives false; so does a source the same as the target.
    bool convert(QImage& raster, const QByteArray& source, const QByteArray& target = {});
    // The same for the `area` of `from`, written to the same place of `to` (RGB32 rasters of one
    // size; they may be one raster). `to` is left alone where nothing is converted.
    bool convertArea(const QImage& from, QImage& to, const QRect& area, const QByteArray& source,
                     const QByteArray& target = {});

    // One set for the whole program: thumbnails, slides and the view share their transforms.
    static ColorTransforms& shared();

    struct Transform;

private:
    std::shared_ptr<const Transform> transformFor(const QByteArray& source, const QByteArray& target);

    std::mutex mutex_;
    QHash<QByteArray, std::shared_ptr<const Transform>> cache_;
};

// The shared transforms' conversion to sRGB, for thumbnails, slides and the GIF frames.
bool convertToSrgb(QImage& raster, const QByteArray& profile);

// What a screen with the `display` profile (empty: sRGB) must show for pixels in the `picture`
// profile (empty: sRGB), in place through the shared transforms; false when nothing changed.
bool convertForDisplay(QImage& raster, const QByteArray& picture, const QByteArray& display);
// The same for the `area` of `from` into `to`, as ColorTransforms::convertArea.
bool convertForDisplay(const QImage& from, QImage& to, const QRect& area, const QByteArray& picture,
                       const QByteArray& display);

// lcms2's sRGB profile as bytes, made once.
QByteArray srgbProfile();

// The description an ICC profile gives of itself ("sRGB IEC61966-2.1"), in English where it has
// several; empty when it cannot be read.
QString profileDescription(const QByteArray& profile);
