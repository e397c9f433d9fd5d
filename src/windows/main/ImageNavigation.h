#pragma once

#include "image/SpaceGesture.h"

#include <QCursor>
#include <QObject>
#include <QPointF>

#include <functional>
#include <optional>

class ImageViewport;
class QAbstractButton;
class QKeyEvent;
class QMouseEvent;
class QWidget;

// The keyboard and the panning drag on the image area. While the picture has the focus the
// stepping keys press the navigation bar's Start, Previous, Next and End, and the arrows move the
// selected shapes instead when there are some. The middle button, or the left one while Space is
// held, drags the picture in its scroll area; the left button alone stays with the shape mouse.
class ImageNavigation : public QObject {
    Q_OBJECT

public:
    struct Buttons {
        QAbstractButton *Start, *Previous, *Next, *End;
    };
    // Moves the selected shapes by an offset; false when none is selected.
    using Nudge = std::function<bool(QPoint)>;

    // `area` is what holds the focus (the scroll area), `image` the control the mouse is over.
    ImageNavigation(QWidget& area, QWidget& image, ImageViewport& viewport, Buttons buttons, Nudge nudge);

    bool panning() const { return panFrom_.has_value(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPressed(const QKeyEvent& event);
    bool keyReleased(const QKeyEvent& event);
    bool mousePressed(const QMouseEvent& event);
    bool mouseMoved(const QMouseEvent& event);
    bool mouseReleased(const QMouseEvent& event);
    QAbstractButton* buttonForKey(int key) const;

    QWidget& image_;
    ImageViewport& viewport_;
    Buttons buttons_;
    Nudge nudge_;
    SpaceGesture space_;
    // The pointer's place on the screen as far as the picture has followed it.
    std::optional<QPointF> panFrom_;
    QCursor cursorBeforePan_;
};
