#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

// libjpeg's error handling for our readers and writers: errors jump back to the caller's setjmp
// instead of exiting, nothing is printed, and a truncated stream counts as an error.
struct JpegErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    // libjpeg's text for the error that ended the work.
    char message[JMSG_LENGTH_MAX];
};

jpeg_error_mgr* initJpegErrorManager(JpegErrorManager& manager);
