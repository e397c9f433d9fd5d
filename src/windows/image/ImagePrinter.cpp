/*
 * Prints a picture scaled to the page, once per requested copy, each copy on its own page.
 * printTarget picks the rectangle and printImage paints into it, then gives the printer back its
 * copy count.
 */
#include "image/ImagePrinter.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

QRect printTarget(QSize page, QSize image)
{
    // The smaller ratio keeps the picture within the page less 20 pixels. A 1000×1400 page and a
    // 400×300 picture give min(2.45, 4.6) = 2.45, so the corners are (10, 10) and (969, 724).
    const double x = std::min(double(page.width() - 20) / image.width(), double(page.height() - 20) / image.height());
    return {QPoint(10, 10),
            QPoint(static_cast<int>(image.width() * x) - 10 - 1, static_cast<int>(image.height() * x) - 10 - 1)};
}

void printImage(QPrinter& printer, const QImage& image)
{
    if (image.isNull())
        return;
    const int copies = printer.copyCount();
    // The copies are printed here, one page each, so the driver must not multiply them again.
    printer.setCopyCount(1);
    const QRect target = printTarget(printer.pageRect(QPrinter::DevicePixel).size().toSize(), image.size());
    QPainter painter(&printer);
    for (int copy = 1; copy <= copies; ++copy) {
        if (copy > 1)
            printer.newPage();
        painter.drawImage(target, image);
    }
    painter.end();
    printer.setCopyCount(copies);
}
