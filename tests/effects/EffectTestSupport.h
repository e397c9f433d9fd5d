/*
 * Shared helpers for the effect tests. Rgb and RefPicture hold a picture as plain ints so that
 * reference formulas can be written out. Seeded random, patchy and solid picture makers give
 * repeatable input, and sameImage and pixelAt read raw 32-bit words. All of them assume
 * Format_RGB32, four bytes per pixel with alpha at 0xFF.
 */
#pragma once

#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

// The fields follow the byte order of an RGB32 pixel in memory when blue comes first, as on
// little-endian machines.
struct Rgb {
    int b;
    int g;
    int r;
    bool operator==(const Rgb&) const = default;
};

// A plain picture for the reference formulas: channels as ints, indexed (x, y).
struct RefPicture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    explicit RefPicture(const QImage& image)
        : width(image.width())
        , height(image.height())
    {
        // Only the first three bytes of each pixel are read, so alpha is dropped, and the image
        // must hold 32 bits per pixel.
        for (int y = 0; y < height; ++y) {
            const uchar* row = image.constScanLine(y);
            for (int x = 0; x < width; ++x)
                pixels.push_back({row[4 * x], row[4 * x + 1], row[4 * x + 2]});
        }
    }

    Rgb& at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    const Rgb& at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }

    QImage toImage() const
    {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            uchar* row = image.scanLine(y);
            for (int x = 0; x < width; ++x) {
                const Rgb& p = at(x, y);
                // The uchar cast wraps values outside 0 to 255, so reference formulas must stay in
                // range or go through refClamp.
                row[4 * x] = uchar(p.b);
                row[4 * x + 1] = uchar(p.g);
                row[4 * x + 2] = uchar(p.r);
                row[4 * x + 3] = 0xFF;
            }
        }
        return image;
    }
};

inline int refClamp(int v)
{
    return v > 255 ? 255 : (v < 0 ? 0 : v);
}

inline QImage randomImage(int width, int height, unsigned seed)
{
    // The same seed always gives the same picture. Only the low 24 bits are random, and alpha is
    // forced to 0xFF.
    std::mt19937 generator(seed);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = 0xFF000000u | (generator() & 0xFFFFFFu);
    }
    return image;
}

// Few colours in patches, so neighbours are often alike, as in photographs.
inline QImage patchyImage(int width, int height, unsigned seed)
{
    std::mt19937 generator(seed);
    const std::uint32_t palette[] = {0xFF000000, 0xFFFFFFFF, 0xFF2080C0, 0xFF808080, 0xFFC04020, 0xFF20C040};
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        const auto* above = y > 0 ? reinterpret_cast<const std::uint32_t*>(image.constScanLine(y - 1)) : nullptr;
        for (int x = 0; x < width; ++x) {
            // Each pixel has a one-in-four chance of a fresh palette colour. Otherwise it copies
            // its left neighbour, or at the start of a row the first pixel of the row above. (0,
            // 0) is always fresh, so the null above is never read.
            const bool fresh = generator() % 4 == 0 || (x == 0 && y == 0);
            row[x] = fresh ? palette[generator() % 6] : (x > 0 ? row[x - 1] : above[0]);
        }
    }
    return image;
}

inline QImage solidImage(int width, int height, std::uint32_t colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour | 0xFF000000u);
    return image;
}

// Compares every byte, padding included, and names the first pixel that differs.
inline ::testing::AssertionResult sameImage(const QImage& actual, const QImage& expected)
{
    // Only the size is compared first, not the format, and each row is then compared word by word
    // with alpha included.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "size differs";
    for (int y = 0; y < actual.height(); ++y) {
        const auto* a = reinterpret_cast<const std::uint32_t*>(actual.constScanLine(y));
        const auto* e = reinterpret_cast<const std::uint32_t*>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            if (a[x] != e[x])
                return ::testing::AssertionFailure()
                    << "pixel (" << x << ", " << y << ") is " << std::hex << a[x] << ", expected " << e[x];
        }
    }
    return ::testing::AssertionSuccess();
}

inline std::uint32_t pixelAt(const QImage& image, int x, int y)
{
    // There is no bounds check, and the image must be a 32-bit format.
    return reinterpret_cast<const std::uint32_t*>(image.constScanLine(y))[x];
}
