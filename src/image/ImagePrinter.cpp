#include "image/ImagePrinter.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

void printImage(QPrinter& printer, const QImage& image)
{
    if (image.isNull())
        return;
    const int copies = printer.copyCount();
    // The copies are printed here, one page each, so the driver must not multiply them again.
    printer.setCopyCount(1);
    const double x = (printer.pageRect(QPrinter::DevicePixel).width() - 20) / image.width();
    const QRect target(
        QPoint(10, 10),
        QPoint(static_cast<int>(image.width() * x) - 10 - 1, static_cast<int>(image.height() * x) - 10 - 1));
    QPainter painter(&printer);
    for (int copy = 1; copy <= copies; ++copy) {
        if (copy > 1)
            printer.newPage();
        painter.drawImage(target, image);
    }
    painter.end();
    printer.setCopyCount(copies);
}
