#include <benchmark/benchmark.h>

#include "effects/EffectDispatch.h"
#include "image/Document.h"
#include "undo/UndoHistory.h"

// An effect applied and recorded on a 24 MP picture, then one undo and one redo per iteration,
// each followed by the recomposition the window does: compare half the time with BM_Memcpy24MP.
static void BM_UndoEffect24MP(benchmark::State& state)
{
    Document doc;
    QImage raster(6000, 4000, QImage::Format_RGB32);
    raster.fill(0xFF336699);
    doc.setRaster(raster);
    UndoHistory history(doc);
    {
        const QImage before = doc.ShapeBuffer;
        ApplyPlainEffect(PlainEffect::Invert, doc.ShapeBuffer);
        history.recordPictureEdit("Invert", before);
    }
    doc.DrawImage();
    for (auto _ : state) {
        history.undo();
        doc.DrawImage();
        history.redo();
        doc.DrawImage();
        benchmark::DoNotOptimize(doc.Visible.constBits());
    }
}
BENCHMARK(BM_UndoEffect24MP)->Unit(benchmark::kMillisecond)->UseRealTime();
