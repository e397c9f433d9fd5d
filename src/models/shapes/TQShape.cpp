/*
 * Base behaviour for every shape. The constructor turns the initial properties into scaled handle,
 * pen and font sizes. CreateRect keeps QRect as the bounding box of the points and, when QIsCenter
 * is set, keeps QCenter at its middle; Move and SetDefaultPoints end with it so the box follows
 * the points. Hit tests use the boxes the selection decoration draws: one per point, a frame
 * around QRect, and a rotation handle above its top centre.
 */
#include "shapes/TQShape.h"

#include "shapes/CanvasPrimitives.h"
#include "shapes/InitShapeProperties.h"
#include "shapes/ShapeMath.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace {

// Handle labels never get smaller than this many pixels.
constexpr int MinLabelHeight = -19;

int middle(int low, int high)
{
    // Computed in 64 bits so that adding the two ends cannot overflow; division truncates toward
    // zero, so low -3 and high 4 give 0.
    return clampToInt(low + (static_cast<qint64>(high) - low) / 2);
}

} // namespace

int ScaleByRatio(int Value, float ImageRatio)
{
    return roundToInt(static_cast<double>(Value) * static_cast<double>(ImageRatio));
}

TQShape::TQShape(TQShapeType Kind, const InitShapeProperties& Init, float ImageRatio)
    : FShapeType(Kind)
{
    QFocused = true;
    QIsTexture = Init.InitIsTexture;
    // After scaling, the handle size is at least 3 and the widths at least 1: a pen width of 1 at
    // ratio 0.4 rounds to 0 and is raised to 1.
    QPointLen = std::max(3, ScaleByRatio(Init.InitPointLen, ImageRatio));
    QPointWidth = std::max(1, ScaleByRatio(Init.InitPointWidth, ImageRatio));
    QPointColor = Init.InitPointColor;
    QRectStyle = Init.InitRectStyle;
    BBitmap = Init.InitTexture;
    QPen = ShapePen{Init.InitPenColor, std::max(1, ScaleByRatio(Init.InitPenWidth, ImageRatio)), Init.InitPenStyle};
    QBrush = ShapeBrush{Init.InitBrushColor, Init.InitBrushStyle};
    QHandleFont = Init.InitHandleFont;
    QHandleFont.Height = std::min(ScaleByRatio(Init.InitHandleFont.Height, ImageRatio), MinLabelHeight);
    QAngle = Init.InitAngle;
    QCenter = Init.InitCenter;
    QIsCenter = Init.InitIsCenter;
}

void TQShape::SetDefaultPoints(const InitShapeProperties& Init, float ImageRatio, int Count)
{
    QPoints.clear();
    for (int k = 0; k < Count; ++k) {
        QPoints.append(QPoint(ScaleByRatio(Init.InitCoordX[static_cast<size_t>(k)], ImageRatio),
                              ScaleByRatio(Init.InitCoordY[static_cast<size_t>(k)], ImageRatio)));
    }
    CreateRect();
}

::QBrush TQShape::DrawingBrush() const
{
    // With the texture flag set but an empty bitmap, the colour brush is used instead of an empty
    // image brush.
    if (QIsTexture && !BBitmap.isEmpty())
        return ::QBrush(BBitmap.image());
    return QBrush.toQBrush();
}

void TQShape::Move(int DX, int DY)
{
    for (QPoint& p : QPoints)
        p = QPoint(saturatedAdd(p.x(), DX), saturatedAdd(p.y(), DY));
    CreateRect();
}

bool TQShape::IsRect(QPoint Pt) const
{
    return GetFrameRect().contains(Pt);
}

bool TQShape::IsRotate(int X, int Y) const
{
    // The hit area is the upper half of the box DrawRotationHandle draws. With handle size 3 and
    // width 1, a is 8, so for a box top of 20 and centre x 50 it covers x 42..57 and y 4..11.
    if (!QFocused || FShapeType == qsFill)
        return false;
    const qint64 a = 2 * (static_cast<qint64>(QPointLen) + QPointWidth);
    const qint64 cx = middle(QRect.Left, QRect.Right);
    const qint64 top = QRect.Top;
    return cx - a <= X && X < cx + a && top - 2 * a <= Y && Y < top - a;
}

int TQShape::GetPoint(int X, int Y) const
{
    for (int i = 0; i < QPoints.size(); ++i) {
        // Points are tried in order, so where handle boxes overlap the lowest index wins.
        if (GetPointRect(i).contains(QPoint(X, Y)))
            return i;
    }
    return -1;
}

void TQShape::CreateRect()
{
    const auto box = EdgeRect::boundingBox(QPoints);
    // With no points there is no box, and QRect and QCenter keep their previous values.
    if (!box)
        return;
    QRect = *box;
    CalcCenter();
}

void TQShape::CalcCenter()
{
    if (QIsCenter)
        QCenter = QPoint(middle(QRect.Left, QRect.Right), middle(QRect.Top, QRect.Bottom));
}

EdgeRect TQShape::GetPointRect(int I) const
{
    if (I < 0 || I >= QPoints.size())
        return {};
    const QPoint p = QPoints[I];
    return EdgeRect{p.x(), p.y(), p.x(), p.y()}.inflated(QPointLen);
}

EdgeRect TQShape::GetFrameRect() const
{
    return QRect.inflated(QPointLen);
}

void TQShape::Draw(QPainter& Canvas, int FocusedCount)
{
    if (!QFocused)
        return;
    DrawFrame(Canvas);
    // DrawFrame left the frame-style pen set; the handles are drawn solid, in the same colour and
    // width.
    Canvas.setPen(makeQPen(psSolid, QPointColor, QPointWidth));
    // Handles appear only when this is the one selected shape. Fills never get them, and texts get
    // only the rotation handle.
    if (FShapeType != qsFill && FocusedCount == 1) {
        if (FShapeType != qsText)
            DrawPointHandles(Canvas);
        DrawRotationHandle(Canvas);
    }
    DrawNameLabel(Canvas);
}

void TQShape::DrawFrame(QPainter& Canvas) const
{
    Canvas.setBrush(Qt::NoBrush);
    Canvas.setPen(makeQPen(QRectStyle, QPointColor, QPointWidth));
    drawBoxRectangle(Canvas, GetFrameRect());
}

void TQShape::DrawPointHandles(QPainter& Canvas) const
{
    for (int i = 0; i < QPoints.size(); ++i)
        drawBoxRectangle(Canvas, GetPointRect(i));
}

void TQShape::DrawRotationHandle(QPainter& Canvas) const
{
    const qint64 a = static_cast<qint64>(QPointLen) + QPointWidth;
    // The handle's circle box spans cx ± b across and runs from top - 2b down to the box top. The
    // arc joins its left and right extremes at mid height t, and each end gets a two-segment
    // arrowhead of size a.
    const qint64 b = 2 * a;
    const qint64 cx = middle(QRect.Left, QRect.Right);
    const qint64 top = QRect.Top;
    const qint64 t = top - b;
    const auto point = [](qint64 x, qint64 y) { return QPoint(clampToInt(x), clampToInt(y)); };
    const EdgeRect circleBox{clampToInt(cx - b), clampToInt(t - b), clampToInt(cx + b), clampToInt(top)};
    drawPathRounded(Canvas, radialArcPath(circleBox, point(cx + b, t), point(cx - b, t), ArcClosure::Open));
    const QPolygon leftHead({point(cx - b - a / 2, t - a), point(cx - b, t), point(cx - b + a, t)});
    const QPolygon rightHead({point(cx + b + a / 2, t - a), point(cx + b, t), point(cx + b - a, t)});
    drawRounded(Canvas, [&] {
        Canvas.drawPolyline(leftHead);
        Canvas.drawPolyline(rightHead);
    });
}

void TQShape::DrawNameLabel(QPainter& Canvas) const
{
    if (!canDrawText() || QName.isEmpty())
        return;
    Canvas.setFont(QHandleFont.toQFont());
    Canvas.setPen(colorRefToQColor(QHandleFont.Color));
    const qint64 textWidth = Canvas.fontMetrics().horizontalAdvance(QName);
    // The name is centred horizontally on the box and set below it by twice the handle size,
    // computed in 64 bits before clamping.
    const qint64 x = QRect.Left + (QRect.width() - textWidth) / 2;
    const qint64 y = QRect.Top + QRect.height() + 2 * static_cast<qint64>(QPointLen);
    drawTextAt(Canvas, clampToInt(x), clampToInt(y), QName);
}
