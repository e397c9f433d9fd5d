#pragma once

#include "image/animation/AnimationPlayer.h"
#include "image/source/PictureLoader.h"

#include <QWidget>

class FittedImage;
class QLabel;

// The full-screen window of the slide show and "Full Screen...": borderless, black, on top of
// the others, the picture fitted to the screen and the file's name at the bottom left. Keys and
// clicks are reported; the slide commands decide what they do. An animated picture plays, and
// Space pauses and resumes it.
class TScreenForm : public QWidget {
    Q_OBJECT

public:
    explicit TScreenForm(QWidget* parent = nullptr);

    // Shows the picture and its caption at once.
    void showPicture(const QImage& picture, const QString& caption);
    // Plays the animation of `file` over the picture shown, frame by frame.
    void playAnimation(const QString& file);
    // The device pixels of the screen the window shows on.
    QSize screenBox() const;
    // Decodes the file in the background, fitted to the screen, and shows it with the caption
    // when it arrives; an unreadable file leaves the picture and caption as they are.
    void showFile(const QString& file, const QString& caption);
    // Decodes the slides that may come next, so they show at once.
    void decodeAhead(const QStringList& files);
    // Full screen on the screen of `owner`.
    void showOn(QWidget& owner);
    PictureLoader& loader() { return loader_; }
    AnimationPlayer& player() { return player_; }

    FittedImage* ScreenImage;
    QLabel* ScreenLabel;

signals:
    // FormKeyDown.
    void keyPressed(int key);
    // FormClose.
    void closed();

public slots:
    void ScreenImageClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void placeLabel();
    void fileLoaded(const QString& file, const LoadedPicture& picture);
    void fitLoaderToScreen();

    PictureLoader loader_;
    AnimationPlayer player_;
    QString pendingCaption_;
};
