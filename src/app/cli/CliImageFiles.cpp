/*
 * Shared load and save helpers for the command-line subcommands. They wrap LoadBitmap and
 * WriteImageFile, and on failure write the program's message plus the reason to err and return
 * false.
 */
#include "cli/CliImageFiles.h"

#include "image/io/ImageWriter.h"
#include "image/source/PictureSource.h"
#include "text/MessageTable.h"

QString messageWithReason(const QString& message, const QString& reason)
{
    // With message M and reason R the result is "M (R)". An empty reason gives M alone.
    return reason.isEmpty() ? message : message + QStringLiteral(" (") + reason + QLatin1Char(')');
}

bool loadImageForCli(const QString& file, QImage& image, QTextStream& err)
{
    QString reason;
    if (LoadBitmap(file, image, &reason))
        return true;
    err << messageWithReason(msg(Msg::InvalidFileFormat), reason) << '\n';
    return false;
}

bool saveImageForCli(const QImage& image, const QString& file, int jpgQuality, const ImageMetadata& metadata,
                     QTextStream& err)
{
    QString reason;
    if (WriteImageFile(image, file, jpgQuality, metadata, &reason))
        return true;
    err << messageWithReason(msg(Msg::UnableToSaveImage), reason) << '\n';
    return false;
}
