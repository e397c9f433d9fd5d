#include <benchmark/benchmark.h>

#include "browser/BrowserCommands.h"
#include "browser/FolderTreeView.h"
#include "desktop/AppWindows.h"
#include "image/ImageCommands.h"
#include "image/ImageView.h"
#include "image/io/ImageWriter.h"
#include "main/QtUiHost.h"
#include "main/TMainForm.h"

#include <QPushButton>
#include <QTemporaryDir>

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

// Three 24-megapixel camera-like JPEGs in a folder, written once per run.
const QTemporaryDir& photoFolder()
{
    static const QTemporaryDir dir;
    static const bool written = [] {
        for (int i = 0; i < 3; ++i)
            WriteImageFile(photographLike(6000, 4000, i * 40), dir.filePath(QString("photo%1.jpg").arg(i)), 90);
        return true;
    }();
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
void stepToNext(benchmark::State& state, bool decodedAhead)
{
    QtUiHost host;
    AppWindows windows(host);
    TMainForm& form = *windows.MainForm;
    form.resize(1600, 1180);
    form.show();
    form.FolderTree->setPath(photoFolder().path());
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
