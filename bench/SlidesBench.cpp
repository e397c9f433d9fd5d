#include <benchmark/benchmark.h>

#include "slides/AnimatedGif.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>

namespace {

// A 24 MP photograph-like frame: smooth gradients with sensor-like noise, far more than 256
// colours, so the palette is chosen by libimagequant and dithered.
const QImage& photographFrame()
{
    static const QImage picture = [] {
        QImage image(6000, 4000, QImage::Format_RGB32);
        quint32 state = 12345;
        for (int y = 0; y < image.height(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                state = state * 1664525u + 1013904223u;
                const int n = int(state >> 28) - 8;
                const int r = 30 + 190 * x / image.width() + n;
                const int g = 60 + 150 * y / image.height() + n;
                const int b = 80 + 120 * ((x + 2 * y) % 1500) / 1500 + n;
                row[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
            }
        }
        return image;
    }();
    return picture;
}

} // namespace

// One slide as "Save Slides As GIF..." makes it: quantized to a frame, then encoded into the file.
static void BM_GifFrame24MP(benchmark::State& state)
{
    const QImage& picture = photographFrame();
    QByteArray encoded;
    for (auto _ : state) {
        auto frame = makeGifFrame(picture, AnimatedGif::delayForSeconds(3));
        if (!frame) {
            state.SkipWithError("could not quantize the frame");
            return;
        }
        AnimatedGif gif;
        gif.add(std::move(*frame));
        encoded.clear();
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        if (!gif.write(buffer))
            state.SkipWithError("could not encode the frame");
        benchmark::DoNotOptimize(encoded.constData());
    }
    state.counters["bytes"] = double(encoded.size());
}
BENCHMARK(BM_GifFrame24MP)->Unit(benchmark::kMillisecond)->UseRealTime();
