/*
 * Runs the external encoders for WebP, AVIF, HEIC and JPEG XL and pairs each with the project's
 * own reader, so tests can make files from PNGs and decode them. Each format is a constant
 * FieldFormat holding the tool's name, the error its lossless output may have, two argument
 * builders and a reader. encodeWith picks a builder and runs the tool through runTool, and
 * readPicture opens a file and hands it to the reader under the raster limit.
 */
#include "image/formats/FieldTools.h"

#include "image/common/ImageLimits.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

bool haveTool(const QString& name)
{
    // Only looks the name up on the executable search path; finding it says nothing about whether
    // it runs.
    return !QStandardPaths::findExecutable(name).isEmpty();
}

bool runTool(const QString& name, const QStringList& arguments)
{
    QProcess process;
    // Standard output and error go into one channel, which is never read.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(name, arguments);
    // 60000 ms is the minute; a failed start, a timeout, a crash or a non-zero exit all give
    // false.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

namespace {

QStringList args(std::initializer_list<QString> list)
{
    return QStringList(list);
}

const FieldFormat kWebp{
    "WebP",
    "webp",
    "cwebp",
    0,
    [](const QString& png, const QString& out) {
        return args({"-quiet", "-lossless", "-exact", png, "-o", out});
    },
    [](const QString& png, const QString& out) {
        return args({"-quiet", "-q", "90", png, "-o", out});
    },
    readWebp,
};
const FieldFormat kAvif{
    "AVIF",
    "avif",
    "avifenc",
    0,
    [](const QString& png, const QString& out) {
        return args({"--lossless", png, out});
    },
    [](const QString& png, const QString& out) {
        // One fixed quantizer, 8 as both bounds, for the lossy file.
        return args({"--min", "8", "--max", "8", png, out});
    },
    readAvif,
};
// chroma=444 and matrix 0, the identity in CICP, keep RGB without subsampling; losslessError 1
// still allows one step per channel.
const FieldFormat kHeif{
    "HEIC",
    "heic",
    "heif-enc",
    1,
    [](const QString& png, const QString& out) {
        return args({"--lossless", "-p", "chroma=444", "--matrix_coefficients=0", png, "-o", out});
    },
    [](const QString& png, const QString& out) {
        return args({"-q", "90", png, "-o", out});
    },
    readHeif,
};
const FieldFormat kJxl{
    "JPEG XL",
    "jxl",
    "cjxl",
    0,
    [](const QString& png, const QString& out) {
        // Distance 0 is lossless; distance 1 below is lossy.
        return args({"-d", "0", png, out});
    },
    [](const QString& png, const QString& out) {
        return args({"-d", "1", png, out});
    },
    readJxl,
};

} // namespace

const FieldFormat& webpFormat()
{
    return kWebp;
}
const FieldFormat& avifFormat()
{
    return kAvif;
}
const FieldFormat& heifFormat()
{
    return kHeif;
}
const FieldFormat& jxlFormat()
{
    return kJxl;
}

QList<FieldFormat> fieldFormats()
{
    return {kWebp, kAvif, kHeif, kJxl};
}

bool encodeWith(const FieldFormat& format, bool lossless, const QString& png, const QString& out)
{
    const QStringList arguments = lossless ? format.lossless(png, out) : format.lossy(png, out);
    // The file must also exist, because a zero exit alone does not prove the tool wrote one.
    return runTool(QString::fromLatin1(format.encoder), arguments) && QFile::exists(out);
}

bool readPicture(PictureReader read, const QString& path, QImage& picture, QString* reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The file is closed when it goes out of scope, after the reader has returned.
    return read(file, picture, reason, imageAllocationLimit());
}
