/*
 * Sends the opening and probing of animations to the class for each PictureFormat; a format
 * without a class gives null or false.
 */
#include "image/io/PictureAnimations.h"

#include "image/io/AvifAnimation.h"
#include "image/io/GifAnimation.h"
#include "image/io/JxlAnimation.h"
#include "image/io/WebpAnimation.h"

std::unique_ptr<AnimationFrames> openAnimation(PictureFormat format, std::unique_ptr<QIODevice> device,
                                               qint64 maxRasterBytes, QString* reason)
{
    // The reason is cleared first, so after a null result only the format's own open can have
    // filled it in.
    if (reason)
        reason->clear();
    switch (format) {
    case PictureFormat::Gif:
        // Only the GIF animation takes over the device. For the others, the device is destroyed
        // when this function returns, so they must read what they need while opening.
        return GifAnimation::open(std::move(device), maxRasterBytes, reason);
    case PictureFormat::Webp:
        return WebpAnimation::open(*device, maxRasterBytes, reason);
    case PictureFormat::Avif:
        return AvifAnimation::open(*device, maxRasterBytes, reason);
    case PictureFormat::Jxl:
        return JxlAnimation::open(*device, maxRasterBytes, reason);
    default:
        return nullptr;
    }
}

bool holdsAnimation(PictureFormat format, QIODevice& device)
{
    switch (format) {
    case PictureFormat::Gif:
        return GifAnimation::holdsAnimation(device);
    case PictureFormat::Webp:
        return WebpAnimation::holdsAnimation(device);
    case PictureFormat::Avif:
        return AvifAnimation::holdsAnimation(device);
    case PictureFormat::Jxl:
        return JxlAnimation::holdsAnimation(device);
    default:
        return false;
    }
}
