#pragma once

#include "shapes/EdgeRect.h"
#include "shapes/ShapeBitmap.h"
#include "shapes/ShapeBrush.h"
#include "shapes/ShapeEnums.h"
#include "shapes/ShapeFont.h"
#include "shapes/ShapePen.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <memory>

class QPainter;
struct InitShapeProperties;

using TPointArr = QList<QPoint>;

// Base of all annotation shapes. Coordinates are image pixels. The members named like
// the Qt classes they resemble (QPen, QBrush, QRect) hide those classes inside the shape
// classes; there the Qt types are spelled ::QPen and so on.
class TQShape {
public:
    virtual ~TQShape() = default;
    TQShape& operator=(const TQShape&) = delete;

    TQShapeType ShapeType() const { return FShapeType; }

    // A new shape of the same class owning copies of every field; always selected.
    virtual std::unique_ptr<TQShape> Clone() const = 0;

    // Draws the shape in image coordinates, then its selection decoration;
    // FocusedCount is the number of selected shapes of the list.
    virtual void Draw(QPainter& Canvas, int FocusedCount);
    // Brings the points that follow from drawing up to date without drawing (a text's box).
    virtual void Measure(QPainter&) {}

    void Move(int DX, int DY);
    bool IsRect(QPoint Pt) const;
    bool IsRotate(int X, int Y) const;
    int GetPoint(int X, int Y) const;
    void CreateRect();
    void CalcCenter();
    EdgeRect GetPointRect(int I) const;
    EdgeRect GetFrameRect() const;

    float QAngle = 0.0f;
    QPoint QCenter;
    bool QFocused = true;
    bool QIsCenter = true;
    bool QIsTexture = false;
    int QPointLen = 0;
    int QPointWidth = 0;
    quint32 QPointColor = 0;
    ShapePenStyle QRectStyle = psDash;
    EdgeRect QRect;
    TPointArr QPoints;
    ShapePen QPen;
    ShapeBrush QBrush;
    ShapeFont QHandleFont;
    ShapeBitmap BBitmap;
    QString QName;

protected:
    TQShape(TQShapeType Kind, const InitShapeProperties& Init, float ImageRatio);
    TQShape(const TQShape&) = default;

    // The brush as the canvas uses it: the texture when QIsTexture, else colour and style.
    ::QBrush DrawingBrush() const;
    // QPoints := the default points P0..P(Count-1) scaled by ImageRatio; then CreateRect.
    void SetDefaultPoints(const InitShapeProperties& Init, float ImageRatio, int Count);

    template <class Shape>
    static std::unique_ptr<TQShape> CloneOf(const Shape& source)
    {
        auto copy = std::make_unique<Shape>(source);
        copy->QFocused = true;
        return copy;
    }

private:
    void DrawFrame(QPainter& Canvas) const;
    void DrawPointHandles(QPainter& Canvas) const;
    void DrawRotationHandle(QPainter& Canvas) const;
    void DrawNameLabel(QPainter& Canvas) const;

    TQShapeType FShapeType;
};

// ImageRatio scaling of an initial size: round(Value × Ratio), ties to even.
int ScaleByRatio(int Value, float ImageRatio);
