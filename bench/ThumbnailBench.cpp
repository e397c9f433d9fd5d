/*
 * Times ThumbnailLoader making 100 × 100 thumbnails for a folder of 200 JPEGs. pictureFolder makes
 * or reuses the pictures outside the timing. scanOnce runs one full pass and blocks in a local
 * event loop until the loader signals it has finished. The cold benchmark gives each pass an empty
 * cache folder. The warm one fills one cache before timing and reuses it in every timed pass.
 */
#include <benchmark/benchmark.h>

#include "browser/FileListing.h"
#include "browser/ThumbnailLoader.h"
#include "image/io/ImageWriter.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

namespace {

constexpr int kPictures = 200;

// 4000 x 3000 photo-like JPEGs of quality 90, written once into the benchmark's own cache
// folder and kept for later runs: one picture is encoded, the rest are copies of it.
QString pictureFolder()
{
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/vistrel-bench/thumbs200";
    // The folder is reused only when it holds exactly kPictures JPEGs; any other count leads to
    // writing the pictures again.
    if (QDir(folder).entryList({"*.jpg"}, QDir::Files).size() == kPictures)
        return folder;
    QDir().mkpath(folder);
    QImage image(4000, 3000, QImage::Format_RGB32);
    quint32 state = 777;
    for (int y = 0; y < image.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Same linear congruential step as the other generators; the top four bits minus 8
            // give noise of -8..7 per pixel.
            state = state * 1664525u + 1013904223u;
            const int n = int(state >> 28) - 8;
            row[x] = qRgb(std::clamp(40 + 180 * x / 4000 + n, 0, 255), std::clamp(70 + 140 * y / 3000 + n, 0, 255),
                          std::clamp(90 + 110 * ((x + 2 * y) % 1300) / 1300 + n, 0, 255));
        }
    }
    const QString first = folder + "/photo000.jpg";
    WriteImageFile(image, first, 90);
    for (int i = 1; i < kPictures; ++i)
        QFile::copy(first, folder + QString("/photo%1.jpg").arg(i, 3, 10, QChar('0')));
    return folder;
}

void scanOnce(const QStringList& files, const QString& cacheRoot)
{
    ThumbnailLoader loader;
    loader.setCacheRoot(cacheRoot);
    QEventLoop loop;
    // Connected before start, so the loader's finished signal ends the loop that exec then runs.
    QObject::connect(&loader, &ThumbnailLoader::finished, &loop, &QEventLoop::quit);
    loader.start(files, QSize(100, 100));
    loop.exec();
}

void BM_ThumbFolder200Cold(benchmark::State& state)
{
    const QStringList files = listFolderFiles(pictureFolder(), {"*.jpg"});
    for (auto _ : state) {
        // Creating the empty cache folder is kept out of the timing.
        state.PauseTiming();
        QTemporaryDir cache;
        state.ResumeTiming();
        scanOnce(files, cache.path());
    }
    state.SetItemsProcessed(state.iterations() * files.size());
}
// Two iterations only, each a whole cold pass over 200 pictures.
BENCHMARK(BM_ThumbFolder200Cold)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_ThumbFolder200Warm(benchmark::State& state)
{
    const QStringList files = listFolderFiles(pictureFolder(), {"*.jpg"});
    QTemporaryDir cache;
    // This first, untimed pass fills the cache the timed passes then read.
    scanOnce(files, cache.path());
    for (auto _ : state)
        scanOnce(files, cache.path());
    state.SetItemsProcessed(state.iterations() * files.size());
}
BENCHMARK(BM_ThumbFolder200Warm)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
