#pragma once

#include <QByteArray>

// The ICC profile of an AVIF, HEIF or JPEG XL file held whole in memory, as its library reports
// it; empty when there is none or the file cannot be parsed. For JPEG XL it is the profile of the
// pixels as libjxl decodes them.
QByteArray avifProfile(const QByteArray& file);
QByteArray heifProfile(const QByteArray& file);
QByteArray jxlProfile(const QByteArray& file);
