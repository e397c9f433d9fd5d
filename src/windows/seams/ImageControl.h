#pragma once

#include <QPoint>
#include <Qt>

// The control that shows the picture, as the mouse and the frame tools see it.
class ImageControl {
public:
    virtual ~ImageControl() = default;

    virtual QPoint toImagePoint(QPoint controlPoint) const = 0;
    // Image coordinates of the part scrolled out of view (none when fitted).
    virtual QPoint visibleImageOrigin() const = 0;
    // Shows the visible image as it is now, without recomposing it.
    virtual void repaintImage() = 0;
    virtual void setImageCursor(Qt::CursorShape shape) = 0;
    virtual void showPointerPosition(QPoint imagePoint) = 0;
    virtual void popupShapeMenu() = 0;
    // The initial properties' scaling option changed: the document's ImageRatio follows.
    virtual void CalcImageRatio() = 0;
};
