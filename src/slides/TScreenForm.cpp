/*
 * Shows one picture full screen on black in a frameless window kept on top, with an optional
 * caption at the bottom left. A picture is given directly or read from a file by a loader sized to
 * the screen. showPicture cancels any pending file so a late load cannot replace it. A click
 * closes the window, closing cancels loading and emits closed, and key presses are passed on as
 * keyPressed.
 */
#include "slides/TScreenForm.h"

#include "slides/FittedImage.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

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
    // The label is raised above the image, which fills the window through the layout; it is not in
    // the layout and is placed by placeLabel.
    ScreenLabel->raise();

    connect(ScreenImage, &FittedImage::clicked, this, &TScreenForm::ScreenImageClick);
    connect(&loader_, &ThumbnailLoader::thumbnailReady, this, [this](int, const QImage& p) { fileLoaded(p); });
}

void TScreenForm::showPicture(const QImage& picture, const QString& caption)
{
    loader_.cancel();
    ScreenImage->setPicture(picture);
    ScreenLabel->setText(caption);
    placeLabel();
}

void TScreenForm::showFile(const QString& file, const QString& caption)
{
    // The caption is kept until the file arrives, so it changes together with the picture.
    pendingCaption_ = caption;
    const QScreen* shown = screen();
    // The box is in device pixels, so a 1920×1080 screen at ratio 1.5 asks for 2880×1620.
    const QSize box = shown != nullptr ? shown->size() * shown->devicePixelRatio() : QSize(1920, 1080);
    loader_.start({file}, box);
}

void TScreenForm::fileLoaded(const QImage& picture)
{
    // A failed load leaves the previous picture and caption on screen.
    if (picture.isNull())
        return;
    ScreenImage->setPicture(picture);
    ScreenLabel->setText(pendingCaption_);
    placeLabel();
}

void TScreenForm::showOn(QWidget& owner)
{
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
    emit closed();
    QWidget::closeEvent(event);
}

void TScreenForm::placeLabel()
{
    ScreenLabel->setVisible(!ScreenLabel->text().isEmpty());
    ScreenLabel->adjustSize();
    // Example: in a window 1080 high, a label 30 high is placed at y = 1080 - 16 - 30 = 1034.
    ScreenLabel->move(kLabelMargin, height() - kLabelMargin - ScreenLabel->height());
}
