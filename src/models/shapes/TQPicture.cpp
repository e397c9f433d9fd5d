/*
 * Picture shape whose bitmap, set by the caller, is drawn into the box of two points. FitRect
 * gives the largest rectangle with the bitmap's proportions that fits the box, centred in it.
 * Without a box or bitmap, Draw returns before anything, decoration included.
 */
#include "shapes/TQPicture.h"

#include "shapes/InitShapeProperties.h"
#include "shapes/ShapeMath.h"

#include <QPainter>

TQPicture::TQPicture(const InitShapeProperties& Init, float ImageRatio)
    : TQShape(qsPicture, Init, ImageRatio)
{
    const double ratio = ImageRatio;
    const double x = Init.InitCoordX[0] * ratio;
    const double y = Init.InitCoordY[0] * ratio;
    // The second point lies 100 unscaled units right of and below the first: InitCoordX[0] = 10 at
    // ratio 2 gives x values 20 and 220.
    QPoints = {QPoint(roundToInt(x), roundToInt(y)), QPoint(roundToInt(x + 100 * ratio), roundToInt(y + 100 * ratio))};
    CreateRect();
}

std::unique_ptr<TQShape> TQPicture::Clone() const
{
    return CloneOf(*this);
}

::QRect TQPicture::FitRect(const EdgeRect& Box, QSize BitmapSize)
{
    const qint64 w = Box.width();
    const qint64 h = Box.height();
    const qint64 bw = BitmapSize.width();
    const qint64 bh = BitmapSize.height();
    if (w < 1 || h < 1 || bw < 1 || bh < 1)
        return {};
    qint64 width = w;
    qint64 height = h;
    // Aspect ratios are compared by cross-multiplying in 64 bits: box 200×100 and bitmap 50×50
    // give 10000 >= 5000, so the width becomes 100 and the left edge moves in by 50.
    if (w * bh >= h * bw)
        width = h * bw / bh;
    else
        height = w * bh / bw;
    return ::QRect(clampToInt(Box.Left + (w - width) / 2), clampToInt(Box.Top + (h - height) / 2), clampToInt(width),
                   clampToInt(height));
}

void TQPicture::Draw(QPainter& Canvas, int FocusedCount)
{
    if (QRect.width() < 1 || QRect.height() < 1 || QBitmap.isEmpty())
        return;
    const ::QRect target = FitRect(QRect, QBitmap.image().size());
    if (!target.isEmpty())
        Canvas.drawImage(target, QBitmap.drawable());
    TQShape::Draw(Canvas, FocusedCount);
}
