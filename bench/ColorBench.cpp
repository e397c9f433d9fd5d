#include <benchmark/benchmark.h>

#include "BenchProfile.h"
#include "image/Document.h"
#include "image/ImageView.h"
#include "image/color/ColorTransforms.h"
#include "image/meta/ImageMetadata.h"

#include <QImage>
#include <QTest>

#include <cstring>

static QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb(x & 255, y & 255, (x + y) & 255);
    }
    return image;
}

// Converting a whole 24 MP photo to sRGB: what a thumbnail or slide costs at most before it is
// reduced, and what the view never does (it converts only the part it paints).
static void BM_ConvertToSrgb24MP(benchmark::State& state)
{
    const QByteArray profile = benchCameraProfile();
    if (profile.isEmpty()) {
        state.SkipWithError(kNoBenchCameraProfile);
        return;
    }
    const QImage source = gradient(6000, 4000);
    QImage picture = source;
    for (auto _ : state) {
        state.PauseTiming();
        picture = source.copy();
        state.ResumeTiming();
        convertToSrgb(picture, profile);
        benchmark::DoNotOptimize(picture.bits());
    }
}
BENCHMARK(BM_ConvertToSrgb24MP)->Unit(benchmark::kMillisecond)->UseRealTime();

// One paint of a 1600 x 1000 view through the picture's profile: the extra cost of every repaint
// while dragging with colour management on.
static void BM_ConvertViewPaint(benchmark::State& state)
{
    const QByteArray profile = benchCameraProfile();
    if (profile.isEmpty()) {
        state.SkipWithError(kNoBenchCameraProfile);
        return;
    }
    const QImage source = gradient(1600, 1000);
    QImage shown = source;
    for (auto _ : state) {
        std::memcpy(shown.bits(), source.constBits(), size_t(source.sizeInBytes()));
        convertForDisplay(shown, profile, {});
        benchmark::DoNotOptimize(shown.bits());
    }
}
BENCHMARK(BM_ConvertViewPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// A repaint of a 1600 x 1000 view of an Adobe RGB photo whose pixels did not change, colour
// management off (0) and on (1): on, the view shows what it converted before; off, it composes
// the view again from the pyramid.
static void BM_ViewRepaintUnchanged24MP(benchmark::State& state)
{
    const QByteArray profile = benchCameraProfile();
    if (profile.isEmpty()) {
        state.SkipWithError(kNoBenchCameraProfile);
        return;
    }
    Document doc;
    doc.replacePicture({gradient(6000, 4000), ImageMetadata().withIccProfile(profile), {}, qitCopy, false});
    ImageView view(doc);
    view.setColorManagement(state.range(0) != 0);
    view.resize(1600, 1000);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) {
        state.SkipWithError("the view was never shown");
        return;
    }
    view.repaint();
    for (auto _ : state)
        view.repaint();
}
BENCHMARK(BM_ViewRepaintUnchanged24MP)
    ->ArgName("managed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
