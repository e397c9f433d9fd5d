#include <benchmark/benchmark.h>

#include "effects/EffectDispatch.h"
#include "image/Document.h"
#include "undo/UndoHistory.h"

#include <QTransform>

// An effect applied and recorded on a 24 MP picture, then one undo and one redo per iteration,
// each followed by the composition of the fitted view the window does (the pyramid halved anew):
// compare half the time with BM_Memcpy24MP.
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
    QImage view(1620, 1080, QImage::Format_RGB32);
    const QTransform fitted = QTransform::fromScale(0.27, 0.27);
    doc.composeView(view, fitted, view.rect());
    for (auto _ : state) {
        history.undo();
        doc.composeView(view, fitted, view.rect());
        history.redo();
        doc.composeView(view, fitted, view.rect());
        benchmark::DoNotOptimize(view.constBits());
    }
}
BENCHMARK(BM_UndoEffect24MP)->Unit(benchmark::kMillisecond)->UseRealTime();
