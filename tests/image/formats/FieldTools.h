#pragma once

#include "image/io/AvifReader.h"
#include "image/io/HeifReader.h"
#include "image/io/JxlReader.h"
#include "image/io/WebpReader.h"

#include <QImage>
#include <QString>
#include <QStringList>

// The encoders and decoders each format's own project ships, run to make and check test files.
bool haveTool(const QString& name);
// Runs `name` with `arguments`; true when it ran and exited 0 within a minute.
bool runTool(const QString& name, const QStringList& arguments);

using PictureReader = bool (*)(QIODevice&, QImage&, QString*, qint64);

// One of the newer formats: how its field's tool encodes a PNG losslessly, lossily, and which of
// our readers decodes it. `losslessError` is how far the tool's own lossless files stray from
// their source: heif-enc of libheif 1.15 moves some channels by one in its colour conversion.
struct FieldFormat {
    const char* name;
    const char* extension;
    const char* encoder;
    int losslessError;
    QStringList (*lossless)(const QString& png, const QString& out);
    QStringList (*lossy)(const QString& png, const QString& out);
    PictureReader read;
};

const FieldFormat& webpFormat();
const FieldFormat& avifFormat();
const FieldFormat& heifFormat();
const FieldFormat& jxlFormat();
// All four, for tables over formats.
QList<FieldFormat> fieldFormats();

// The file `png` encoded by the format's tool into `out`; false when the tool failed.
bool encodeWith(const FieldFormat& format, bool lossless, const QString& png, const QString& out);

// Reads `path` with `read` under the machine's raster limit.
bool readPicture(PictureReader read, const QString& path, QImage& picture, QString* reason = nullptr);
