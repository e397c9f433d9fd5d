/*
 * Filters the key and mouse events of the image area and its image control, to step through the
 * folder, nudge selected shapes and pan the view. Key events from either widget are handled, but
 * mouse events count only on the image control. space_ records Space's press, any pan begun while
 * it is held, and its release, and the release result decides whether Next is clicked.
 */
#include "main/ImageNavigation.h"

#include "browser/StepKeys.h"
#include "main/ImageViewport.h"
#include "shapes/ShapeNudge.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

ImageNavigation::ImageNavigation(QWidget& area, QWidget& image, ImageViewport& viewport, Buttons buttons, Nudge nudge)
    : QObject(&area)
    , image_(image)
    , viewport_(viewport)
    , buttons_(buttons)
    , nudge_(std::move(nudge))
{
    // Filters return true to swallow what they handle; everything else goes on to the widget.
    area.installEventFilter(this);
    image.installEventFilter(this);
}

bool ImageNavigation::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPressed(static_cast<const QKeyEvent&>(*event));
    case QEvent::KeyRelease:
        return keyReleased(static_cast<const QKeyEvent&>(*event));
    case QEvent::FocusOut:
        // The release goes elsewhere: the press no longer steps.
        space_ = {};
        break;
    case QEvent::MouseButtonPress:
        return watched == &image_ && mousePressed(static_cast<const QMouseEvent&>(*event));
    case QEvent::MouseMove:
        return watched == &image_ && mouseMoved(static_cast<const QMouseEvent&>(*event));
    case QEvent::MouseButtonRelease:
        return watched == &image_ && mouseReleased(static_cast<const QMouseEvent&>(*event));
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool ImageNavigation::keyPressed(const QKeyEvent& event)
{
    // Keys combined with Ctrl, Alt or Meta are left to the shortcuts.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (event.key() == Qt::Key_Space) {
        // Space is swallowed even when it repeats, but only the first press is recorded.
        if (!event.isAutoRepeat())
            space_.press();
        return true;
    }
    const QPoint offset = nudgeOffset(event.key(), event.modifiers());
    // An arrow becomes a nudge only when nudge_ reports selected shapes; otherwise a stepping key
    // can still press its button.
    if (!offset.isNull() && nudge_(offset))
        return true;
    QAbstractButton* button = buttonForKey(event.key());
    if (button == nullptr)
        return false;
    button->click();
    return true;
}

bool ImageNavigation::keyReleased(const QKeyEvent& event)
{
    if (event.key() != Qt::Key_Space || event.isAutoRepeat())
        return false;
    // Space is swallowed whether or not its release steps to the next picture.
    if (space_.release())
        buttons_.Next->click();
    return true;
}

QAbstractButton* ImageNavigation::buttonForKey(int key) const
{
    const auto step = stepForKey(key);
    if (!step)
        return nullptr;
    switch (*step) {
    case FolderModel::Step::Start:
        return buttons_.Start;
    case FolderModel::Step::Previous:
        return buttons_.Previous;
    case FolderModel::Step::Next:
        return buttons_.Next;
    case FolderModel::Step::End:
        return buttons_.End;
    }
    return nullptr;
}

bool ImageNavigation::mousePressed(const QMouseEvent& event)
{
    const bool pans = event.button() == Qt::MiddleButton || (event.button() == Qt::LeftButton && space_.held());
    // A press that starts no pan reaches the shape mouse only when no pan is already running. The
    // other button's press stays away from it during a drag.
    if (!pans || panning())
        return panning();
    space_.dragged();
    panFrom_ = event.globalPosition();
    // Global coordinates keep the picture's own movement under the pointer out of the drag.
    cursorBeforePan_ = image_.cursor();
    image_.setCursor(Qt::ClosedHandCursor);
    return true;
}

bool ImageNavigation::mouseMoved(const QMouseEvent& event)
{
    if (!panning())
        return false;
    // Whole pixels only; the rest waits for the next move.
    const QPoint moved = (event.globalPosition() - *panFrom_).toPoint();
    // Moving from 100.0 to 103.6 pans 4 pixels and leaves panFrom_ at 104.0. The −0.4 then carries
    // into the next move.
    viewport_.panBy(moved);
    *panFrom_ += QPointF(moved);
    return true;
}

bool ImageNavigation::mouseReleased(const QMouseEvent& event)
{
    if (!panning())
        return false;
    // event.buttons() no longer holds the released button, so the pan lasts while the left or
    // middle one is still down.
    if (event.buttons() & (Qt::LeftButton | Qt::MiddleButton))
        return true;
    panFrom_.reset();
    image_.setCursor(cursorBeforePan_);
    return true;
}
