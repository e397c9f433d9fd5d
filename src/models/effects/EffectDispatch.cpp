/*
 * Connects effect identifiers to the effect functions. ApplyOperation switches a TQOperation to
 * its slider effect with an amount, and ApplyPlainEffect does the same for the effects without an
 * amount. findEffect and namedEffects expose a fixed table for lookup by command-line name. Noise
 * effects get the workspace's random source, reseeded on each call. Effects that need a separate
 * output go through applyTwoRaster, which writes into the workspace target and swaps it with the
 * raster, so full-size buffers are reused. copyRaster copies pixels through the raster views.
 */
#include "effects/EffectDispatch.h"

#include "effects/AreaEffects.h"
#include "effects/BlurEffects.h"
#include "effects/EffectWorkspace.h"
#include "effects/NoiseEffects.h"
#include "effects/PointEffects.h"
#include "effects/RasterView.h"
#include "effects/TableEffects.h"
#include "effects/TraceEffect.h"
#include "effects/WarpEffects.h"

#include <cstring>

namespace {

using Kind = NamedEffect::Kind;

// findEffect scans this table in order and returns the first match, so a duplicated name would
// make later entries unreachable.
constexpr NamedEffect NamedEffects[] = {
    {"contrast", Kind::Operation, qoContrast, PlainEffect::Invert},
    {"lightness", Kind::Operation, qoLightness, PlainEffect::Invert},
    {"darkness", Kind::Operation, qoDarkness, PlainEffect::Invert},
    {"sepia", Kind::Operation, qoSepia, PlainEffect::Invert},
    {"brightness", Kind::Operation, qoBrightness, PlainEffect::Invert},
    {"saturation", Kind::Operation, qoSaturation, PlainEffect::Invert},
    {"colornoise", Kind::Operation, qoColorNoise, PlainEffect::Invert},
    {"mononoise", Kind::Operation, qoMonoNoise, PlainEffect::Invert},
    {"fisheye", Kind::Operation, qoFishEye, PlainEffect::Invert},
    {"splitblur", Kind::Operation, qoSplitBlur, PlainEffect::Invert},
    {"mosaic", Kind::Operation, qoMosaic, PlainEffect::Invert},
    {"twist", Kind::Operation, qoTwist, PlainEffect::Invert},
    {"splitlight", Kind::Operation, qoSplitLight, PlainEffect::Invert},
    {"tile", Kind::Operation, qoTile, PlainEffect::Invert},
    {"trace", Kind::Operation, qoTrace, PlainEffect::Invert},
    {"solorize", Kind::Operation, qoSolorize, PlainEffect::Invert},
    {"posterize", Kind::Operation, qoPosterize, PlainEffect::Invert},
    {"blur", Kind::Operation, qoBlur, PlainEffect::Invert},
    {"invert", Kind::Plain, qoContrast, PlainEffect::Invert},
    {"grayscale", Kind::Plain, qoContrast, PlainEffect::Grayscale},
    {"emboss", Kind::Plain, qoContrast, PlainEffect::Emboss},
    {"fade", Kind::Plain, qoContrast, PlainEffect::Fade},
    {"spotlight", Kind::Plain, qoContrast, PlainEffect::SpotLight},
    {"color", Kind::ColorBalance, qoContrast, PlainEffect::Invert},
};

// With amount 0 the raster is left untouched. Otherwise the swap makes the output the raster and
// leaves the previous input in target, where the next two-raster effect writes over it.
template <typename TwoRasterEffect>
void applyTwoRaster(TwoRasterEffect effect, QImage& raster, int amount, EffectWorkspace& workspace)
{
    if (amount == 0)
        return;
    // The effect writes every output pixel into target itself, since the workspace gives no
    // guarantee about its earlier contents.
    QImage& target = workspace.target();
    effect(raster, target, amount);
    raster.swap(target);
}

} // namespace

void ApplyOperation(TQOperation operation, QImage& raster, int amount, EffectWorkspace& workspace)
{
    switch (operation) {
    case qoContrast:
        ContrastEffect(raster, amount);
        break;
    case qoLightness:
        LightnessEffect(raster, amount);
        break;
    case qoDarkness:
        DarknessEffect(raster, amount);
        break;
    case qoSepia:
        SepiaEffect(raster, amount);
        break;
    case qoBrightness:
        BrightnessEffect(raster, amount);
        break;
    case qoSaturation:
        SaturationEffect(raster, amount);
        break;
    // Noise runs only for positive amounts. Reseeding on each call means that, with a fixed seed,
    // the same amount always gives the same noise.
    case qoColorNoise:
        if (amount > 0)
            ColorNoiseEffect(raster, amount, workspace.reseededRandom());
        break;
    case qoMonoNoise:
        if (amount > 0)
            MonoNoiseEffect(raster, amount, workspace.reseededRandom());
        break;
    case qoSplitBlur:
        SplitBlurEffect(raster, amount);
        break;
    case qoMosaic:
        MosaicEffect(raster, amount);
        break;
    case qoSplitLight:
        SplitLightEffect(raster, amount);
        break;
    case qoTrace:
        // Trace gets the workspace's index buffer, so repeated slider moves reuse it.
        TraceEffect(raster, amount, workspace.traceIndices());
        break;
    case qoBlur:
        BlurEffect(raster, amount);
        break;
    case qoFishEye:
        applyTwoRaster([](const QImage& s, QImage& t, int a) { FishEyeEffect(s, t, a); }, raster, amount, workspace);
        break;
    case qoTwist:
        applyTwoRaster([](const QImage& s, QImage& t, int a) { TwistEffect(s, t, a); }, raster, amount, workspace);
        break;
    // Captures workspace by reference to hand the effect its reusable tile buffer as well as the
    // target.
    case qoTile:
        applyTwoRaster([&workspace](const QImage& s, QImage& t, int a) { TileEffect(s, t, a, workspace.tile()); },
                       raster, amount, workspace);
        break;
    case qoSolorize:
        applyTwoRaster([](const QImage& s, QImage& t, int a) { SolorizeEffect(s, t, a); }, raster, amount, workspace);
        break;
    case qoPosterize:
        PosterizeEffect(raster, amount);
        break;
    }
}

void ApplyPlainEffect(PlainEffect effect, QImage& raster)
{
    switch (effect) {
    case PlainEffect::Invert:
        InvertEffect(raster);
        break;
    case PlainEffect::Grayscale:
        GrayscaleEffect(raster);
        break;
    case PlainEffect::Emboss:
        EmbossEffect(raster);
        break;
    case PlainEffect::Fade:
        FadeEffect(raster);
        break;
    case PlainEffect::SpotLight:
        SpotLightEffect(raster);
        break;
    }
}

// Lists every operation explicitly; only the pixel-by-pixel ones return true.
bool mapsEachPixelAlone(TQOperation operation)
{
    switch (operation) {
    case qoContrast:
    case qoLightness:
    case qoDarkness:
    case qoSepia:
    case qoBrightness:
    case qoSaturation:
    case qoSplitLight:
    case qoSolorize:
    case qoPosterize:
        return true;
    case qoColorNoise:
    case qoMonoNoise:
    case qoFishEye:
    case qoSplitBlur:
    case qoMosaic:
    case qoTwist:
    case qoTile:
    case qoTrace:
    case qoBlur:
        return false;
    }
    // Reached only for a value outside the listed enumerators, such as a cast integer.
    return false;
}

// The view may read from converted instead of source. converted is declared first so it outlives
// every use of from.
void copyRaster(const QImage& source, QImage& target)
{
    QImage converted;
    const ConstRasterView from = readableView(source, converted);
    // An unreadable source leaves target as a null image rather than keeping stale pixels.
    if (from.bits == nullptr) {
        target = QImage();
        return;
    }
    // Gives target the source's dimensions before its writable view is taken.
    reuseRaster(target, from.width, from.height);
    const RasterView to = writableView(target);
    // Copies width * 4 bytes per row, only the pixels, so the two rasters may differ in row layout
    // beyond that.
    for (int y = 0; y < from.height; ++y)
        std::memcpy(to.row(y), from.row(y), std::size_t(from.width) * sizeof(std::uint32_t));
}

// The comparison is exact and case-sensitive. The match is returned by value, and an unknown name
// gives std::nullopt.
std::optional<NamedEffect> findEffect(QStringView name)
{
    for (const NamedEffect& effect : NamedEffects) {
        if (name == QLatin1StringView(effect.name))
            return effect;
    }
    return std::nullopt;
}

// The span points at the static table and stays valid for the whole program.
std::span<const NamedEffect> namedEffects()
{
    return NamedEffects;
}
