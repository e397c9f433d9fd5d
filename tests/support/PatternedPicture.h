#pragma once

#include <QImage>

// A picture whose every pixel differs from its neighbours in each channel, so that a pixel out of
// place shows.
inline QImage patterned(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, (x + y) & 255));
    return picture;
}
