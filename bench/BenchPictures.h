#pragma once

#include <QString>

// The 108-megapixel pictures the loading benchmarks open, written once per run into a
// temporary folder, row by row (the writer never holds the whole picture).
enum class BenchPicture {
    PngRgb,
    PngPalette,
    PngGrey,
    Png16,
    PngAlpha,
    TiffRgb,
    TiffPalette,
    TiffGrey,
    Tiff16,
    BmpRgb,
    BmpPalette,
    BmpGrey,
    Bmp16,
};

inline constexpr int kBenchPictureWidth = 12000;
inline constexpr int kBenchPictureHeight = 9000;

// The file of that kind, written on first use; empty when it could not be written.
QString benchPictureFile(BenchPicture kind);
