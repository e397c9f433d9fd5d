#include "seams/PictureFilters.h"

#include <QCoreApplication>

// The translation keeps the context of the picture commands, where the filter was first shown.
QString pictureOpenFilter()
{
    return QCoreApplication::translate(
        "ImageCommands",
        "Graphic Files (*.jpg;*.jpeg;*.png;*.gif;*.tif;*.tiff;*.pcx;*.bmp;*.webp;*.avif;*.heic;*.heif;*.jxl)|"
        "*.jpg;*.jpeg;*.png;*.gif;*.tif;*.tiff;*.pcx;*.bmp;*.webp;*.avif;*.heic;*.heif;*.jxl|JPG (*.jpg)|*.jpg|"
        "JPEG (*.jpeg)|*.jpeg|PNG (*.png)|*.png|GIF (*.gif)|*.gif|TIF (*.tif)|*.tif|TIFF (*.tiff)|*.tiff|"
        "PCX (*.pcx)|*.pcx|Bitmap (*.bmp)|*.bmp|All Files (*.*)|*.*|"
        "WebP, AVIF, HEIF, JPEG XL (*.webp;*.avif;*.heic;*.heif;*.jxl)|*.webp;*.avif;*.heic;*.heif;*.jxl");
}

QString pictureSaveFilter()
{
    return QStringLiteral(
        "JPG (*.jpg)|*.jpg|JPEG (*.jpeg)|*.jpeg|PNG (*.png)|*.png|GIF (*.gif)|*.gif|TIF (*.tif)|*.tif|"
        "TIFF (*.tiff)|*.tiff|PCX (*.pcx)|*.pcx|Bitmap (*.bmp)|*.bmp|WebP (*.webp)|*.webp|AVIF (*.avif)|*.avif");
}
