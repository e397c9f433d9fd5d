#include "image/io/JpegErrorManager.h"

#include <jerror.h>

namespace {

[[noreturn]] void jumpOut(j_common_ptr cinfo)
{
    auto* manager = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    cinfo->err->format_message(cinfo, manager->message);
    std::longjmp(manager->jump, 1);
}

void emitMessage(j_common_ptr cinfo, int level)
{
    // libjpeg pads a short file with grey and only warns; a short file is broken for us.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        jumpOut(cinfo);
}

void outputNothing(j_common_ptr)
{
}

} // namespace

jpeg_error_mgr* initJpegErrorManager(JpegErrorManager& manager)
{
    jpeg_std_error(&manager.pub);
    manager.pub.error_exit = jumpOut;
    manager.pub.emit_message = emitMessage;
    manager.pub.output_message = outputNothing;
    manager.message[0] = '\0';
    return &manager.pub;
}
