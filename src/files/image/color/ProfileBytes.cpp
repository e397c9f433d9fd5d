/*
 * Serialises an lcms2 profile in two calls: the first, with no buffer, only reports the size to
 * allocate.
 */
#include "image/color/ProfileBytes.h"

#include <lcms2.h>

QByteArray profileBytes(void* profile)
{
    cmsUInt32Number size = 0;
    if (!profile || !cmsSaveProfileToMem(profile, nullptr, &size))
        return {};
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    return cmsSaveProfileToMem(profile, bytes.data(), &size) ? bytes : QByteArray();
}
