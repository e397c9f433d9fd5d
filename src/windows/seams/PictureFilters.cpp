/*
 * Builds the file-dialog filter strings for pictures, in UiHost's "Description|patterns" form,
 * with entries counted from 1. The open filter goes through Qt translation and offers one combined
 * entry, single formats, all files and two format groups. The save filter is a fixed list of
 * single formats.
 */
#include "seams/PictureFilters.h"

#include <QCoreApplication>

// The translation keeps the context of the picture commands, where the filter was first shown.
QString pictureOpenFilter()
{
    // The first entry unites every pattern, so the default filterIndex of 1 shows all readable
    // pictures at once. Counting entries: JPG is 2, PNG is 4, All Files is 10, and Camera RAW is
    // 12.
    return QCoreApplication::translate(
        "ImageCommands",
        "Graphic Files "
        "(*.jpg;*.jpeg;*.png;*.gif;*.tif;*.tiff;*.pcx;*.bmp;*.webp;*.avif;*.avifs;*.heic;*.heif;*.jxl;*.3fr;*.ari;*."
        "arw;*.bay;*.cr2;*.cr3;*.crw;*.dcr;*.dng;*.erf;*.fff;*.iiq;*.k25;*.kdc;*.mef;*.mos;*.mrw;*.nef;*.nrw;*.orf;*."
        "pef;*.raf;*.raw;*.rw2;*.rwl;*.sr2;*.srf;*.srw;*.x3f)|"
        "*.jpg;*.jpeg;*.png;*.gif;*.tif;*.tiff;*.pcx;*.bmp;*.webp;*.avif;*.avifs;*.heic;*.heif;*.jxl;*.3fr;*.ari;*.arw;"
        "*.bay;*.cr2;*.cr3;*.crw;*.dcr;*.dng;*.erf;*.fff;*.iiq;*.k25;*.kdc;*.mef;*.mos;*.mrw;*.nef;*.nrw;*.orf;*.pef;*."
        "raf;*.raw;*.rw2;*.rwl;*.sr2;*.srf;*.srw;*.x3f|JPG (*.jpg)|*.jpg|"
        "JPEG (*.jpeg)|*.jpeg|PNG (*.png)|*.png|GIF (*.gif)|*.gif|TIF (*.tif)|*.tif|TIFF (*.tiff)|*.tiff|"
        "PCX (*.pcx)|*.pcx|Bitmap (*.bmp)|*.bmp|All Files (*.*)|*.*|"
        "WebP, AVIF, HEIF, JPEG XL "
        "(*.webp;*.avif;*.avifs;*.heic;*.heif;*.jxl)|*.webp;*.avif;*.avifs;*.heic;*.heif;*.jxl|"
        "Camera RAW "
        "(*.3fr;*.ari;*.arw;*.bay;*.cr2;*.cr3;*.crw;*.dcr;*.dng;*.erf;*.fff;*.iiq;*.k25;*.kdc;*.mef;*.mos;*.mrw;*.nef;*"
        ".nrw;*.orf;*.pef;*.raf;*.raw;*.rw2;*.rwl;*.sr2;*.srf;*.srw;*.x3f)|"
        "*.3fr;*.ari;*.arw;*.bay;*.cr2;*.cr3;*.crw;*.dcr;*.dng;*.erf;*.fff;*.iiq;*.k25;*.kdc;*.mef;*.mos;*.mrw;*.nef;*."
        "nrw;*.orf;*.pef;*.raf;*.raw;*.rw2;*.rwl;*.sr2;*.srf;*.srw;*.x3f");
}

QString pictureSaveFilter()
{
    // The filter is not translated. Entries count JPG as 1, PNG as 3, WebP as 9 and AVIF as 10,
    // which is the index saveFileName writes back.
    return QStringLiteral(
        "JPG (*.jpg)|*.jpg|JPEG (*.jpeg)|*.jpeg|PNG (*.png)|*.png|GIF (*.gif)|*.gif|TIF (*.tif)|*.tif|"
        "TIFF (*.tiff)|*.tiff|PCX (*.pcx)|*.pcx|Bitmap (*.bmp)|*.bmp|WebP (*.webp)|*.webp|AVIF (*.avif)|*.avif");
}
