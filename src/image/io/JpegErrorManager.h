#pragma once

#include <cstddef>
#include <cstdio>
#include <csetjmp>

#include <jpeglib.h>

// libjpeg's error handling for our readers and writers: errors jump back to the caller's setjmp
// instead of exiting, nothing is printed, and a truncated stream counts as an error.
struct JpegErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

jpeg_error_mgr* initJpegErrorManager(JpegErrorManager& manager);
