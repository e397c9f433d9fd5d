/*
 * Writes an image as a single-image, non-animated GIF: oversized sides are rejected, indexForGif
 * turns the picture into indices, and its palette becomes the global table that the one image
 * uses.
 */
#include "image/io/GifWriter.h"

#include "image/io/GifEncoder.h"
#include "image/io/IndexedPicture.h"

bool writeGif(const QImage& image, QIODevice& device)
{
    if (image.isNull() || image.width() > GifEncoder::MaxSide || image.height() > GifEncoder::MaxSide)
        return false;
    IndexedPicture picture;
    if (!indexForGif(image, picture))
        return false;
    GifEncoder encoder(device);
    return encoder.begin(QSize(picture.width, picture.height), picture.palette, false, false)
        && encoder.addImage(picture, false, nullptr) && encoder.finish();
}
