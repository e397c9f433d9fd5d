/*
 * Times the PCX writer and reader of TPCXImage on one generated 12 MP photograph-like picture.
 * Encoding writes each iteration over the same buffer, rewound to its start. Decoding starts from
 * a file encoded once before the loop and decodes a fresh copy of its bytes in each iteration,
 * with the copy left out of the timing.
 */
#include "image/pcx/TPCXImage.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>

namespace {

// A 12 MP picture with what photographs have: smooth gradients, grain, and a few flat areas.
QImage photograph()
{
    const int width = 4000;
    const int height = 3000;
    QImage image(width, height, QImage::Format_RGB32);
    // A fixed seed for the linear congruential step below, so every run draws the same grain and
    // encodes the same bytes.
    quint32 noise = 2024;
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            // The top three bits of the state give 0..7, so the grain is -4..3 added to each
            // channel before clamping.
            const int grain = int(noise >> 29) - 4;
            // Flat sky covers the top quarter, in every third 400-pixel column band (x 0–399,
            // 1200–1599, …), giving runs of one colour among the noisy gradient.
            const bool sky = y < height / 4 && (x / 400) % 3 == 0;
            const int r = sky ? 90 : std::clamp(x * 255 / width + grain, 0, 255);
            const int g = sky ? 160 : std::clamp(y * 255 / height + grain, 0, 255);
            const int b = sky ? 230 : std::clamp((x + y) * 255 / (width + height) + grain, 0, 255);
            row[x] = qRgb(r, g, b);
        }
    }
    return image;
}

QByteArray encoded(const QImage& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TPCXImage::write(image, buffer);
    return buffer.data();
}

} // namespace

static void BM_PcxEncode12MP(benchmark::State& state)
{
    const QImage image = photograph();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    for (auto _ : state) {
        // Rewinding makes each write overwrite the previous one from the start, so `bytes` ends up
        // holding one encoded file and the counter below reports its size.
        buffer.seek(0);
        benchmark::DoNotOptimize(TPCXImage::write(image, buffer));
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_PcxEncode12MP)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_PcxDecode12MP(benchmark::State& state)
{
    const QByteArray file = encoded(photograph());
    for (auto _ : state) {
        // A file read from disk arrives in a buffer of its own; copying it is not the decoder's work.
        state.PauseTiming();
        QByteArray bytes(file.constData(), file.size());
        state.ResumeTiming();
        TPCXImage pcx;
        // The copy is moved in, so the timed part holds no second copy of the file.
        benchmark::DoNotOptimize(pcx.loadFromData(std::move(bytes)));
        benchmark::DoNotOptimize(pcx.bitmap().constBits());
    }
}
BENCHMARK(BM_PcxDecode12MP)->Unit(benchmark::kMillisecond)->UseRealTime();
