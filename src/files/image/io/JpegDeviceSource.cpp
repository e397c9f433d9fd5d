/*
 * Adapts a QIODevice to libjpeg's source manager: useJpegDeviceSource installs callbacks that
 * refill a fixed buffer from the device on demand.
 */
#include "image/io/JpegDeviceSource.h"

#include <jerror.h>

namespace {

JpegDeviceSource& sourceOf(j_decompress_ptr cinfo)
{
    // Valid because pub is the first member, so both share one address.
    return *reinterpret_cast<JpegDeviceSource*>(cinfo->src);
}

void initSource(j_decompress_ptr)
{
}

boolean fillInputBuffer(j_decompress_ptr cinfo)
{
    JpegDeviceSource& source = sourceOf(cinfo);
    const qint64 got = source.device->read(reinterpret_cast<char*>(source.buffer.data()), qint64(source.buffer.size()));
    // A read error leaves through libjpeg's error exit and never returns.
    if (got < 0)
        ERREXIT(cinfo, JERR_FILE_READ);
    if (got == 0) {
        // JpegErrorManager turns this warning into a jump; otherwise the fake end marker lets
        // libjpeg finish.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        // libjpeg's own sources end a short stream with a fake end marker too.
        source.buffer[0] = 0xFF;
        source.buffer[1] = JPEG_EOI;
        source.pub.bytes_in_buffer = 2;
    } else {
        source.pub.bytes_in_buffer = size_t(got);
    }
    source.pub.next_input_byte = source.buffer.data();
    return TRUE;
}

void skipInputData(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    JpegDeviceSource& source = sourceOf(cinfo);
    // Whole buffers are dropped and refilled until the rest of the skip fits.
    while (size_t(count) > source.pub.bytes_in_buffer) {
        count -= long(source.pub.bytes_in_buffer);
        fillInputBuffer(cinfo);
    }
    source.pub.next_input_byte += count;
    source.pub.bytes_in_buffer -= size_t(count);
}

void termSource(j_decompress_ptr)
{
}

} // namespace

void useJpegDeviceSource(jpeg_decompress_struct& cinfo, JpegDeviceSource& source, QIODevice& device)
{
    source.device = &device;
    source.pub.init_source = initSource;
    source.pub.fill_input_buffer = fillInputBuffer;
    source.pub.skip_input_data = skipInputData;
    source.pub.resync_to_restart = jpeg_resync_to_restart;
    source.pub.term_source = termSource;
    // An empty buffer makes libjpeg call fillInputBuffer first.
    source.pub.bytes_in_buffer = 0;
    source.pub.next_input_byte = nullptr;
    cinfo.src = &source.pub;
}
