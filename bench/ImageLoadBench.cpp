// Opening 108-megapixel pictures: our readers against the plain libraries decoding the same
// file in the same run, and the memory peak of each opening (in a fresh process); and the peak of
// saving such a picture in each format, opening included.
#include <benchmark/benchmark.h>

#include "BenchPictures.h"
#include "PlainDecoders.h"

#include "image/io/ImageWriter.h"
#include "image/source/PictureSource.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstdio>

namespace {

constexpr double kMb = 1024.0 * 1024.0;

bool openPlain(const QString& file)
{
    const QString ext = QFileInfo(file).suffix();
    if (ext == QLatin1String("png"))
        return plainPngDecode(file);
    if (ext == QLatin1String("tif"))
        return plainTiffDecode(file);
    return plainBmpDecode(file);
}

// peak_MB: resident memory the opening (or the conversion into `out`) added; the target is
// raster * 1.25 + 64 MB.
void reportPeak(benchmark::State& state, const char* mode, const QString& file, const QString& out = {})
{
    QByteArray command = QByteArray(VISTREL_BENCH_PEAK) + ' ' + mode + " '" + QFile::encodeName(file) + '\'';
    if (!out.isEmpty())
        command += " '" + QFile::encodeName(out) + '\'';
    FILE* helper = popen(command.constData(), "r");
    long before = 0, after = 0;
    const bool read = helper && std::fscanf(helper, "%ld %ld", &before, &after) == 2;
    if (helper)
        pclose(helper);
    if (!read) {
        state.SkipWithError("the peak helper failed");
        return;
    }
    const double raster = double(kBenchPictureWidth) * kBenchPictureHeight * 4 / kMb;
    state.counters["peak_MB"] = double(after - before) / 1024.0;
    state.counters["raster_MB"] = raster;
    state.counters["target_MB"] = raster * 1.25 + 64;
}

void BM_Open108MP(benchmark::State& state, BenchPicture kind)
{
    const QString file = benchPictureFile(kind);
    if (file.isEmpty()) {
        state.SkipWithError("could not write the picture");
        return;
    }
    for (auto _ : state) {
        QImage bitmap;
        if (!LoadBitmap(file, bitmap))
            state.SkipWithError("could not open the picture");
        benchmark::DoNotOptimize(bitmap.constBits());
    }
    reportPeak(state, "load", file);
}

void BM_Plain108MP(benchmark::State& state, BenchPicture kind)
{
    const QString file = benchPictureFile(kind);
    if (file.isEmpty()) {
        state.SkipWithError("could not write the picture");
        return;
    }
    for (auto _ : state) {
        if (!openPlain(file))
            state.SkipWithError("the library could not decode the picture");
    }
    reportPeak(state, "plain", file);
}

// "Save Image As..." of a 108-megapixel photo opened from a PNG file, in the format `extension`.
void BM_Convert108MP(benchmark::State& state, const char* extension)
{
    const QString file = benchPictureFile(BenchPicture::PngRgb);
    if (file.isEmpty()) {
        state.SkipWithError("could not write the picture");
        return;
    }
    const QString out = file + QStringLiteral(".saved.") + QLatin1String(extension);
    for (auto _ : state) {
        QImage bitmap;
        if (!LoadBitmap(file, bitmap) || !WriteImageFile(bitmap, out, 90))
            state.SkipWithError("could not convert the picture");
    }
    reportPeak(state, "convert", file, out);
    QFile::remove(out);
}

} // namespace

#define VISTREL_LOAD_BENCH(name, kind)                                                                                 \
    BENCHMARK_CAPTURE(BM_Open108MP, name, kind)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);          \
    BENCHMARK_CAPTURE(BM_Plain108MP, name, kind)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)

VISTREL_LOAD_BENCH(png_rgb, BenchPicture::PngRgb);
VISTREL_LOAD_BENCH(png_palette, BenchPicture::PngPalette);
VISTREL_LOAD_BENCH(png_grey, BenchPicture::PngGrey);
VISTREL_LOAD_BENCH(png_16bit, BenchPicture::Png16);
VISTREL_LOAD_BENCH(png_alpha, BenchPicture::PngAlpha);
VISTREL_LOAD_BENCH(tiff_rgb, BenchPicture::TiffRgb);
VISTREL_LOAD_BENCH(tiff_palette, BenchPicture::TiffPalette);
VISTREL_LOAD_BENCH(tiff_grey, BenchPicture::TiffGrey);
VISTREL_LOAD_BENCH(tiff_16bit, BenchPicture::Tiff16);
VISTREL_LOAD_BENCH(bmp_rgb, BenchPicture::BmpRgb);
VISTREL_LOAD_BENCH(bmp_palette, BenchPicture::BmpPalette);
VISTREL_LOAD_BENCH(bmp_grey, BenchPicture::BmpGrey);
VISTREL_LOAD_BENCH(bmp_16bit, BenchPicture::Bmp16);

#define VISTREL_CONVERT_BENCH(name)                                                                                    \
    BENCHMARK_CAPTURE(BM_Convert108MP, name, #name)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)

VISTREL_CONVERT_BENCH(bmp);
VISTREL_CONVERT_BENCH(pcx);
VISTREL_CONVERT_BENCH(tif);
VISTREL_CONVERT_BENCH(png);
VISTREL_CONVERT_BENCH(jpg);
