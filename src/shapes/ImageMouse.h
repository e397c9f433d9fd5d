#pragma once

#include "shapes/EdgeRect.h"

#include <QObject>
#include <QPoint>

class ShapeCommands;
class TMainForm;

// What the mouse does on the image: create, select, move, reshape and rotate shapes, the
// lasso, and the multi-click tools.
class ImageMouse : public QObject {
    Q_OBJECT

public:
    explicit ImageMouse(TMainForm& form);
    void setCommands(ShapeCommands& commands) { commands_ = &commands; }

    // Ends whatever tool is armed, so one click never does two things.
    void cancelToolModes();
    // The tooltip text for the Bezier point the next click creates.
    static QString bezierHint(int pointCount);

    bool IsDown = false;
    bool IsRot = false;
    bool IsLasso = false;
    bool IsPencil = false;
    bool IsPoly = false;
    bool IsBezier = false;
    bool IsFill = false;
    int CurPoint = -1;
    int OldX = 0;
    int OldY = 0;
    EdgeRect LassoRect;

public slots:
    void ImageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint position);
    void ImageMouseMove(Qt::MouseButtons buttons, QPoint position);
    void ImageMouseUp(Qt::MouseButton button, QPoint position);

private:
    struct Mapped {
        QPoint image;   // RX, RY
        QPoint local;   // in the unrotated frame of the current shape
    };
    Mapped map(QPoint position) const;
    void pressOnImage(Qt::KeyboardModifiers shift, const Mapped& p);
    void selectByPress(Qt::KeyboardModifiers shift, int index, const Mapped& p);
    void dragCurrentShape(const Mapped& p);
    void moveSelection(const Mapped& p);
    void drawLasso();
    void updateCursor(const Mapped& p, Qt::MouseButtons buttons);
    void releaseCollectingTool(Qt::MouseButton button, QPoint imagePoint);
    void releaseDrag();
    void finishPolygon();
    void markModifiedOrRedraw(bool redraw);

    TMainForm& form_;
    ShapeCommands* commands_ = nullptr;
};
