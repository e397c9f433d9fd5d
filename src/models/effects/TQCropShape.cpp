/*
 * Keeps the crop and red-eye frame as two corner points plus the QRect box built from them. Every
 * change to the points ends in CreateRect, so QRect stays in step with them, and so do the frame
 * and handle rectangles inflated from it by QPointLen. Hits are tested against the outer rectangle
 * and a square handle around each point, and the frame is drawn in a fixed pen colour.
 */
#include "effects/TQCropShape.h"

#include "shapes/CanvasPrimitives.h"
#include "shapes/InitShapeProperties.h"
#include "shapes/ShapeMath.h"
#include "shapes/ShapePen.h"
#include "shapes/TQShape.h"

#include <QPainter>

#include <algorithm>

void TQCropShape::SetInitialStyle(const InitShapeProperties& Init)
{
    QPointColor = Init.InitPointColor;
    QRectStyle = Init.InitRectStyle;
}

void TQCropShape::SetHandles(const InitShapeProperties& Init, float ImageRatio)
{
    // Handles stay at least 3 long and 1 wide however small the ratio makes them.
    QPointLen = std::max(3, ScaleByRatio(Init.InitPointLen, ImageRatio));
    QPointWidth = std::max(1, ScaleByRatio(Init.InitPointWidth, ImageRatio));
}

void TQCropShape::OpenForCrop(const InitShapeProperties& Init, float ImageRatio)
{
    ShapeType = qcsRectangle;
    SetHandles(Init, ImageRatio);
    QPoints = {QPoint(ScaleByRatio(Init.InitCoordX[0], ImageRatio), ScaleByRatio(Init.InitCoordY[0], ImageRatio)),
               QPoint(ScaleByRatio(Init.InitCoordX[1], ImageRatio), ScaleByRatio(Init.InitCoordY[1], ImageRatio))};
    CreateRect();
}

void TQCropShape::OpenForRedEyes(const InitShapeProperties& Init, float ImageRatio, QSize Picture)
{
    ShapeType = qcsRectangle;
    SetHandles(Init, ImageRatio);
    const int l = QPointLen;
    // Example QPointLen 3 on a 600 x 400 picture: points (6, 6) and (94, 94), whose frame reaches
    // 3 ... 97.
    QPoints = {QPoint(2 * l, 2 * l),
               QPoint(std::min(Picture.width(), 100) - 2 * l, std::min(Picture.height(), 100) - 2 * l)};
    CreateRect();
}

void TQCropShape::Move(int DX, int DY)
{
    for (QPoint& p : QPoints)
        p = QPoint(saturatedAdd(p.x(), DX), saturatedAdd(p.y(), DY));
    CreateRect();
}

void TQCropShape::CreateRect()
{
    const auto box = EdgeRect::boundingBox(QPoints);
    // When the points give no box, the previous QRect stays.
    if (!box)
        return;
    QRect = *box;
}

EdgeRect TQCropShape::GetFrameRect() const
{
    return QRect.inflated(QPointLen);
}

EdgeRect TQCropShape::GetPointRect(int I) const
{
    if (I < 0 || I >= QPoints.size())
        return {};
    const QPoint p = QPoints[I];
    return EdgeRect{p.x(), p.y(), p.x(), p.y()}.inflated(QPointLen);
}

bool TQCropShape::IsRect(QPoint Pt) const
{
    return GetFrameRect().contains(Pt);
}

int TQCropShape::GetPoint(int X, int Y) const
{
    for (int i = 0; i < QPoints.size(); ++i) {
        // The first matching handle wins where handles overlap; -1 means none was hit.
        if (GetPointRect(i).contains(QPoint(X, Y)))
            return i;
    }
    return -1;
}

void TQCropShape::SetEdge(int Edge, int Value)
{
    if (QPoints.size() < 2)
        return;
    // Points sit QPointLen inside the outer rectangle, so Left and Top add it and Right and Bottom
    // subtract it. Example: QPointLen 3 and Left 10 put point 0 at x = 13.
    const int l = QPointLen;
    switch (Edge) {
    case LeftEdge:
        QPoints[0].setX(saturatedAdd(Value, l));
        break;
    case TopEdge:
        QPoints[0].setY(saturatedAdd(Value, l));
        break;
    case RightEdge:
        QPoints[1].setX(saturatedAdd(Value, -l));
        break;
    case BottomEdge:
        QPoints[1].setY(saturatedAdd(Value, -l));
        break;
    }
    CreateRect();
}

void TQCropShape::Draw(QPainter& Canvas) const
{
    // save and restore leave the caller's pen and brush as they were.
    Canvas.save();
    Canvas.setBrush(Qt::NoBrush);
    Canvas.setPen(makeQPen(QRectStyle, CropColor, QPointWidth));
    if (ShapeType == qcsEllipse)
        drawBoxEllipse(Canvas, GetFrameRect());
    else
        drawBoxRectangle(Canvas, GetFrameRect());
    Canvas.setPen(makeQPen(psSolid, CropColor, QPointWidth));
    for (int i = 0; i < QPoints.size(); ++i)
        drawBoxRectangle(Canvas, GetPointRect(i));
    Canvas.restore();
}
