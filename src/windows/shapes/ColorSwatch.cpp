/*
 * Holds one colour and paints it over the frame's inside, then draws the box frame on top;
 * setColor repaints at once.
 */
#include "shapes/ColorSwatch.h"

#include <QPainter>

ColorSwatch::ColorSwatch(QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setFixedSize(40, 22);
}

void ColorSwatch::setColor(TColor color)
{
    color_ = color;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(contentsRect(), toQColor(color_));
    painter.end();
    QFrame::paintEvent(event);
}
