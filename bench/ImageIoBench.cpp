#include <benchmark/benchmark.h>

#include "image/common/Rotation.h"
#include "image/io/ImageWriter.h"
#include "image/source/PictureSource.h"
#include "memory/LargeFrameAllocator.h"

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// Smooth gradients with sensor-like noise, so JPEG sizes and speeds are those of a photograph.
QImage photograph()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < kHeight; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            state = state * 1664525u + 1013904223u;
            const int n = int(state >> 28) - 8;
            const int r = 30 + 190 * x / kWidth + n;
            const int g = 60 + 150 * y / kHeight + n;
            const int b = 80 + 120 * ((x + 2 * y) % 1500) / 1500 + n;
            row[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    return image;
}

const QImage& sharedPhotograph()
{
    static const QImage image = photograph();
    return image;
}

} // namespace

static void BM_LoadJpeg24MP(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("photo.jpg"));
    if (!WriteImageFile(sharedPhotograph(), file, 90)) {
        state.SkipWithError("could not write the JPEG");
        return;
    }
    QImage bitmap;
    for (auto _ : state) {
        if (!LoadBitmap(file, bitmap))
            state.SkipWithError("could not read the JPEG");
        benchmark::DoNotOptimize(bitmap.constBits());
    }
}
BENCHMARK(BM_LoadJpeg24MP)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_SaveJpeg24MP(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("photo.jpg"));
    for (auto _ : state) {
        if (!WriteImageFile(sharedPhotograph(), file, 100))
            state.SkipWithError("could not write the JPEG");
    }
}
BENCHMARK(BM_SaveJpeg24MP)->Unit(benchmark::kMillisecond)->UseRealTime();

// As the main window turns: the previous frame is kept as the destination of the next turn. The
// raster is in huge pages, as the readers and the turns allocate it.
static void BM_RotateLeft24MP(benchmark::State& state)
{
    const QImage& photograph = sharedPhotograph();
    QImage raster(photograph.size(), QImage::Format_RGB32);
    adviseHugePages(raster.bits(), raster.sizeInBytes());
    std::memcpy(raster.bits(), photograph.constBits(), size_t(photograph.sizeInBytes()));
    QImage spare;
    RotateLeft(raster, spare);
    for (auto _ : state) {
        RotateLeft(raster, spare);
        benchmark::DoNotOptimize(raster.constBits());
    }
}
BENCHMARK(BM_RotateLeft24MP)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same turn into a freshly allocated frame, page faults included.
static void BM_RotateLeftNewFrame24MP(benchmark::State& state)
{
    QImage raster = sharedPhotograph().copy();
    for (auto _ : state) {
        RotateLeft(raster);
        benchmark::DoNotOptimize(raster.constBits());
    }
}
BENCHMARK(BM_RotateLeftNewFrame24MP)->Unit(benchmark::kMillisecond)->UseRealTime();
