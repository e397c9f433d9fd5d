/*
 * Checks how TPCXFile reads a PCX file's header, its data and its palette record, without decoding
 * pixels. refusalCases pairs hand-made files with the exact error text loadFromData must report.
 * Each file is a valid 5×4 true-colour file with one change. The other tests check where the data
 * end and the palette begins, and which plane and bit splits are accepted.
 */
#include "image/pcx/TPCXFile.h"

#include "PcxTestFiles.h"

#include <gtest/gtest.h>

namespace {

// Three planes with one byte per pixel, every data byte 0x11, and no palette record.
QByteArray trueColorFile(const PcxHeaderSpec& request)
{
    return pcxHeader(request) + QByteArray(request.width * 3 * request.height, '\x11');
}

QByteArray onePlaneFile(const PcxHeaderSpec& request, int signature = 12)
{
    // One plane with one byte per pixel, then a palette record with the given signature, so a bad
    // signature can be tested on its own.
    return pcxHeader(request) + QByteArray(request.width * request.height, '\x01') + paletteRecord({}, signature);
}

PcxHeaderSpec eightBit(int width, int height)
{
    PcxHeaderSpec request;
    request.width = width;
    request.height = height;
    request.planes = 1;
    return request;
}

struct RefusalCase {
    const char* name;
    QByteArray file;
    const char* error;
};

std::vector<RefusalCase> refusalCases()
{
    // Each case starts from a valid 5×4 file of three 8-bit planes, so the one change is the only
    // thing wrong.
    auto request = [](auto change) {
        PcxHeaderSpec s;
        s.width = 5;
        s.height = 4;
        change(s);
        return s;
    };
    const QByteArray good = trueColorFile(request([](PcxHeaderSpec&) {}));
    // A file wrong in both identification and version gets the identification error, so the
    // identification is checked first. Sizes are made invalid through the stored last column; for
    // example, xMin 1 with width 0 stores 0. The last case leaves 768 bytes after the header, one
    // short of a palette record.
    return {
        {"identification byte", trueColorFile(request([](PcxHeaderSpec& s) { s.id = 11; })),
         "Illegal identification byte in PCX file header"},
        {"identification before version", trueColorFile(request([](PcxHeaderSpec& s) { s.id = 0, s.version = 3; })),
         "Illegal identification byte in PCX file header"},
        {"version 3", trueColorFile(request([](PcxHeaderSpec& s) { s.version = 3; })),
         "Only PC Paintbrush (plus) V3.0 and higher are supported"},
        {"version 4", trueColorFile(request([](PcxHeaderSpec& s) { s.version = 4; })),
         "Only PC Paintbrush (plus) V3.0 and higher are supported"},
        {"negative width", trueColorFile(request([](PcxHeaderSpec& s) { s.xMin = 10, s.width = -3; })),
         "Illegal width entry in PCX file header"},
        {"zero width", trueColorFile(request([](PcxHeaderSpec& s) { s.xMin = 1, s.width = 0; })),
         "Illegal width entry in PCX file header"},
        {"negative height", trueColorFile(request([](PcxHeaderSpec& s) { s.yMin = 7, s.height = -1; })),
         "Illegal height entry in PCX file header"},
        {"width 4096", trueColorFile(request([](PcxHeaderSpec& s) { s.width = 4096, s.height = 1; })),
         "Width of PCX image is too large to handle"},
        {"16 colours", trueColorFile(request([](PcxHeaderSpec& s) { s.planes = 4, s.bitsPerPixel = 1; })),
         "Unsupported PCX format"},
        {"two planes", trueColorFile(request([](PcxHeaderSpec& s) { s.planes = 2; })), "Unsupported PCX format"},
        {"line shorter than the width", trueColorFile(request([](PcxHeaderSpec& s) { s.bytesPerLine = 4; })),
         "Unsupported PCX format"},
        {"one-bit line shorter than the width", onePlaneFile(request([](PcxHeaderSpec& s) {
             // Width 9 at one bit needs two bytes per line, but only one is declared.
             s.width = 9, s.planes = 1, s.bitsPerPixel = 1, s.bytesPerLine = 1;
         })),
         "Unsupported PCX format"},
        {"palette signature", onePlaneFile(eightBit(5, 4), 11), "Invalid palette signature found"},
        {"header cut short", good.first(127), "Stream read error"},
        {"no room for the palette record", pcxHeader(eightBit(5, 4)) + QByteArray(768, '\x0C'), "Stream read error"},
    };
}

TEST(TPCXFile, RefusesBadFilesWithTheirExactReason)
{
    for (const RefusalCase& c : refusalCases()) {
        TPCXFile file;
        QString error;
        // Each file gets a fresh TPCXFile, and the case name tags any failure.
        EXPECT_FALSE(file.loadFromData(c.file, &error)) << c.name;
        EXPECT_EQ(error, QString::fromLatin1(c.error)) << c.name;
    }
}

TEST(TPCXFile, SplitsDataFromThePaletteRecord)
{
    // These bytes are not decoded. The test expects back exactly the bytes between the header and
    // the last 769, whatever they encode.
    const QByteArray data = "\x01\x02\xC3\x05";
    const QByteArray file = pcxHeader(eightBit(6, 1)) + data + paletteRecord({qRgb(1, 2, 3), qRgb(200, 100, 50)});
    TPCXFile pcx;
    ASSERT_TRUE(pcx.loadFromData(file));
    EXPECT_EQ(pcx.data(), QByteArrayView(data));
    EXPECT_TRUE(pcx.hasPalette());
    // color(1) is the second colour given to paletteRecord.
    EXPECT_EQ(pcx.palette().color(1), qRgb(200, 100, 50));
    EXPECT_EQ(pcx.width(), 6);
    EXPECT_EQ(pcx.height(), 1);
    EXPECT_EQ(pcx.pixelFormat(), 8);
    EXPECT_EQ(pcx.colorDepth(), 256u);
}

TEST(TPCXFile, TrueColorDataRunToTheEndOfTheFile)
{
    PcxHeaderSpec request;
    request.width = 2;
    // Three planes carry no palette, so the trailing record, signature and all, counts as data: 6
    // + 769 bytes.
    const QByteArray data = QByteArray(6, '\x0C') + paletteRecord({});
    TPCXFile pcx;
    ASSERT_TRUE(pcx.loadFromData(pcxHeader(request) + data));
    EXPECT_EQ(pcx.data().size(), data.size());
    EXPECT_FALSE(pcx.hasPalette());
}

TEST(TPCXFile, AcceptsEveryPlaneAndBitSplitOfTheSupportedDepths)
{
    // Every pair multiplies to 1, 8 or 24 bits per pixel. No pixel data follow the header, only a
    // palette record, so each load rests on the header and that record.
    const int splits[][2] = {{1, 1}, {1, 8}, {8, 1}, {2, 4}, {3, 8}, {1, 24}, {24, 1}};
    for (const auto& [planes, bits] : splits) {
        PcxHeaderSpec request;
        request.planes = planes;
        request.bitsPerPixel = bits;
        TPCXFile pcx;
        QString error;
        EXPECT_TRUE(pcx.loadFromData(pcxHeader(request) + paletteRecord({}), &error)) << planes << "x" << bits;
        EXPECT_EQ(pcx.pixelFormat(), planes * bits);
    }
}

} // namespace
