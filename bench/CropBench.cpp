/*
 * Times cropping, elliptic cropping, red-eye removal and halving on one shared 24 MP picture with
 * red spots. The picture is built on first use, so each benchmark touches it before its loop to
 * keep that cost out of the timing.
 */
#include <benchmark/benchmark.h>

#include "effects/CropOperations.h"
#include "effects/ResizeOperations.h"
#include "shapes/TQShapeList.h"

#include <QImage>

#include <cstdint>

namespace {

// A 24 MP picture with gradients and some strongly red spots, so red-eye has work to do.
const QImage& photoWithRedSpots()
{
    static const QImage picture = [] {
        QImage image(6000, 4000, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // Marks one diagonal band in seven of 40 x 40 cells; the cell at x, y < 40 gives 0
                // and is a spot.
                const bool spot = (x / 40 + y / 40) % 7 == 0;
                // Spots are strongly red at 220; elsewhere red ramps from 0 to 254 across the
                // width.
                const std::uint32_t red = spot ? 220 : (x * 255 / 6000);
                // Opaque pixel with red in bits 16..23, green ramping down the height and blue
                // from diagonal bands wrapped at 256.
                row[x] = 0xFF000000u | red << 16 | (y * 255 / 4000) << 8 | ((x + y) / 40 & 0xFF);
            }
        }
        return image;
    }();
    return picture;
}

// The region of a crop frame covering most of the picture.
const QRect kRegion(100, 80, 5800, 3840);

} // namespace

static void BM_Crop24MP(benchmark::State& state)
{
    photoWithRedSpots();
    for (auto _ : state) {
        QImage cropped = CropRaster(photoWithRedSpots(), kRegion, false, 0);
        benchmark::DoNotOptimize(cropped.constBits());
    }
}
BENCHMARK(BM_Crop24MP)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_CropEllipse24MP(benchmark::State& state)
{
    photoWithRedSpots();
    for (auto _ : state) {
        QImage cropped = CropRaster(photoWithRedSpots(), kRegion, true, 0x00FF00);
        benchmark::DoNotOptimize(cropped.constBits());
    }
}
BENCHMARK(BM_CropEllipse24MP)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_RedEye24MP(benchmark::State& state)
{
    // Red-eye removal changes the raster in place, so each iteration restores a fresh copy with
    // timing paused.
    QImage raster = photoWithRedSpots().copy();
    for (auto _ : state) {
        state.PauseTiming();
        raster = photoWithRedSpots().copy();
        state.ResumeTiming();
        RemoveRedEyes(raster, raster.rect());
        benchmark::DoNotOptimize(raster.constBits());
    }
}
BENCHMARK(BM_RedEye24MP)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_Resize24MPHalf(benchmark::State& state)
{
    photoWithRedSpots();
    for (auto _ : state) {
        // Exactly half of 6000 x 4000 on each side.
        QImage half = ResizeRaster(photoWithRedSpots(), QSize(3000, 2000));
        benchmark::DoNotOptimize(half.constBits());
    }
}
BENCHMARK(BM_Resize24MPHalf)->Unit(benchmark::kMillisecond)->UseRealTime();
