/*
 * Builds short display texts: a byte size in whole binary units, a path elided at its front, image
 * dimensions, and a file's size taken from pathStatus.
 */
#include "image/StatusText.h"

#include "names/NativeNames.h"
#include "text/MessageTable.h"

QString fileSizeText(qint64 size)
{
    constexpr qint64 kb = 1024;
    constexpr qint64 mb = kb * 1024;
    constexpr qint64 gb = mb * 1024;
    // Each unit divides with truncation, so 1536 bytes shows as 1 Kb and 1048575 as 1023 Kb; a
    // negative size gives an empty string.
    if (size < 0)
        return {};
    if (size < kb)
        return QString::number(size) + ' ' + msg(Msg::UnitBytes);
    if (size < mb)
        return QString::number(size / kb) + ' ' + msg(Msg::UnitKb);
    if (size < gb)
        return QString::number(size / mb) + ' ' + msg(Msg::UnitMb);
    return QString::number(size / gb) + ' ' + msg(Msg::UnitGb);
}

QString elidePathFront(const QString& path, int room, const std::function<int(const QString&)>& textWidth)
{
    if (textWidth(path) <= room)
        return path;
    QString tail = path;
    // Drops one leading character at a time until the ellipsis and tail fit; if nothing fits, the
    // result is the bare ellipsis.
    while (!tail.isEmpty()) {
        tail.remove(0, 1);
        if (textWidth("..." + tail) <= room)
            break;
    }
    return "..." + tail;
}

QString imageSizeText(int width, int height)
{
    return msg(Msg::Width) + ": " + QString::number(width) + "; " + msg(Msg::Height) + ": " + QString::number(height)
        + ";";
}

qint64 FileSizeOf(const QString& path)
{
    const PathStatus status = pathStatus(path);
    // Any kind but Missing returns the size pathStatus reported.
    return status.kind != PathKind::Missing ? status.size : -1;
}
