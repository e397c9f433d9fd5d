#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <memory>

// The EXIF, IPTC, XMP and ICC profile of a picture file, carried from the file a picture was
// opened from into the files it is saved as. Copies share one unchangeable set; the default is
// empty.
class ImageMetadata {
public:
    // What exiv2 finds in `file`, and its colour profile; empty when there is none or the file
    // cannot be read. Never throws.
    static ImageMetadata readFrom(const QString& file);

    bool isEmpty() const { return !sets_; }

    // The colour profile the pixels are in; empty for sRGB.
    QByteArray iccProfile() const;
    // The same metadata with `profile` as its colour profile: for formats whose profile exiv2
    // does not find, read by the picture's own reader.
    ImageMetadata withIccProfile(const QByteArray& profile) const;

    // An EXIF value as text ("Exif.Photo.LensModel" gives the lens), trimmed; empty when absent.
    QString exifText(const char* key) const;

    // The EXIF as a TIFF-structured block and the XMP packet, described as embeddedIn does, for
    // encoders that carry them themselves; empty when there is none or it cannot be encoded.
    QByteArray exifBlock(QSize size) const;
    QByteArray xmpPacket(QSize size) const;

    // `encoded`, a picture file just encoded in memory, with this metadata written into it: the
    // orientation reset to upright, the pixel dimensions set to `size`, and the embedded preview
    // left out (it would show the picture as it was before editing); a TIFF gets the colour profile
    // too (the writer embeds it in the other formats). When exiv2 cannot write
    // metadata into that format or fails, `encoded` comes back unchanged. Never throws.
    QByteArray embeddedIn(const QByteArray& encoded, QSize size) const;

private:
    struct Sets;
    std::shared_ptr<const Sets> sets_;
};
