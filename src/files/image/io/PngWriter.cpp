/*
 * Encodes a Format_RGB32 QImage as an 8-bit RGB PNG through libpng, and collects the ancillary
 * chunks of an existing PNG so they can be written again. writePng makes an Output for libpng to
 * write through, runs encode under setjmp, and destroys the write structs on every path. A failed
 * device write is recorded in Output and turns the result false only after encoding ends.
 * ancillaryPngChunks walks a whole file's chunk list and keeps the chunks whose types writePng
 * does not produce itself; writeAncillary later replays them between the header and the rows.
 */
#include "image/io/PngWriter.h"

#include <QtEndian>

#include <png.h>

namespace {

const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);
// A chunk with 13 data bytes spans 25 bytes in all.
constexpr qsizetype kChunkFrame = 12; // length, type and CRC

// A failed write is remembered rather than raised, so no C++ frame is ever jumped over; libpng
// goes on compressing into nowhere and the save fails at the end.
struct Output {
    QIODevice* device;
    bool failed;
};

void writeToDevice(png_structp png, png_bytep data, size_t length)
{
    auto* out = static_cast<Output*>(png_get_io_ptr(png));
    if (out->failed)
        return;
    const auto* bytes = reinterpret_cast<const char*>(data);
    // Loops because a device may accept fewer bytes than offered. A zero or failed write marks the
    // output failed, and all later data from libpng are then dropped.
    for (qint64 left = qint64(length); left > 0;) {
        const qint64 written = out->device->write(bytes, left);
        if (written <= 0) {
            out->failed = true;
            return;
        }
        bytes += written;
        left -= written;
    }
}

// libpng requires a flush callback; writeToDevice holds no buffer of its own.
void flushDevice(png_structp)
{
}

bool isWrittenHere(QByteArrayView type)
{
    // The four critical types plus pHYs, which encode writes from the raster's own dots per metre.
    return type == "IHDR" || type == "PLTE" || type == "IDAT" || type == "IEND" || type == "pHYs";
}

void writeAncillary(png_structp png, const QByteArray& chunks)
{
    // Relies on the framing that ancillaryPngChunks already checked. png_write_chunk computes a
    // new CRC, so each stored CRC is skipped by the kChunkFrame step.
    for (qsizetype at = 0; at + kChunkFrame <= chunks.size();) {
        const auto length = qsizetype(qFromBigEndian<quint32>(chunks.constData() + at));
        const auto* type = reinterpret_cast<png_const_bytep>(chunks.constData() + at + 4);
        png_write_chunk(png, type, type + 4, size_t(length));
        at += kChunkFrame + length;
    }
}

// All C++ objects live in the caller: libpng errors longjmp back here past C frames only.
bool encode(png_structp png, png_infop info, const QImage& rgb32, const QByteArray& ancillary)
{
    // libpng's default error handler jumps back here, and encode then reports failure.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(rgb32.width()), png_uint_32(rgb32.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Written only when both resolutions are positive, since QImage may carry none.
    if (rgb32.dotsPerMeterX() > 0 && rgb32.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, png_uint_32(rgb32.dotsPerMeterX()), png_uint_32(rgb32.dotsPerMeterY()),
                     PNG_RESOLUTION_METER);
    // Writes the signature, IHDR and pHYs, so the copied chunks follow them and come before the
    // image data.
    png_write_info(png, info);
    writeAncillary(png, ancillary);
    // The raster's 0xffRRGGBB words, as bytes in memory, with the filler byte dropped.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
#else
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
    for (int y = 0; y < rgb32.height(); ++y)
        png_write_row(png, rgb32.constScanLine(y));
    png_write_end(png, info);
    return true;
}

} // namespace

bool writePng(const QImage& rgb32, QIODevice& device, const QByteArray& ancillary)
{
    // Other formats are refused rather than converted.
    if (rgb32.isNull() || rgb32.format() != QImage::Format_RGB32)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    // A null info skips encode, but the write struct is still destroyed below.
    png_infop info = png_create_info_struct(png);
    Output out{&device, false};
    png_set_write_fn(png, &out, writeToDevice, flushDevice);
    const bool encoded = info != nullptr && encode(png, info, rgb32, ancillary);
    png_destroy_write_struct(&png, &info);
    // Both must hold: encoding finished, and every byte reached the device.
    return encoded && !out.failed;
}

QByteArray ancillaryPngChunks(const QByteArray& png)
{
    QByteArray chunks;
    // Anything that does not start with the PNG signature gives an empty result.
    if (!png.startsWith(kSignature))
        return chunks;
    // Trailing bytes too few for a chunk frame are ignored.
    for (qsizetype at = kSignature.size(); at + kChunkFrame <= png.size();) {
        const auto length = qsizetype(qFromBigEndian<quint32>(png.constData() + at));
        // A length reaching past the end makes the whole result empty rather than a partial set.
        if (length > png.size() - at - kChunkFrame)
            return {};
        if (!isWrittenHere(QByteArrayView(png).sliced(at + 4, 4)))
            chunks += png.mid(at, kChunkFrame + length);
        at += kChunkFrame + length;
    }
    return chunks;
}
