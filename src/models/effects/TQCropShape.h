#pragma once

#include "shapes/CropFrameRecord.h"

#include <QSize>

class QPainter;
struct InitShapeProperties;

// The crop and red-eye frame: two opposite corner points inside a margin of QPointLen. Not a
// shape of the list; the document keeps exactly one.
class TQCropShape : public CropFrameRecord {
public:
    // The frame's pen colour.
    static constexpr quint32 CropColor = 0x0000FF;

    // The frame as the program creates it: handle colour and line style from the initial
    // properties, kept through every opening until a settings file's frame replaces them.
    void SetInitialStyle(const InitShapeProperties& Init);
    // Handle size and width for the picture's ratio, from the initial properties.
    void SetHandles(const InitShapeProperties& Init, float ImageRatio);
    // The frame "Crop..." opens with: the first two initial points scaled by the ratio.
    void OpenForCrop(const InitShapeProperties& Init, float ImageRatio);
    // The frame "Red Eyes..." opens with: near the top-left corner, at most 100 pixels wide.
    void OpenForRedEyes(const InitShapeProperties& Init, float ImageRatio, QSize Picture);

    void Move(int DX, int DY);
    void CreateRect();
    // The outer rectangle: QRect inflated by QPointLen.
    EdgeRect GetFrameRect() const;
    EdgeRect GetPointRect(int I) const;
    bool IsRect(QPoint Pt) const;
    int GetPoint(int X, int Y) const;
    // Sets one edge of the outer rectangle as the Left/Top/Right/Bottom fields do: Left and Top
    // move point 0, Right and Bottom point 1.
    void SetEdge(int Edge, int Value);
    void Draw(QPainter& Canvas) const;

    enum EdgeIndex { LeftEdge, TopEdge, RightEdge, BottomEdge };
};
