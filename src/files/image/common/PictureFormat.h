#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

// The picture formats the program reads.
enum class PictureFormat { Unknown, Jpeg, Png, Gif, Tiff, Bmp, Pcx, Webp, Avif, Heif, Jxl, Raw };

// Bytes of a file's start that decide its format.
inline constexpr qint64 kFormatHeadBytes = 64;

// The format a lower-cased extension (without the dot) names; Unknown for none.
PictureFormat formatOfExtension(const QString& extension);

// The format of a file that starts with `head` and carries `extension`: its content decides, so a
// JPEG named ".png" is a JPEG and a HEIC without an extension is a HEIF. The extension decides
// only what the content cannot: a TIFF-structured camera RAW (DNG, NEF, CR2, ARW, ...) is a RAW
// by its name, and a start that matches no signature is left to the reader the name picks, whose
// own reason then says what is wrong.
PictureFormat detectPictureFormat(const QByteArray& head, const QString& extension);

// The same from the first bytes of `device`, which is left at its start.
PictureFormat detectPictureFormat(QIODevice& device, const QString& extension);

// The lower-cased extension files of `format` are usually named with ("jpg", "tif", ...); empty
// for Unknown and Raw, which have many.
QString usualExtension(PictureFormat format);

// The format's name as a user reads it ("JPEG", "JPEG XL", "Camera RAW").
QString formatName(PictureFormat format);

// Whether a file named with `extension` holds what its name says: false for a JPEG named ".png".
bool extensionFits(PictureFormat format, const QString& extension);

// Whether the format's reader gives the picture as stored, for its EXIF orientation to turn
// (JPEG and TIFF); the other readers turn their pictures themselves.
inline bool turnedByExif(PictureFormat format)
{
    return format == PictureFormat::Jpeg || format == PictureFormat::Tiff;
}

// The lower-cased extensions of camera RAW files.
const QStringList& rawExtensions();
