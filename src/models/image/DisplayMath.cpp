/*
 * Converts between the image and the control that shows it: the fit ratio, the border pen width,
 * control points to image pixels and the scroll position after a rescale. All rounding goes
 * through nearest, which sends halves to the even neighbour.
 */
#include "image/DisplayMath.h"

#include <algorithm>

float calcImageRatio(bool proportional, bool fitMode, QSize bitmap, QSize control)
{
    if (!proportional || !fitMode || bitmap.height() <= 0 || control.height() <= 0)
        return 1.0f;
    const double bw = bitmap.width();
    const double bh = bitmap.height();
    const double cw = control.width();
    const double ch = control.height();
    // The displayed width is the control's width when the picture is relatively wider, else the
    // control's height times the aspect: 2000 x 1000 in 500 x 500 gives 500, so the ratio is 4.
    const int displayed = bw / bh > cw / ch ? control.width() : nearest(ch / bh * bw);
    return displayed > 0 ? static_cast<float>(bw / displayed) : 1.0f;
}

int borderPenWidth(int borderWidth, float imageRatio)
{
    // At least 2 pixels: border 5 at ratio 4 gives 20.
    return std::max(2, nearest(static_cast<double>(borderWidth * imageRatio)));
}

QPoint convertCoord(QPoint controlPoint, QSize control, QSize bitmap)
{
    const int bw = bitmap.width();
    const int bh = bitmap.height();
    if (bw == 0 || bh == 0)
        return controlPoint;
    const double sx = double(control.width()) / bw;
    const double sy = double(control.height()) / bh;
    const double s = sx < sy ? sx : sy;
    const float ox = static_cast<float>((control.width() - bw * s) / 2);
    const float oy = static_cast<float>((control.height() - bh * s) / 2);
    return QPoint(nearest((controlPoint.x() - ox) / s), nearest((controlPoint.y() - oy) / s));
}

int scaledScrollPosition(int viewSize, int oldControlSize, int newControlSize, int position, float factor)
{
    if (viewSize >= newControlSize || oldControlSize < viewSize)
        return 0;
    return nearest(static_cast<double>(position * factor));
}
