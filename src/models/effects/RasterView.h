#pragma once

#include <QImage>

#include <cstdint>
#include <functional>

// Raw row access to an RGB32 raster: each pixel is one word 0xFFRRGGBB (blue in the low byte).
constexpr std::uint32_t OpaqueMask = 0xFF000000u;
constexpr std::uint32_t ColourMask = 0x00FFFFFFu;

struct RasterView {
    std::uint8_t* bits = nullptr;
    qsizetype stride = 0;
    int width = 0;
    int height = 0;

    std::uint32_t* row(int y) const { return reinterpret_cast<std::uint32_t*>(bits + y * stride); }
};

struct ConstRasterView {
    const std::uint8_t* bits = nullptr;
    qsizetype stride = 0;
    int width = 0;
    int height = 0;

    const std::uint32_t* row(int y) const { return reinterpret_cast<const std::uint32_t*>(bits + y * stride); }
};

// Converts to RGB32 when needed and detaches; an empty view for a null raster.
RasterView writableView(QImage& raster);
// Reads raster directly when it is RGB32, else through an RGB32 copy kept in converted.
ConstRasterView readableView(const QImage& raster, QImage& converted);

// Makes target an RGB32 raster of the given size that owns its pixels, reusing its storage.
void reuseRaster(QImage& target, int width, int height);

// Runs band(firstRow, endRow) over disjoint bands of rows, in parallel when the work is large;
// every band writes only its own rows, so the result never depends on the split.
void forEachRowBand(int height, qint64 pixels, const std::function<void(int, int)>& band);

// Pixel loops are also built for AVX2, picked at load time where the processor has it; integer
// results are the same either way, and float ones too since no fused multiply-add is enabled.
// Clang before 16 leaves the plain name of such a function undefined, so it builds one loop.
#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__) && (!defined(__clang__) || __clang_major__ >= 16)
#define PIXEL_LOOP __attribute__((target_clones("avx2", "default")))
#define PIXEL_INLINE __attribute__((always_inline)) inline
#else
#define PIXEL_LOOP
#define PIXEL_INLINE inline
#endif

inline std::uint32_t packPixel(int blue, int green, int red)
{
    return OpaqueMask | std::uint32_t(red) << 16 | std::uint32_t(green) << 8 | std::uint32_t(blue);
}
