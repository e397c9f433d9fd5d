/*
 * A borderless full-screen window that shows a picture with a caption. Pictures arrive either at
 * once through showPicture or in the background: showFile stores the caption and asks loader_ for
 * a decode sized to the screen, and fileLoaded shows the result and starts player_ for animated
 * files. The player's frames then replace the picture. showPicture and closeEvent cancel the
 * loader and stop the player, so neither a pending decode nor an animation carries over.
 * placeLabel keeps the caption at the bottom left after every change and resize.
 */
#include "slides/TScreenForm.h"

#include "slides/FittedImage.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Distance in pixels of the caption from the left and bottom edges.
constexpr int kLabelMargin = 16;

} // namespace

TScreenForm::TScreenForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    ScreenImage = new FittedImage(Qt::black, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ScreenImage);

    ScreenLabel = new QLabel(this);
    QFont font("Tahoma");
    font.setPixelSize(19);
    ScreenLabel->setFont(font);
    ScreenLabel->setStyleSheet("QLabel { color: black; background: white; }");
    ScreenLabel->setAutoFillBackground(true);
    // The label is outside the layout, placed by hand above the image.
    ScreenLabel->raise();

    connect(ScreenImage, &FittedImage::clicked, this, &TScreenForm::ScreenImageClick);
    connect(&loader_, &PictureLoader::loaded, this,
            [this](quint64, const QString& file, const LoadedPicture& picture) { fileLoaded(file, picture); });
    connect(&player_, &AnimationPlayer::frameShown, ScreenImage, &FittedImage::setPicture);
}

void TScreenForm::showPicture(const QImage& picture, const QString& caption)
{
    loader_.cancel();
    player_.stop();
    ScreenImage->setPicture(picture);
    ScreenLabel->setText(caption);
    placeLabel();
}

void TScreenForm::playAnimation(const QString& file)
{
    player_.play(file);
}

void TScreenForm::showFile(const QString& file, const QString& caption)
{
    pendingCaption_ = caption;
    fitLoaderToScreen();
    loader_.request(file);
}

void TScreenForm::decodeAhead(const QStringList& files)
{
    fitLoaderToScreen();
    loader_.decodeAhead(files);
}

QSize TScreenForm::screenBox() const
{
    const QScreen* shown = screen();
    // Device pixels: a 1920x1080 screen at ratio 1.5 gives 2880x1620; with no screen, 1920x1080 is
    // assumed.
    return shown != nullptr ? shown->size() * shown->devicePixelRatio() : QSize(1920, 1080);
}

void TScreenForm::fitLoaderToScreen()
{
    loader_.setBox(screenBox());
}

void TScreenForm::fileLoaded(const QString& file, const LoadedPicture& picture)
{
    // A failed decode leaves the previous picture and caption; pendingCaption_ is not shown.
    if (!picture.ok())
        return;
    // Any animation of the previous file stops before the new picture appears.
    player_.stop();
    ScreenImage->setPicture(picture.image);
    if (picture.animated)
        player_.play(file);
    ScreenLabel->setText(pendingCaption_);
    placeLabel();
}

void TScreenForm::showOn(QWidget& owner)
{
    // The window moves to the owner's screen and takes its geometry before going full screen.
    if (QScreen* target = owner.screen()) {
        setScreen(target);
        setGeometry(target->geometry());
    }
    showFullScreen();
    raise();
    activateWindow();
}

void TScreenForm::ScreenImageClick()
{
    close();
}

void TScreenForm::keyPressEvent(QKeyEvent* event)
{
    // Space goes to the player first; if togglePause does not take it, it is reported like any
    // other key.
    if (event->key() == Qt::Key_Space && player_.togglePause())
        return;
    emit keyPressed(event->key());
}

void TScreenForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeLabel();
}

void TScreenForm::closeEvent(QCloseEvent* event)
{
    loader_.cancel();
    // An empty list drops the look-ahead decodes.
    loader_.decodeAhead({});
    player_.stop();
    emit closed();
    QWidget::closeEvent(event);
}

void TScreenForm::placeLabel()
{
    ScreenLabel->setVisible(!ScreenLabel->text().isEmpty());
    ScreenLabel->adjustSize();
    // The label's top is height - 16 - label height, e.g. 1080 - 16 - 30 = 1034.
    ScreenLabel->move(kLabelMargin, height() - kLabelMargin - ScreenLabel->height());
}
