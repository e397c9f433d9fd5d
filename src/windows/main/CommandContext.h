#pragma once

#include <QPoint>
#include <Qt>
#include <QtGlobal>

class Document;
class JobRunner;
class QString;
class UiHost;
class UndoHistory;
struct ProgramState;

// What command classes and tool windows see of the main window. A command changes the
// document or the state, then reports it here once: the main window recomposes the picture
// and brings the enabled state of every action up to date, so a shortcut never acts on a stale
// state.
class CommandContext {
public:
    virtual ~CommandContext() = default;

    virtual Document& document() = 0;
    virtual ProgramState& state() = 0;
    virtual UiHost& host() = 0;
    // Where every edit records its step, after making it and before reporting it.
    virtual UndoHistory& history() = 0;

    // The raster, the shapes or the modified flags changed.
    virtual void documentChanged() = 0;
    // Only which shapes are selected or current changed.
    virtual void selectionChanged() = 0;
    // Only what the commands may act on changed (the shape clipboard): the picture stays.
    virtual void commandsChanged() = 0;
    // A new raster replaced the picture: no step of the history reaches it any more; then as
    // pictureCropped.
    virtual void pictureReplaced() = 0;
    // The raster was cut to a part of itself: the view takes state().View, the status bar the
    // picture's size and file, then as documentChanged.
    virtual void pictureCropped() = 0;
    // The raster changed its size (turned, resized): the view keeps its scale, the status
    // follows, then as documentChanged.
    virtual void pictureResized() = 0;
    // A file of the document was written: the status bar and the commands follow, the picture
    // stays as it is.
    virtual void fileChanged() = 0;
    // Ends a tool that collects points, before a command changes the current shape or the list.
    virtual void endShapeTool() = 0;
    // Closes the crop or red-eye window, before a command replaces what is shown.
    virtual void CloseCropForm() = 0;
    // The crop frame moved: the crop window's edge fields and the picture follow.
    virtual void cropFrameChanged() = 0;
    // The initial properties' scaling option changed: ImageRatio follows.
    virtual void CalcImageRatio() = 0;

    // The image control.
    virtual QPoint toImagePoint(QPoint controlPoint) const = 0;
    // Image coordinates of the part scrolled out of view (none when fitted).
    virtual QPoint visibleImageOrigin() const = 0;
    // Shows the visible image as it is now, without recomposing it.
    virtual void repaintImage() = 0;
    virtual void setImageCursor(Qt::CursorShape shape) = 0;
    virtual void showPointerPosition(QPoint imagePoint) = 0;
    virtual void popupShapeMenu() = 0;

    // Long work: each job gets its own row of the progress panel and its own Stop.
    virtual JobRunner& jobs() = 0;

    // The tooltip window.
    virtual void showHint(const QString& text) = 0;
    virtual void hideHint() = 0;
};
