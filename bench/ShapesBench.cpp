/*
 * Times the composition of an edited picture: a 6000 × 4000 raster is copied into the visible
 * image, then DrawQShapes draws a list of fifty shapes onto it. fillShapeList builds that list
 * once before timing. It lays out 49 shapes of eleven kinds on a 7 × 7 grid, with some rotated,
 * texts with two lines and a balloon, and pictures that alternate transparency, and ends the list
 * with a fill.
 */
#include "shapes/DrawQShapes.h"
#include "shapes/TQManyPoints.h"
#include "shapes/TQPicture.h"
#include "shapes/TQShapeList.h"
#include "shapes/TQText.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Creates the shape at (x, y) with width 4, then adds count − 1 points, each 7 px further right,
// following a sine of ±200 px; CreateRect is called after the last point.
void addManyPoints(TQShapeList& list, TQShapeType kind, int x, int y, int count)
{
    const int index = list.CreateQShape(x, y, kind, 4.0f);
    auto& shape = static_cast<TQManyPoints&>(list.at(index));
    for (int i = 1; i < count; ++i)
        shape.AddPoint(x + i * 7, y + static_cast<int>(std::lround(200 * std::sin(i * 0.3))));
    shape.CreateRect();
}

// Fifty shapes of every kind spread over a 6000 × 4000 picture shown fitted (ratio 4).
void fillShapeList(TQShapeList& list)
{
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(0xFF2080C0);
    const TQShapeType kinds[] = {qsLine, qsRectangle, qsEllipse, qsArc,    qsChord,  qsPie,
                                 qsText, qsPicture,   qsPencil,  qsBezier, qsPolygon};
    // Grid cells are 800 px apart across and 520 down: i = 48 lands at (5000, 3320), inside the
    // 6000 × 4000 picture.
    for (int i = 0; i < 49; ++i) {
        // The eleven kinds repeat in order, so each kind appears four or five times.
        const TQShapeType kind = kinds[i % std::size(kinds)];
        const int x = 200 + (i % 7) * 800;
        const int y = 200 + (i / 7) * 520;
        if (kind == qsPencil || kind == qsBezier || kind == qsPolygon) {
            // Pencil strokes get 80 points and Bézier curves and polygons 10 each.
            addManyPoints(list, kind, x, y, kind == qsPencil ? 80 : 10);
            continue;
        }
        const int index = list.CreateQShape(0, 0, kind, 4.0f);
        TQShape& shape = list.at(index);
        // Shapes are made at the origin and then moved by the offset that puts their rectangle's
        // top-left corner on the grid point.
        shape.Move(x - shape.QRect.Left, y - shape.QRect.Top);
        // Every third shape (i = 0, 3, 6, …) gets an angle of 0.3.
        shape.QAngle = (i % 3 == 0) ? 0.3f : 0.0f;
        if (auto* text = dynamic_cast<TQText*>(&shape)) {
            text->Text = {QStringLiteral("Annotation"), QStringLiteral("second line")};
            text->QBalloon = qbLeftBottom;
        }
        if (auto* pic = dynamic_cast<TQPicture*>(&shape)) {
            pic->QBitmap.setImage(picture);
            pic->QBitmap.setTransparent(i % 2 == 0);
        }
    }
    // A fill inside the first rectangle, as the last, top-most shape.
    const TQShape& rectangle = list.at(1);
    list.CreateQShape(rectangle.QCenter.x(), rectangle.QCenter.y(), qsFill, 4.0f);
}

} // namespace

// The path of the composition that is saved, printed and copied: the raster copied, then every
// shape drawn on it.
static void BM_OutputComposition24MP50Shapes(benchmark::State& state)
{
    QImage raster(6000, 4000, QImage::Format_RGB32);
    raster.fill(0xFF808080);
    QImage visible(6000, 4000, QImage::Format_RGB32);
    visible.fill(0);
    TQShapeList list;
    fillShapeList(list);
    for (auto _ : state) {
        // Copying the raster anew each iteration makes every pass draw the shapes on a clean
        // picture rather than over the last pass.
        std::memcpy(visible.bits(), raster.constBits(), static_cast<size_t>(raster.sizeInBytes()));
        DrawQShapes(visible, list);
        benchmark::DoNotOptimize(visible.constBits());
        benchmark::ClobberMemory();
    }
    state.counters["shapes"] = list.count();
}
BENCHMARK(BM_OutputComposition24MP50Shapes)->Unit(benchmark::kMillisecond)->UseRealTime();
