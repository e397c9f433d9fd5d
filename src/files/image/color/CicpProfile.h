#pragma once

#include <QByteArray>

// The chromaticities (x, y) of a colour space's primaries and white point.
struct Chromaticities {
    double redX, redY, greenX, greenY, blueX, blueY, whiteX, whiteY;
};

// An ICC profile for pixels whose colours are named by code points (ITU-T H.273), as AVIF and
// HEIF files without an ICC profile name them: phones tag Display P3 this way. `transfer` is the
// transfer characteristics' number. Empty for sRGB itself (BT.709 primaries with an sRGB-like or
// unspecified transfer) and for transfers a curve profile cannot hold (PQ, HLG, …): PQ and HLG
// pictures are tone-mapped into sRGB by their readers, the rest taken as sRGB.
QByteArray profileForCicp(const Chromaticities& primaries, int transfer);
