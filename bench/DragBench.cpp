#include <benchmark/benchmark.h>

#include "BenchProfile.h"
#include "desktop/AppWindows.h"
#include "image/ImageCommands.h"
#include "image/ImageView.h"
#include "image/meta/ImageMetadata.h"
#include "main/QtUiHost.h"
#include "main/TMainForm.h"
#include "shapes/InitShapeProperties.h"
#include "shapes/TQShapeList.h"

#include <QApplication>
#include <QTest>

namespace {

// Fifty shapes of every drawable kind, spread over a 6000 x 4000 picture.
void addMixedShapes(TQShapeList& shapes, int width, int height)
{
    const TQShapeType kinds[] = {qsLine, qsRectangle, qsEllipse, qsArc, qsChord, qsPie, qsText};
    for (int i = 0; i < 50; ++i) {
        const int x = (i % 10) * (width / 10) + 20;
        const int y = (i / 10) * (height / 5) + 20;
        shapes.CreateQShape(x, y, kinds[i % 7], 4.0f);
        shapes.current()->Move(x, y);
        shapes.current()->CreateRect();
    }
    shapes.UnfocusQShapes();
}

QImage photographLike(int width, int height)
{
    QImage raster(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(raster.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb((x / 23) & 0xFF, (y / 15) & 0xFF, ((x + y) / 40) & 0xFF);
    }
    return raster;
}

} // namespace

// One mouse-move event of a shape drag on a fitted 24 MP picture, until the widget is repainted;
// the picture carries `profile` (none: sRGB) and colour management is `managed`.
static void dragSteps(benchmark::State& state, const QByteArray& profile, bool managed)
{
    QtUiHost host;
    AppWindows windows(host);
    TMainForm& form = *windows.MainForm;
    form.resize(1600, 1180);
    form.show();
    // Until the window is exposed a repaint paints nothing.
    if (!QTest::qWaitForWindowExposed(&form)) {
        state.SkipWithError("the window was never shown");
        return;
    }
    form.imageCommands().PasteImage(photographLike(6000, 4000));
    form.document().Metadata = ImageMetadata().withIccProfile(profile);
    form.ColorManagementItem->setChecked(managed);
    addMixedShapes(form.document().QShapes, 6000, 4000);
    TQShapeList& shapes = form.document().QShapes;
    shapes.at(0).QFocused = true;
    shapes.QShapeIndex = 0;
    form.document().selectionEdited();
    ImageView& image = *form.Image;
    image.repaint();
    const QRect picture = image.pictureRect();
    const double scale = double(picture.width()) / 6000.0;
    const QPoint grab = picture.topLeft()
        + QPoint(int((shapes.at(0).QRect.Left + 10) * scale), int((shapes.at(0).QRect.Top + 10) * scale));
    QTest::mousePress(&image, Qt::LeftButton, Qt::NoModifier, grab);
    int step = 0;
    for (auto _ : state) {
        const QPoint to = grab + QPoint(step % 2 == 0 ? 3 : 0, 0);
        ++step;
        QMouseEvent move(QEvent::MouseMove, to, image.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&image, &move);
        image.repaint();
    }
    QTest::mouseRelease(&image, Qt::LeftButton, Qt::NoModifier, grab);
}

static void BM_DragStep24MP(benchmark::State& state)
{
    dragSteps(state, {}, true);
}
BENCHMARK(BM_DragStep24MP)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same drag on an Adobe RGB photo, with colour management off (0) and on (1): on, each step
// converts only the rows of the view the shape moved in.
static void BM_DragStepProfile24MP(benchmark::State& state)
{
    const QByteArray profile = benchCameraProfile();
    if (profile.isEmpty()) {
        state.SkipWithError(kNoBenchCameraProfile);
        return;
    }
    dragSteps(state, profile, state.range(0) != 0);
}
BENCHMARK(BM_DragStepProfile24MP)->ArgName("managed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
