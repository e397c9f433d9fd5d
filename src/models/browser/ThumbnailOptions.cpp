/*
 * Builds the thumbnail filter string from the eight extension switches, derives the listing
 * patterns from it, and stores the options as a fixed sequence of fields. read checks the sizes,
 * fills the switches and then calls rebuildFilter, so after a successful read Filter follows the
 * switches that were read. The order of the patterns decides the order of the groups in the folder
 * listing.
 */
#include "browser/ThumbnailOptions.h"

#include "image/common/PictureFormat.h"
#include "records/RecordReader.h"
#include "records/RecordWriter.h"
#include "shapes/RecordFields.h"

const std::array<const char*, 8> ThumbnailOptions::Extensions = {"jpg", "jpeg", "png", "gif",
                                                                 "tif", "tiff", "pcx", "bmp"};

const QStringList& ThumbnailOptions::newerExtensions()
{
    // The list is built once, on the first call.
    static const QStringList extensions = QStringList{"webp", "avif", "avifs", "heic", "heif", "jxl"} + rawExtensions();
    return extensions;
}

const QString ThumbnailOptions::StartFilter =
    "All Files (*.gif;*.pcx;*.png;*.jpg;*.jpeg;*.bmp;*.tif;*.tiff)|*.gif;*.pcx;*.png;*.jpg;*.jpeg;*.bmp;*.tif;*.tiff";

void ThumbnailOptions::rebuildFilter()
{
    QStringList list;
    // The order is that of Extensions, not of StartFilter: with all eight switches on the result
    // is "All Files (*.jpg;*.jpeg;*.png;...)|*.jpg;*.jpeg;*.png;...". With every switch off, the
    // part after the bar is empty.
    for (size_t i = 0; i < Extensions.size(); ++i)
        if (ExtArr[i])
            list << QStringLiteral("*.") + Extensions[i];
    const QString joined = list.join(';');
    Filter = "All Files (" + joined + ")|" + joined;
}

QStringList ThumbnailOptions::patterns() const
{
    // Only the text after the first bar holds patterns. Without a bar there are none, not even the
    // newer types'.
    const qsizetype bar = Filter.indexOf('|');
    if (bar < 0)
        return {};
    // SkipEmptyParts makes an empty pattern part give no patterns rather than one empty pattern.
    QStringList list = Filter.mid(bar + 1).split(';', Qt::SkipEmptyParts);
    for (const QString& extension : newerExtensions())
        list << QStringLiteral("*.") + extension;
    return list;
}

bool ThumbnailOptions::write(RecordWriter& QFileStream) const
{
    bool ok = QFileStream.writeBool(AsButtons) && QFileStream.writeUInt8(TitlePlacement)
        && QFileStream.writeInt32(MaxWidth) && QFileStream.writeInt32(MaxHeight) && QFileStream.writeUInt32(Color)
        && QFileStream.writeUInt32(TitleColor) && QFileStream.writeUInt32(FontColor)
        && QFileStream.writeUInt32(SelectedBackColor) && QFileStream.writeUInt32(SelectedTextColor);
    // The eight switches follow the colors in Extensions order, and `ok` stops further writes
    // after a failure.
    for (bool flag : ExtArr)
        ok = ok && QFileStream.writeBool(flag);
    return ok;
}

bool ThumbnailOptions::read(RecordReader& QFileStream)
{
    qint32 width = 0, height = 0;
    // A width or height outside 30 to 600 fails the read before MaxWidth and MaxHeight change.
    if (!QFileStream.readBool(AsButtons) || !readEnum(QFileStream, TitlePlacement, Down)
        || !QFileStream.readInt32(width) || !QFileStream.readInt32(height) || width < 30 || width > 600 || height < 30
        || height > 600)
        return false;
    MaxWidth = width;
    MaxHeight = height;
    if (!QFileStream.readUInt32(Color) || !QFileStream.readUInt32(TitleColor) || !QFileStream.readUInt32(FontColor)
        || !QFileStream.readUInt32(SelectedBackColor) || !QFileStream.readUInt32(SelectedTextColor))
        return false;
    // A failure here can leave some switches already read and Filter not rebuilt.
    for (bool& flag : ExtArr)
        if (!QFileStream.readBool(flag))
            return false;
    rebuildFilter();
    return true;
}
