#include <benchmark/benchmark.h>

#include "memory/LargeFrameAllocator.h"

#include <QImage>

#include <cstring>

// Every benchmark runs with the allocator set as the programs set it at start, whatever the order.
static const bool kFramesReused = (keepLargeFramesForReuse(), true);

// The reference every other benchmark is compared with: one 24 MP RGB32 frame copied.
static void BM_Memcpy24MP(benchmark::State& state)
{
    QImage src(6000, 4000, QImage::Format_RGB32);
    src.fill(0xFF336699);
    QImage dst(6000, 4000, QImage::Format_RGB32);
    dst.fill(0);
    for (auto _ : state) {
        std::memcpy(dst.bits(), src.constBits(), static_cast<size_t>(src.sizeInBytes()));
        benchmark::DoNotOptimize(dst.bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memcpy24MP)->Unit(benchmark::kMillisecond)->UseRealTime();
