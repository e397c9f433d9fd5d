#include "image/PictureAnimation.h"

#include "image/Document.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

PictureAnimation::PictureAnimation(Document& document)
    : doc_(document)
{
    connect(&doc_, &Document::changed, this, &PictureAnimation::documentChanged);
    connect(&player_, &AnimationPlayer::frameShown, this, &PictureAnimation::showFrame);
}

void PictureAnimation::takeSpaceOver(QWidget& imageArea)
{
    imageArea.installEventFilter(this);
    for (QWidget* child : imageArea.findChildren<QWidget*>())
        child->installEventFilter(this);
}

void PictureAnimation::documentChanged(DocumentChanges what)
{
    if ((what & DocumentChange::PictureReplaced) && doc_.animated())
        player_.play(doc_.FileName);
    else if (!doc_.animated())
        player_.stop();
}

// A modal window over the picture (an effect's preview) works on the raster it found: the
// picture holds still under it, and an edit made there ends the animation.
void PictureAnimation::showFrame(const QImage& frame)
{
    if (QApplication::activeModalWidget() == nullptr)
        doc_.showFrame(frame);
}

// Space is taken before any shortcut or key handler sees it, only while an animation plays.
bool PictureAnimation::eventFilter(QObject* watched, QEvent* event)
{
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (!key || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Space
        || static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier || !player_.active())
        return QObject::eventFilter(watched, event);
    event->accept();
    if (event->type() == QEvent::KeyPress)
        player_.togglePause();
    return true;
}
