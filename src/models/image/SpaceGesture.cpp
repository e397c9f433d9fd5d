/*
 * Tracks one Space press; a drag while it is held cancels the step that release would report.
 */
#include "image/SpaceGesture.h"

void SpaceGesture::press()
{
    held_ = true;
    dragged_ = false;
}

void SpaceGesture::dragged()
{
    if (held_)
        dragged_ = true;
}

bool SpaceGesture::release()
{
    const bool steps = held_ && !dragged_;
    held_ = false;
    dragged_ = false;
    return steps;
}
