#pragma once

#include <tiffio.h>

// What the TIFF reader and writer both hand libtiff: client procedures that have nothing to do
// for a device (no close, no mapping) and owners of libtiff's handles.
inline int tiffCloseNothing(thandle_t)
{
    return 0;
}

inline int tiffMapNothing(thandle_t, void**, toff_t*)
{
    return 0;
}

inline void tiffUnmapNothing(thandle_t, void*, toff_t)
{
}

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

struct TiffOptionsFree {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};
