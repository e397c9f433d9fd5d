/*
 * Encodes a QImage as a JPEG into a QIODevice. writeJpeg converts the picture to RGB32 and sets up
 * a heap-allocated DeviceDestination. encode then drives libjpeg row by row, and any libjpeg error
 * jumps back to its setjmp. Output gathers in a 64 KiB buffer that writeOut flushes when it is
 * full and at the end. The result is false on a libjpeg error or on any short device write.
 */
#include "image/io/JpegWriter.h"

#include "image/io/JpegErrorManager.h"

#include <array>
#include <memory>

namespace {

// The X variants read four bytes per pixel and ignore the unused one, matching RGB32's memory
// order on either byte order.
constexpr J_COLOR_SPACE kRgb32ColorSpace = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
constexpr size_t kBufferSize = 64 * 1024;

// Writes to a QIODevice; a failed write is remembered rather than raised, so no C++ frame is
// ever jumped over.
struct DeviceDestination {
    jpeg_destination_mgr pub;
    QIODevice* device;
    std::array<JOCTET, kBufferSize> buffer;
    bool failed;
};

DeviceDestination* destinationOf(j_compress_ptr cinfo)
{
    return reinterpret_cast<DeviceDestination*>(cinfo->dest);
}

void writeOut(DeviceDestination* dest, size_t count)
{
    // After the first short write nothing more is written, but the buffer is still reset so
    // libjpeg can run to its end; encode then reports the failure.
    if (!dest->failed
        && dest->device->write(reinterpret_cast<const char*>(dest->buffer.data()), qint64(count)) != qint64(count))
        dest->failed = true;
    dest->pub.next_output_byte = dest->buffer.data();
    dest->pub.free_in_buffer = kBufferSize;
}

void initDestination(j_compress_ptr cinfo)
{
    DeviceDestination* dest = destinationOf(cinfo);
    dest->pub.next_output_byte = dest->buffer.data();
    dest->pub.free_in_buffer = kBufferSize;
}

boolean emptyBuffer(j_compress_ptr cinfo)
{
    writeOut(destinationOf(cinfo), kBufferSize);
    return TRUE;
}

void termDestination(j_compress_ptr cinfo)
{
    DeviceDestination* dest = destinationOf(cinfo);
    // Only the filled part is flushed: kBufferSize minus what is still free.
    writeOut(dest, kBufferSize - dest->pub.free_in_buffer);
}

void initDeviceDestination(DeviceDestination& dest, QIODevice& device)
{
    dest.pub.init_destination = initDestination;
    dest.pub.empty_output_buffer = emptyBuffer;
    dest.pub.term_destination = termDestination;
    dest.device = &device;
    dest.failed = false;
}

// All C++ objects live in the caller: libjpeg errors longjmp back here past C frames only.
bool encode(jpeg_compress_struct& cinfo, DeviceDestination& dest, const QImage& image, int quality)
{
    JpegErrorManager errors;
    cinfo.err = initJpegErrorManager(errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    cinfo.dest = &dest.pub;
    cinfo.image_width = JDIMENSION(image.width());
    cinfo.image_height = JDIMENSION(image.height());
    cinfo.input_components = 4;
    cinfo.in_color_space = kRgb32ColorSpace;
    jpeg_set_defaults(&cinfo);
    // TRUE forces baseline-compatible quantization tables.
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<uchar*>(image.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return !dest.failed;
}

} // namespace

bool writeJpeg(const QImage& image, QIODevice& device, int quality)
{
    if (image.isNull())
        return false;
    const QImage rgb32 = image.convertToFormat(QImage::Format_RGB32);
    // On the heap because the struct holds a 64 KiB buffer.
    auto dest = std::make_unique<DeviceDestination>();
    initDeviceDestination(*dest, device);
    jpeg_compress_struct cinfo;
    return encode(cinfo, *dest, rgb32, quality);
}
