#pragma once

#include <QtGlobal>

// Largest decoded picture any reader accepts, so a forged header cannot demand a huge allocation.
inline constexpr int kImageAllocationLimitMb = 1024;

inline bool fitsImageAllocationLimit(qint64 width, qint64 height)
{
    constexpr qint64 limitBytes = qint64(kImageAllocationLimitMb) * 1024 * 1024;
    return width > 0 && height > 0 && width <= limitBytes / 4 / height;
}
