#pragma once

#include <QByteArray>

// A wide-gamut camera profile as colord ships it (Adobe RGB); empty when colord-data is missing,
// and the benchmarks that need it say so.
QByteArray benchCameraProfile();

inline constexpr const char* kNoBenchCameraProfile = "AdobeRGB1998.icc (colord-data) is not installed";
