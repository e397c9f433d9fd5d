/*
 * Registers one timed benchmark per effect before main runs, each applied to a shared 24 MP grainy
 * gradient. The registering lambda looks each name up with findEffect. It registers a closure
 * calling ApplyOperation with a fixed amount, ApplyPlainEffect, or ChangeRGB. runEffect applies
 * the effect once untimed. Each iteration then restores the picture with timing paused and times
 * only the effect.
 */
#include <benchmark/benchmark.h>

#include "effects/EffectDispatch.h"
#include "effects/EffectWorkspace.h"
#include "effects/PointEffects.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <string>

namespace {

// A 24 MP picture with smooth gradients and a little grain, like a photograph.
const QImage& photoLike()
{
    static const QImage picture = [] {
        QImage image(6000, 4000, QImage::Format_RGB32);
        std::uint32_t state = 12345;
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                state = state * 1664525u + 1013904223u;
                // The top three bits give grain of 0..7 added to all three channels.
                const std::uint32_t grain = state >> 29;
                // Components wrap at 256 instead of clamping.
                const std::uint32_t blue = (x * 255 / 6000 + grain) & 0xFF;
                const std::uint32_t green = (y * 255 / 4000 + grain) & 0xFF;
                const std::uint32_t red = ((x + y) / 40 + grain) & 0xFF;
                row[x] = 0xFF000000u | red << 16 | green << 8 | blue;
            }
        }
        return image;
    }();
    return picture;
}

using Effect = std::function<void(QImage&, EffectWorkspace&)>;

// Each run starts from the untouched picture, as a slider preview does; only the effect is timed.
void runEffect(benchmark::State& state, const Effect& effect)
{
    EffectWorkspace workspace;
    // Set once before the untimed run, so every run of the effect starts from the same seed.
    workspace.setFixedSeed(1);
    QImage raster;
    copyRaster(photoLike(), raster);
    // An untimed first run warms caches and any buffers the workspace keeps.
    effect(raster, workspace);
    for (auto _ : state) {
        state.PauseTiming();
        copyRaster(photoLike(), raster);
        state.ResumeTiming();
        effect(raster, workspace);
        benchmark::DoNotOptimize(raster.constBits());
        // Makes the effect's writes count as observable, so they are not optimised away.
        benchmark::ClobberMemory();
    }
}

void registerEffect(const std::string& name, const Effect& effect)
{
    // Names are prefixed BM_Effect/; the closure holds its own copy of the effect, which outlives
    // this call.
    benchmark::RegisterBenchmark(("BM_Effect/" + name).c_str(),
                                 [effect](benchmark::State& state) { runEffect(state, effect); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

// Runs during static initialisation, so every effect is registered before the benchmark runner
// starts.
const bool registered = [] {
    const struct {
        const char* name;
        int amount;
    } amounts[] = {{"contrast", 50},    {"lightness", 100},  {"darkness", 100},  {"sepia", 50},  {"brightness", 50},
                   {"saturation", 100}, {"colornoise", 100}, {"mononoise", 100}, {"fisheye", 1}, {"splitblur", 5},
                   {"mosaic", 10},      {"twist", 50},       {"splitlight", 5},  {"tile", 3},    {"trace", 2},
                   {"solorize", 50},    {"posterize", 50},   {"blur", 5}};
    for (const auto& entry : amounts) {
        // The operation is looked up once at registration, not on each run.
        const TQOperation operation = findEffect(QString::fromLatin1(entry.name))->operation;
        const int amount = entry.amount;
        registerEffect(entry.name, [operation, amount](QImage& raster, EffectWorkspace& workspace) {
            ApplyOperation(operation, raster, amount, workspace);
        });
    }
    // Plain effects take no amount and ignore the workspace.
    for (const char* name : {"invert", "grayscale", "emboss", "fade", "spotlight"}) {
        const PlainEffect effect = findEffect(QString::fromLatin1(name))->plain;
        registerEffect(name, [effect](QImage& raster, EffectWorkspace&) { ApplyPlainEffect(effect, raster); });
    }
    registerEffect("color", [](QImage& raster, EffectWorkspace&) { ChangeRGB(raster, 30, -20, 10); });
    return true;
}();

} // namespace
