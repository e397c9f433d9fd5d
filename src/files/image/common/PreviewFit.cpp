/*
 * Decides whether an embedded preview can stand in for decoding the full picture at a given box
 * size.
 */
#include "image/common/PreviewFit.h"

#include <cstdlib>

namespace {

bool sameShape(QSize preview, QSize picture)
{
    const qint64 across = qint64(preview.width()) * picture.height();
    const qint64 down = qint64(preview.height()) * picture.width();
    // Cross-multiplied in 64 bits: 160x120 against 4000x3000 gives 480000 both ways, and up to 1 %
    // difference passes.
    return std::llabs(across - down) * 100 <= down;
}

} // namespace

bool previewServes(QSize preview, QSize picture, QSize box)
{
    if (box.isEmpty() || picture.isEmpty() || preview.isEmpty())
        return false;
    // boundedTo means a box larger than the picture never asks for more than its full size.
    const QSize needed = picture.scaled(box, Qt::KeepAspectRatio).boundedTo(picture);
    return sameShape(preview, picture) && preview.width() >= needed.width() && preview.height() >= needed.height();
}
