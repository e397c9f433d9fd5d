#include <benchmark/benchmark.h>

#include "BenchProfile.h"
#include "desktop/AppWindows.h"
#include "effects/TContrastForm.h"
#include "image/ImageCommands.h"
#include "image/ImageView.h"
#include "image/meta/ImageMetadata.h"
#include "main/QtUiHost.h"
#include "main/TMainForm.h"
#include "shapes/TQShapeList.h"

#include <QApplication>
#include <QCheckBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include <cmath>

namespace {

// Fifty shapes of every drawable kind, spread over the picture.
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

// A 3 : 2 picture of about `megapixels`.
QSize pictureOf(int megapixels)
{
    const int width = int(std::lround(std::sqrt(megapixels * 1.0e6 * 1.5)));
    return {width, width * 2 / 3};
}

// The main window with an image area of about 1920 x 1080, fitted, showing a photograph-like
// picture of `megapixels` with fifty shapes; null when it could not be shown.
class ShownPicture {
public:
    ShownPicture(benchmark::State& state, int megapixels, const QByteArray& profile, bool managed)
        : windows(host)
        , form(*windows.MainForm)
    {
        form.resize(2060, 1300);
        form.show();
        // Until the window is exposed a repaint paints nothing.
        if (!QTest::qWaitForWindowExposed(&form)) {
            state.SkipWithError("the window was never shown");
            return;
        }
        const QSize size = pictureOf(megapixels);
        form.imageCommands().PasteImage(photographLike(size.width(), size.height()));
        form.document().Metadata = ImageMetadata().withIccProfile(profile);
        form.ColorManagementItem->setChecked(managed);
        addMixedShapes(form.document().QShapes, size.width(), size.height());
        form.document().selectionEdited();
        form.Image->repaint();
        state.counters["shownWidth"] = form.Image->pictureRect().width();
        state.counters["shownHeight"] = form.Image->pictureRect().height();
        shown = true;
    }

    QtUiHost host;
    AppWindows windows;
    TMainForm& form;
    bool shown = false;
};

// One mouse-move event of a shape drag, until the widget is repainted; the picture carries
// `profile` (none: sRGB) and colour management is `managed`.
void dragSteps(benchmark::State& state, int megapixels, const QByteArray& profile, bool managed)
{
    ShownPicture picture(state, megapixels, profile, managed);
    if (!picture.shown)
        return;
    TMainForm& form = picture.form;
    TQShapeList& shapes = form.document().QShapes;
    shapes.at(0).QFocused = true;
    shapes.QShapeIndex = 0;
    form.document().selectionEdited();
    ImageView& image = *form.Image;
    image.repaint();
    const QRect shown = image.pictureRect();
    const double scale = double(shown.width()) / form.document().imageSize().width();
    const QPoint grab = shown.topLeft()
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

} // namespace

static void BM_DragStep(benchmark::State& state)
{
    dragSteps(state, int(state.range(0)), {}, true);
}
BENCHMARK(BM_DragStep)->ArgName("MP")->Arg(24)->Arg(108)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same drag on an Adobe RGB photo of 24 MP, with colour management off (0) and on (1): on,
// each step converts only the rows of the view the shape moved in.
static void BM_DragStepProfile24MP(benchmark::State& state)
{
    const QByteArray profile = benchCameraProfile();
    if (profile.isEmpty()) {
        state.SkipWithError(kNoBenchCameraProfile);
        return;
    }
    dragSteps(state, 24, profile, state.range(0) != 0);
}
BENCHMARK(BM_DragStepProfile24MP)->ArgName("managed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One step of the Contrast window's slider, until the picture is repainted with the preview.
static void BM_PreviewStep(benchmark::State& state)
{
    ShownPicture picture(state, int(state.range(0)), {}, true);
    if (!picture.shown)
        return;
    TContrastForm& contrast = *picture.windows.ContrastForm;
    contrast.Operation = qoContrast;
    contrast.IsChange = true;
    int step = 0;
    for (auto _ : state) {
        contrast.ContrastBar->setValue(step++ % 2 == 0 ? 40 : 45);
        contrast.ContrastBarChange();
        picture.form.Image->repaint();
    }
    picture.form.document().endPreview();
}
BENCHMARK(BM_PreviewStep)->ArgName("MP")->Arg(24)->Arg(108)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();

// The view scrolled by 40 pixels at 100 %, until it is repainted.
static void BM_ScrollStep(benchmark::State& state)
{
    ShownPicture picture(state, int(state.range(0)), {}, true);
    if (!picture.shown)
        return;
    TMainForm& form = picture.form;
    form.FitCheck->click(); // to 100 %
    QScrollBar* bar = form.ImageScroll->verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        bar->setValue(step++ % 2 == 0 ? 400 : 440);
        form.ImageScroll->viewport()->repaint();
    }
}
BENCHMARK(BM_ScrollStep)->ArgName("MP")->Arg(24)->Arg(108)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();
