#include <benchmark/benchmark.h>

#include "image/Document.h"

// Raster to visible image plus the border frame, the step every change ends with.
static void BM_DrawImage24MP(benchmark::State& state)
{
    Document doc;
    QImage raster(6000, 4000, QImage::Format_RGB32);
    raster.fill(0xFF808080);
    doc.setRaster(raster);
    doc.ImageRatio = 7.5f;
    doc.DrawImage();
    for (auto _ : state) {
        doc.DrawImage();
        benchmark::DoNotOptimize(doc.Visible.constBits());
    }
}
BENCHMARK(BM_DrawImage24MP)->Unit(benchmark::kMillisecond)->UseRealTime();
