#pragma once

#include "image/DocumentChange.h"
#include "image/animation/AnimationPlayer.h"

#include <QObject>

class Document;
class QWidget;

// Plays the shown picture's animation in the main view: it starts when an animated picture is
// opened, each frame takes the raster's place through the document, and it stops at the first
// edit, a save or another picture. Space over the image pauses and resumes it while it plays.
class PictureAnimation : public QObject {
    Q_OBJECT

public:
    explicit PictureAnimation(Document& document);

    // Space is taken over `imageArea` and its descendants. Filters installed later are asked
    // first: call this after whatever else reads Space there.
    void takeSpaceOver(QWidget& imageArea);

    AnimationPlayer& player() { return player_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void documentChanged(DocumentChanges what);
    void showFrame(const QImage& frame);

    Document& doc_;
    AnimationPlayer player_;
};
