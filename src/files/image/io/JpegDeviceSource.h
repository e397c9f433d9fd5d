#pragma once

#include <QIODevice>

#include <array>
#include <cstdio>

#include <jpeglib.h>

// A libjpeg data source that pulls the compressed data from a device in blocks, so a decode
// never holds the whole file and stops at the first failed read (a cancelled decode's device
// fails its reads). The end of the data is reported as libjpeg's "Premature end of JPEG file".
struct JpegDeviceSource {
    jpeg_source_mgr pub;
    QIODevice* device;
    std::array<JOCTET, 64 * 1024> buffer;
};

// Makes `source` the data source of `cinfo`; both must outlive the decode.
void useJpegDeviceSource(jpeg_decompress_struct& cinfo, JpegDeviceSource& source, QIODevice& device);
