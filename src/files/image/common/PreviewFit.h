#pragma once

#include <QSize>

// Whether a picture's own small preview (a camera's EXIF preview, a HEIF thumbnail item) of
// `preview` pixels serves in place of the whole `picture` fitted into `box`: it shows the whole
// picture (the same shape within 1 %) and is at least as big as the picture fitted.
bool previewServes(QSize preview, QSize picture, QSize box);
