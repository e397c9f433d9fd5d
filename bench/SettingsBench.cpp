#include <benchmark/benchmark.h>

#include "image/Document.h"
#include "settings/SettingsFile.h"
#include "state/ProgramState.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// An unsaved edited 24-megapixel picture with a few shapes: what the save at exit writes.
void buildEditedPicture(Document& doc)
{
    QImage raster(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(raster.scanLine(y));
        for (int x = 0; x < kWidth; ++x)
            row[x] = qRgb(x & 0xFF, y & 0xFF, (x + y) & 0xFF);
    }
    doc.setRaster(std::move(raster));
    doc.ImageType = qitFile;
    doc.FileName = QStringLiteral("/pictures/edited.jpg");
    doc.rasterEdited();
    for (int i = 0; i < 10; ++i)
        doc.QShapes.CreateQShape(100 * i, 50 * i, TQShapeType(i % QShapeTypeCount), 1.0f);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct SettingsFixture {
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("settings.dat"));
    ProgramState state;
    Document doc;
    QByteArray bytes;

    SettingsFixture()
    {
        buildEditedPicture(doc);
        if (SaveSettings(file, state, doc))
            bytes = fileBytes(file);
    }
};

SettingsFixture& fixture()
{
    static SettingsFixture shared;
    return shared;
}

} // namespace

static void BM_SaveSettings24MP(benchmark::State& state)
{
    SettingsFixture& f = fixture();
    for (auto _ : state) {
        if (!SaveSettings(f.file, f.state, f.doc))
            state.SkipWithError("could not write the settings");
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}
BENCHMARK(BM_SaveSettings24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5);

// The same bytes with one write call: the yardstick of BM_SaveSettings24MP.
static void BM_SettingsBytesWrite24MP(benchmark::State& state)
{
    SettingsFixture& f = fixture();
    const QString plain = f.dir.filePath(QStringLiteral("plain.dat"));
    for (auto _ : state) {
        QFile file(plain);
        if (!file.open(QIODevice::WriteOnly) || file.write(f.bytes) != f.bytes.size())
            state.SkipWithError("could not write the bytes");
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}
BENCHMARK(BM_SettingsBytesWrite24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5);

// The start-up load into a program that shows no picture yet. Each pair is measured warm: on this
// kind of machine the first touch of fresh memory can cost more than the work, and the yardstick
// reuses its buffer after its first round too.
static void BM_LoadSettings24MP(benchmark::State& state)
{
    SettingsFixture& f = fixture();
    for (auto _ : state) {
        ProgramState loaded;
        Document doc;
        if (!LoadSettings(f.file, {loaded, doc}))
            state.SkipWithError("could not read the settings");
        benchmark::DoNotOptimize(doc.ShapeBuffer.constBits());
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}
BENCHMARK(BM_LoadSettings24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5);

// The same bytes with one read call: the yardstick of BM_LoadSettings24MP.
static void BM_SettingsBytesRead24MP(benchmark::State& state)
{
    SettingsFixture& f = fixture();
    for (auto _ : state) {
        QFile file(f.file);
        QByteArray bytes(f.bytes.size(), Qt::Uninitialized);
        if (!file.open(QIODevice::ReadOnly) || file.read(bytes.data(), bytes.size()) != bytes.size())
            state.SkipWithError("could not read the bytes");
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}
BENCHMARK(BM_SettingsBytesRead24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(0.5);
