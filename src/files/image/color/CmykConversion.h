#pragma once

#include <QByteArray>
#include <QRgb>

#include <memory>
#include <optional>

// CMYK pixels to sRGB through a CMYK profile instead of a formula: the picture's own profile,
// or the standard one when it has none. The standard one is the default CMYK profile Debian
// ships with Ghostscript (package libgs-common), a coated-paper press profile; lcms2 has none
// built in.
class CmykConversion {
public:
    // `profile` is the file's embedded one (anything but a CMYK profile counts as none);
    // `inverted` for Adobe's files, which store 255 minus the ink. Nothing when no CMYK profile
    // can be had: the caller's own formula serves then. Made once per picture.
    static std::optional<CmykConversion> make(const QByteArray& profile, bool inverted);

    // `count` pixels of C, M, Y, K bytes into opaque pixels; any thread.
    void convertRow(const uchar* cmyk, QRgb* out, qsizetype count) const;

    struct Transform;

private:
    explicit CmykConversion(std::shared_ptr<const Transform> transform);

    std::shared_ptr<const Transform> transform_;
};

// The standard CMYK profile's bytes, read once; empty when it is not installed.
QByteArray standardCmykProfile();
