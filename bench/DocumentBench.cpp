#include <benchmark/benchmark.h>

#include "image/Document.h"

#include <QTransform>

#include <cmath>

namespace {

// A 3 : 2 grey picture of about `megapixels` in a document.
void fillDocument(Document& doc, int megapixels)
{
    const int width = int(std::lround(std::sqrt(megapixels * 1.0e6 * 1.5)));
    QImage raster(width, width * 2 / 3, QImage::Format_RGB32);
    raster.fill(0xFF808080);
    doc.setRaster(raster);
}

// The view of the whole picture fitted into 1920 x 1080.
QTransform fittedView(const Document& doc, QSize& shown)
{
    const QSize size = doc.imageSize();
    shown = size.scaled(QSize(1920, 1080), Qt::KeepAspectRatio);
    return QTransform::fromScale(double(shown.width()) / size.width(), double(shown.height()) / size.height());
}

} // namespace

// What the window composes at each change: the picture fitted into 1920 x 1080 from its pyramid,
// with the border frame. The same on any size of picture.
static void BM_ComposeView(benchmark::State& state)
{
    Document doc;
    fillDocument(doc, int(state.range(0)));
    QSize shown;
    const QTransform view = fittedView(doc, shown);
    QImage target(shown, QImage::Format_RGB32);
    doc.composeView(target, view, target.rect());
    for (auto _ : state) {
        doc.composeView(target, view, target.rect());
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_ComposeView)->ArgName("MP")->Arg(24)->Arg(108)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();

// After an edit of a 24 MP raster the pyramid is halved anew: compare with BM_Memcpy24MP.
static void BM_PyramidAfterEdit24MP(benchmark::State& state)
{
    Document doc;
    fillDocument(doc, 24);
    QSize shown;
    const QTransform view = fittedView(doc, shown);
    QImage target(QSize(1, 1), QImage::Format_RGB32);
    for (auto _ : state) {
        doc.ShapeBuffer.bits(); // what any edit does first
        doc.composeView(target, view, target.rect());
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_PyramidAfterEdit24MP)->Unit(benchmark::kMillisecond)->UseRealTime();
