#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <memory>

// The EXIF, IPTC and XMP of a picture file, carried from the file a picture was opened from into
// the files it is saved as. Copies share one unchangeable set; the default is empty.
class ImageMetadata {
public:
    // What exiv2 finds in `file`; empty when there is none or the file cannot be read. Never throws.
    static ImageMetadata readFrom(const QString& file);

    bool isEmpty() const { return !sets_; }

    // `encoded`, a picture file just encoded in memory, with this metadata written into it: the
    // orientation reset to upright, the pixel dimensions set to `size`, and the embedded preview
    // left out (it would show the picture as it was before editing). When exiv2 cannot write
    // metadata into that format or fails, `encoded` comes back unchanged. Never throws.
    QByteArray embeddedIn(const QByteArray& encoded, QSize size) const;

private:
    struct Sets;
    std::shared_ptr<const Sets> sets_;
};
