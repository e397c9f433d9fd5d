#pragma once

#include "shapes/EdgeRect.h"

#include <QObject>
#include <QPoint>

class DocumentContext;
class ImageControl;
class HintWindow;
class ShapeCommands;
class TQShape;

// The tool armed from the Shapes menu; the next clicks on the image belong to it.
enum class MouseTool { None, Pencil, Polygon, Bezier, Fill };
// What a held mouse button is doing.
enum class MouseDrag { None, Shapes, Rotate, Lasso, CropFrame };

// What the mouse does on the image: create, select, move, reshape and rotate shapes, the
// lasso, and the tools that collect clicks. The tool and the drag change only here.
class ImageMouse : public QObject {
    Q_OBJECT

public:
    ImageMouse(DocumentContext& context, ImageControl& image, HintWindow& hint);
    void setCommands(ShapeCommands& commands) { commands_ = &commands; }

    MouseTool tool() const { return tool_; }
    MouseDrag drag() const { return drag_; }
    // Arms a tool; a shape whose points were being collected is finished first.
    void setTool(MouseTool tool);
    // Arms a tool again after a restart: a polygon or Bezier curve goes on collecting points for
    // the current shape when it is one of its kind.
    void restoreTool(MouseTool tool);
    // Ends whatever tool is armed, so one click never does two things.
    void cancelToolModes();
    // The tooltip text for the Bezier point the next click creates.
    static QString bezierHint(int pointCount);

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
        QPoint image; // RX, RY
        QPoint local; // in the unrotated frame of the current shape
    };
    Mapped map(QPoint position) const;
    bool collectsClicks() const;
    // The shape the armed tool collects points for, while it is still the current one.
    TQShape* collectedShape();
    void pressOnCropFrame(QPoint imagePoint);
    void moveOverCropFrame(Qt::MouseButtons buttons, QPoint imagePoint);
    void pressOnImage(Qt::KeyboardModifiers shift, const Mapped& p);
    void startStroke(const Mapped& p);
    void selectByPress(Qt::KeyboardModifiers shift, int index, const Mapped& p);
    void dragCurrentShape(const Mapped& p);
    void moveSelection(const Mapped& p);
    void drawLasso();
    void updateCursor(const Mapped& p, Qt::MouseButtons buttons);
    void releaseCollectingTool(Qt::MouseButton button, QPoint imagePoint);
    // True when a point was added to the shape being collected, false when the point made the shape.
    bool addCollectedPoint(QPoint imagePoint);
    void releaseDrag();
    void finishPolygon();
    // After a press-and-release: the shapes changed (edited, or not yet saved), or only the selection.
    void reportChange(bool redraw, bool edited = false);

    DocumentContext& context_;
    ImageControl& image_;
    HintWindow& hint_;
    ShapeCommands* commands_ = nullptr;
    MouseTool tool_ = MouseTool::None;
    MouseDrag drag_ = MouseDrag::None;
    TQShape* collected_ = nullptr;
    bool IsCropShape = false; // the press fell inside the crop frame
};
