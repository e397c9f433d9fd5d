#pragma once

#include <QRgb>

// A colour channel of straight (not premultiplied) alpha composited over white, rounded.
inline uint channelOverWhite(uint channel, uint alpha)
{
    return (channel * alpha + 255 * (255 - alpha) + 127) / 255;
}

inline QRgb rgbOverWhite(uint red, uint green, uint blue, uint alpha)
{
    return qRgb(int(channelOverWhite(red, alpha)), int(channelOverWhite(green, alpha)),
                int(channelOverWhite(blue, alpha)));
}
