#include "image/meta/ImageMetadata.h"

#include "image/color/EmbeddedProfile.h"
#include "image/common/EncodedBytes.h"
#include "image/common/ImageLimits.h"
#include "image/common/PictureFormat.h"
#include "names/NativeNames.h"

#include <QFile>
#include <QFileInfo>

#include <exiv2/exiv2.hpp>

#include <mutex>
#include <string>

struct ImageMetadata::Sets {
    Exiv2::ExifData exif;
    Exiv2::IptcData iptc;
    Exiv2::XmpData xmp;
    QByteArray icc;

    bool empty() const { return exif.empty() && iptc.empty() && xmp.empty() && icc.isEmpty(); }
};

namespace {

void prepareExiv2()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Damaged metadata is an ordinary input here, not something to print about.
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
        // HEIF, AVIF and JPEG XL files keep their EXIF and XMP in ISO boxes, read only on request.
        Exiv2::enableBMFF(true);
    });
}

void setIfPresent(Exiv2::XmpData& xmp, const char* key, const std::string& value)
{
    if (xmp.findKey(Exiv2::XmpKey(key)) != xmp.end())
        xmp[key] = value;
}

void setIfPresent(Exiv2::ExifData& exif, const char* key, uint32_t value)
{
    if (exif.findKey(Exiv2::ExifKey(key)) != exif.end())
        exif[key] = value;
}

// The saved picture is upright and may have a new size; the old preview would show what was cut
// away or painted over.
void describeSavedPicture(Exiv2::ExifData& exif, QSize size)
{
    if (exif.empty())
        return;
    Exiv2::ExifThumb(exif).erase();
    exif["Exif.Image.Orientation"] = uint16_t(1);
    exif["Exif.Photo.PixelXDimension"] = uint32_t(size.width());
    exif["Exif.Photo.PixelYDimension"] = uint32_t(size.height());
    setIfPresent(exif, "Exif.Image.ImageWidth", uint32_t(size.width()));
    setIfPresent(exif, "Exif.Image.ImageLength", uint32_t(size.height()));
}

void describeSavedPicture(Exiv2::XmpData& xmp, QSize size)
{
    setIfPresent(xmp, "Xmp.tiff.Orientation", "1");
    setIfPresent(xmp, "Xmp.exif.PixelXDimension", std::to_string(size.width()));
    setIfPresent(xmp, "Xmp.exif.PixelYDimension", std::to_string(size.height()));
    setIfPresent(xmp, "Xmp.tiff.ImageWidth", std::to_string(size.width()));
    setIfPresent(xmp, "Xmp.tiff.ImageLength", std::to_string(size.height()));
}

QByteArray contentsOf(Exiv2::BasicIo& io)
{
    if (io.open() != 0)
        return {};
    const long size = io.size();
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    const bool complete =
        io.seek(0, Exiv2::BasicIo::beg) == 0 && io.read(reinterpret_cast<Exiv2::byte*>(bytes.data()), size) == size;
    io.close();
    return complete ? bytes : QByteArray();
}

// Our own bounded walk finds profiles exiv2 0.27 misses (JPEG chunks out of order, WebP, AVIF).
QByteArray profileOfFile(const QString& file)
{
    QFile device;
    if (!openNamedFile(device, file, QIODevice::ReadOnly))
        return {};
    const QString format = usualExtension(detectPictureFormat(device, QFileInfo(file).suffix().toLower()));
    return readEmbeddedProfile(device, format, encodedBytesLimit(imageAllocationLimit()));
}

// A TIFF carries its profile as a tag of the first directory, which exiv2 writes from the profile
// it is given. The other formats get theirs from the writer after the metadata is in.
void setTiffProfile(Exiv2::Image& image, const QByteArray& icc)
{
    if (!describesRgb(icc) || image.mimeType() != "image/tiff")
        return;
    Exiv2::DataBuf profile(reinterpret_cast<const Exiv2::byte*>(icc.constData()), long(icc.size()));
    image.setIccProfile(profile, false);
}

} // namespace

ImageMetadata ImageMetadata::readFrom(const QString& file)
{
    auto sets = std::make_shared<Sets>();
    try {
        sets->icc = profileOfFile(file);
        prepareExiv2();
        // A FileIo of our own: the factory would treat a name that looks like an address as one.
        Exiv2::BasicIo::AutoPtr io(new Exiv2::FileIo(encodeFileName(file).toStdString()));
        auto image = Exiv2::ImageFactory::open(io);
        if (image.get()) {
            image->readMetadata();
            sets->exif = image->exifData();
            sets->iptc = image->iptcData();
            sets->xmp = image->xmpData();
        }
    } catch (...) {
        // What was read before the failure is kept.
    }
    ImageMetadata metadata;
    if (!sets->empty())
        metadata.sets_ = std::move(sets);
    return metadata;
}

QByteArray ImageMetadata::embeddedIn(const QByteArray& encoded, QSize size) const
{
    if (!sets_)
        return encoded;
    try {
        prepareExiv2();
        auto image =
            Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(encoded.constData()), long(encoded.size()));
        if (!image.get())
            return encoded;
        image->readMetadata();
        Exiv2::ExifData exif = sets_->exif;
        describeSavedPicture(exif, size);
        Exiv2::XmpData xmp = sets_->xmp;
        describeSavedPicture(xmp, size);
        image->setExifData(exif);
        setTiffProfile(*image, sets_->icc);
        image->setIptcData(sets_->iptc);
        image->setXmpData(xmp);
        image->writeMetadata();
        const QByteArray written = contentsOf(image->io());
        return written.isEmpty() ? encoded : written;
    } catch (...) {
        return encoded;
    }
}

QByteArray ImageMetadata::iccProfile() const
{
    return sets_ ? sets_->icc : QByteArray();
}

ImageMetadata ImageMetadata::withIccProfile(const QByteArray& profile) const
{
    auto sets = sets_ ? std::make_shared<Sets>(*sets_) : std::make_shared<Sets>();
    sets->icc = profile;
    ImageMetadata metadata;
    if (!sets->empty())
        metadata.sets_ = std::move(sets);
    return metadata;
}

QByteArray ImageMetadata::exifBlock(QSize size) const
{
    if (!sets_ || sets_->exif.empty())
        return {};
    try {
        Exiv2::ExifData exif = sets_->exif;
        describeSavedPicture(exif, size);
        Exiv2::Blob blob;
        Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, exif);
        return QByteArray(reinterpret_cast<const char*>(blob.data()), qsizetype(blob.size()));
    } catch (...) {
        return {};
    }
}

QByteArray ImageMetadata::xmpPacket(QSize size) const
{
    if (!sets_ || sets_->xmp.empty())
        return {};
    try {
        prepareExiv2();
        Exiv2::XmpData xmp = sets_->xmp;
        describeSavedPicture(xmp, size);
        std::string packet;
        if (Exiv2::XmpParser::encode(packet, xmp) != 0)
            return {};
        return QByteArray::fromStdString(packet);
    } catch (...) {
        return {};
    }
}

QString ImageMetadata::exifText(const char* key) const
{
    if (!sets_)
        return {};
    try {
        const auto found = sets_->exif.findKey(Exiv2::ExifKey(key));
        if (found == sets_->exif.end())
            return {};
        return QString::fromStdString(found->toString()).trimmed();
    } catch (...) {
        return {};
    }
}
