#include "image/pcx/TPCXFile.h"

#include "PcxTestFiles.h"

#include <gtest/gtest.h>

namespace {

QByteArray trueColorFile(const PcxHeaderSpec& spec)
{
    return pcxHeader(spec) + QByteArray(spec.width * 3 * spec.height, '\x11');
}

QByteArray onePlaneFile(const PcxHeaderSpec& spec, int signature = 12)
{
    return pcxHeader(spec) + QByteArray(spec.width * spec.height, '\x01') + paletteRecord({}, signature);
}

PcxHeaderSpec eightBit(int width, int height)
{
    PcxHeaderSpec spec;
    spec.width = width;
    spec.height = height;
    spec.planes = 1;
    return spec;
}

struct RefusalCase {
    const char* name;
    QByteArray file;
    const char* error;
};

std::vector<RefusalCase> refusalCases()
{
    auto spec = [](auto change) {
        PcxHeaderSpec s;
        s.width = 5;
        s.height = 4;
        change(s);
        return s;
    };
    const QByteArray good = trueColorFile(spec([](PcxHeaderSpec&) {}));
    return {
        {"identification byte", trueColorFile(spec([](PcxHeaderSpec& s) { s.id = 11; })),
         "Illegal identification byte in PCX file header"},
        {"identification before version", trueColorFile(spec([](PcxHeaderSpec& s) { s.id = 0, s.version = 3; })),
         "Illegal identification byte in PCX file header"},
        {"version 3", trueColorFile(spec([](PcxHeaderSpec& s) { s.version = 3; })),
         "Only PC Paintbrush (plus) V3.0 and higher are supported"},
        {"version 4", trueColorFile(spec([](PcxHeaderSpec& s) { s.version = 4; })),
         "Only PC Paintbrush (plus) V3.0 and higher are supported"},
        {"negative width", trueColorFile(spec([](PcxHeaderSpec& s) { s.xMin = 10, s.width = -3; })),
         "Illegal width entry in PCX file header"},
        {"zero width", trueColorFile(spec([](PcxHeaderSpec& s) { s.xMin = 1, s.width = 0; })),
         "Illegal width entry in PCX file header"},
        {"negative height", trueColorFile(spec([](PcxHeaderSpec& s) { s.yMin = 7, s.height = -1; })),
         "Illegal height entry in PCX file header"},
        {"width 4096", trueColorFile(spec([](PcxHeaderSpec& s) { s.width = 4096, s.height = 1; })),
         "Width of PCX image is too large to handle"},
        {"16 colours", trueColorFile(spec([](PcxHeaderSpec& s) { s.planes = 4, s.bitsPerPixel = 1; })),
         "Unsupported PCX format"},
        {"two planes", trueColorFile(spec([](PcxHeaderSpec& s) { s.planes = 2; })), "Unsupported PCX format"},
        {"line shorter than the width",
         trueColorFile(spec([](PcxHeaderSpec& s) { s.bytesPerLine = 4; })), "Unsupported PCX format"},
        {"one-bit line shorter than the width",
         onePlaneFile(spec([](PcxHeaderSpec& s) { s.width = 9, s.planes = 1, s.bitsPerPixel = 1, s.bytesPerLine = 1; })),
         "Unsupported PCX format"},
        {"palette signature", onePlaneFile(eightBit(5, 4), 11), "Invalid palette signature found"},
        {"header cut short", good.first(127), "Stream read error"},
        {"no room for the palette record", pcxHeader(eightBit(5, 4)) + QByteArray(768, '\x0C'),
         "Stream read error"},
    };
}

TEST(TPCXFile, RefusesBadFilesWithTheirExactReason)
{
    for (const RefusalCase& c : refusalCases()) {
        TPCXFile file;
        QString error;
        EXPECT_FALSE(file.loadFromData(c.file, &error)) << c.name;
        EXPECT_EQ(error, QString::fromLatin1(c.error)) << c.name;
    }
}

TEST(TPCXFile, SplitsDataFromThePaletteRecord)
{
    const QByteArray data = "\x01\x02\xC3\x05";
    const QByteArray file = pcxHeader(eightBit(6, 1)) + data + paletteRecord({qRgb(1, 2, 3), qRgb(200, 100, 50)});
    TPCXFile pcx;
    ASSERT_TRUE(pcx.loadFromData(file));
    EXPECT_EQ(pcx.data(), QByteArrayView(data));
    EXPECT_TRUE(pcx.hasPalette());
    EXPECT_EQ(pcx.palette().color(1), qRgb(200, 100, 50));
    EXPECT_EQ(pcx.width(), 6);
    EXPECT_EQ(pcx.height(), 1);
    EXPECT_EQ(pcx.pixelFormat(), 8);
    EXPECT_EQ(pcx.colorDepth(), 256u);
}

TEST(TPCXFile, TrueColorDataRunToTheEndOfTheFile)
{
    PcxHeaderSpec spec;
    spec.width = 2;
    const QByteArray data = QByteArray(6, '\x0C') + paletteRecord({});
    TPCXFile pcx;
    ASSERT_TRUE(pcx.loadFromData(pcxHeader(spec) + data));
    EXPECT_EQ(pcx.data().size(), data.size());
    EXPECT_FALSE(pcx.hasPalette());
}

TEST(TPCXFile, AcceptsEveryPlaneAndBitSplitOfTheSupportedDepths)
{
    const int splits[][2] = {{1, 1}, {1, 8}, {8, 1}, {2, 4}, {3, 8}, {1, 24}, {24, 1}};
    for (const auto& [planes, bits] : splits) {
        PcxHeaderSpec spec;
        spec.planes = planes;
        spec.bitsPerPixel = bits;
        TPCXFile pcx;
        QString error;
        EXPECT_TRUE(pcx.loadFromData(pcxHeader(spec) + paletteRecord({}), &error)) << planes << "x" << bits;
        EXPECT_EQ(pcx.pixelFormat(), planes * bits);
    }
}

}
