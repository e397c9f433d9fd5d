#pragma once

#include <QPoint>
#include <QRect>
#include <Qt>

class QPen;

// The control that shows the picture, as the mouse and the frame tools see it.
class ImageControl {
public:
    virtual ~ImageControl() = default;

    virtual QPoint toImagePoint(QPoint controlPoint) const = 0;
    // Image coordinates of the part scrolled out of view (none when fitted).
    virtual QPoint visibleImageOrigin() const = 0;
    // Paints the picture again.
    virtual void repaintImage() = 0;
    // The lasso of a selection drag, in image coordinates, over the picture until hidden.
    virtual void showLasso(QRect imageRect, const QPen& pen) = 0;
    virtual void hideLasso() = 0;
    virtual void setImageCursor(Qt::CursorShape shape) = 0;
    virtual void showPointerPosition(QPoint imagePoint) = 0;
    virtual void popupShapeMenu() = 0;
    // The initial properties' scaling option changed: the document's ImageRatio follows.
    virtual void CalcImageRatio() = 0;
};
