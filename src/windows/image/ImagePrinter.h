#pragma once

#include <QRect>
#include <QSize>

class QImage;
class QPrinter;

// Where the picture goes on a page of `page` printer pixels: 10 pixels from the top-left corner,
// scaled by the page width, or by the page height where that would run the picture off the
// bottom (a portrait photo).
QRect printTarget(QSize page, QSize image);

// Prints the picture at printTarget, once per copy the printer was given.
void printImage(QPrinter& printer, const QImage& image);
