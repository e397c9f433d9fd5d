/*
 * Builds repeatable test pictures and measures how far a decoded picture is from its source, for
 * the image I/O tests. Both generators seed a std::mt19937, so one seed always yields the same
 * pixels, and they fill each 32-bit row directly through scanLine. The comparison helpers look at
 * red, green and blue only and never at alpha. printedLike judges a colour against a pure target
 * by channel ordering with a margin, not by exact values.
 */
#include "ImageIoTestSupport.h"

#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <random>

QImage photoLike(int width, int height, quint32 seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> jitter(-6, 6);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Red ramps 40..200 across x and green 30..210 down y. max(..., 1) keeps a one-pixel
            // side from dividing by zero. The ±6 jitter can leave 0..255, hence the clamp.
            const int r = 40 + 160 * x / std::max(width - 1, 1) + jitter(random);
            const int g = 30 + 180 * y / std::max(height - 1, 1) + jitter(random);
            // Blue follows a diagonal sawtooth of period 97: (x + y) % 97 of 0 gives 83 and of 96
            // gives 173, before jitter.
            const int b = 128 + 90 * ((x + y) % 97) / 96 - 45 + jitter(random);
            row[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    return image;
}

QImage noise(int width, int height, quint32 seed)
{
    std::mt19937 random(seed);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Each pixel takes the low 24 bits of one draw as RGB, and alpha is forced to 0xFF so the
        // picture stays opaque.
        for (int x = 0; x < width; ++x)
            row[x] = 0xFF000000u | (random() & 0xFFFFFFu);
    }
    return image;
}

QString fixturePath(const QString& name)
{
    // VISTREL_TEST_DATA must be a string literal, since it is joined with "/io/" at compile time;
    // name is appended unchanged.
    return QStringLiteral(VISTREL_TEST_DATA "/io/") + name;
}

int maxChannelDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return std::numeric_limits<int>::max();
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // pixel() returns ARGB whatever the storage format, so pictures of different formats
            // can be compared.
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max(
                {worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return worst;
}

double meanChannelDifference(const QImage& a, const QImage& b)
{
    // b is read at a's coordinates, so callers pass same-sized pictures; the tests assert the
    // sizes first.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    // This is the average absolute error per channel: a single pixel off by (3, 0, 0) averages
    // 1.0.
    return sum / (3.0 * a.width() * a.height());
}

bool isOpaqueRgb32(const QImage& image)
{
    // The format is checked first because only then is the fourth byte a padding byte to test.
    if (image.format() != QImage::Format_RGB32)
        return false;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (!std::all_of(row, row + image.width(), [](QRgb p) { return qAlpha(p) == 255; }))
            return false;
    }
    return true;
}

bool printedLike(QRgb got, QRgb want)
{
    constexpr int kMargin = 80;
    const int channels[3] = {qRed(got), qGreen(got), qBlue(got)};
    const bool full[3] = {qRed(want) == 255, qGreen(want) == 255, qBlue(want) == 255};
    // For want = red, red is full and green and blue are empty. got = (200, 90, 110) gives
    // lowestFull 200 and highestEmpty 110, and 200 >= 110 + 80 passes.
    int lowestFull = 255, highestEmpty = 0;
    for (int i = 0; i < 3; ++i) {
        if (full[i])
            lowestFull = std::min(lowestFull, channels[i]);
        else
            highestEmpty = std::max(highestEmpty, channels[i]);
    }
    // White has no empty channel to compare against, so every channel must reach 200 instead. A
    // want with no full channel leaves lowestFull at 255, which passes while every channel is at
    // most 175.
    if (full[0] && full[1] && full[2])
        return lowestFull >= 200;
    return lowestFull >= highestEmpty + kMargin;
}
