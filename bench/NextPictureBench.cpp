#include <benchmark/benchmark.h>

#include "BenchProfile.h"
#include "browser/BrowserCommands.h"
#include "browser/FolderTreeView.h"
#include "desktop/AppWindows.h"
#include "image/ImageCommands.h"
#include "image/ImageView.h"
#include "image/io/ImageWriter.h"
#include "image/meta/ImageMetadata.h"
#include "main/QtUiHost.h"
#include "main/TMainForm.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

QImage photographLike(int width, int height, int seed)
{
    QImage raster(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(raster.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb((x / 23 + seed) & 0xFF, (y / 15) & 0xFF, ((x + y) / 40) & 0xFF);
    }
    return raster;
}

void writePhotos(const QTemporaryDir& dir, const QByteArray& profile)
{
    for (int i = 0; i < 3; ++i)
        WriteImageFile(photographLike(6000, 4000, i * 40), dir.filePath(QString("photo%1.jpg").arg(i)), 90,
                       ImageMetadata().withIccProfile(profile));
}

// Three 24-megapixel camera-like JPEGs in a folder, written once per run.
const QTemporaryDir& photoFolder()
{
    static const QTemporaryDir dir;
    static const bool written = (writePhotos(dir, {}), true);
    (void)written;
    return dir;
}

// The same photos carrying a camera's Adobe RGB profile.
const QTemporaryDir& profiledPhotoFolder()
{
    static const QTemporaryDir dir;
    static const bool written = (writePhotos(dir, benchCameraProfile()), true);
    (void)written;
    return dir;
}

void waitForPicture(TMainForm& form)
{
    form.browserCommands().loader().waitForDone();
    form.imageCommands().pictureLoader().waitForDone();
}

// "Next" from the first photo of the folder until the second is shown and painted; with
// `decodedAhead` the second was decoded while the first was on screen, as it is after a pause.
void stepToNext(benchmark::State& state, bool decodedAhead, const QTemporaryDir& folder = photoFolder(),
                bool managed = true)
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
    form.ColorManagementItem->setChecked(managed);
    form.FolderTree->setPath(folder.path());
    waitForPicture(form);
    for (auto _ : state) {
        state.PauseTiming();
        form.StartButton->click();
        waitForPicture(form);
        // The shown picture asked for its neighbours only once it arrived.
        form.imageCommands().pictureLoader().waitForDone();
        if (!decodedAhead)
            form.imageCommands().decodeAhead({});
        state.ResumeTiming();
        form.NextButton->click();
        waitForPicture(form);
        form.Image->repaint();
    }
}

} // namespace

static void BM_NextDecodedAhead24MP(benchmark::State& state)
{
    stepToNext(state, true);
}
BENCHMARK(BM_NextDecodedAhead24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

static void BM_NextFromScratch24MP(benchmark::State& state)
{
    stepToNext(state, false);
}
BENCHMARK(BM_NextFromScratch24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// "Next" decoded ahead through photos with a profile, colour management off (0) and on (1): on,
// the new picture's view is converted once, and its later paints convert nothing.
static void BM_NextProfileDecodedAhead24MP(benchmark::State& state)
{
    if (benchCameraProfile().isEmpty()) {
        state.SkipWithError(kNoBenchCameraProfile);
        return;
    }
    stepToNext(state, true, profiledPhotoFolder(), state.range(0) != 0);
}
BENCHMARK(BM_NextProfileDecodedAhead24MP)
    ->ArgName("managed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);
