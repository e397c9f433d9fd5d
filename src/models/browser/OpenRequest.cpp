/*
 * Turns command-line arguments, handed-over paths and dropped URLs into an OpenRequest built from
 * the first usable name. Each source is reduced to a path, made absolute and clean, and classed by
 * pathKind as missing, a folder or a picture. The missing-path helpers choose the user's message
 * from the name's extension.
 */
#include "browser/OpenRequest.h"

#include "image/ImageFileTypes.h"
#include "names/NativeNames.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString absoluteCleanPath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

OpenRequest requestForPath(const QString& path)
{
    const QString absolute = absoluteCleanPath(path);
    // Only the File case gets past the switch, so any existing file becomes a Picture.
    switch (pathKind(absolute)) {
    case PathKind::Missing:
        return {OpenRequest::Kind::Missing, absolute};
    case PathKind::Folder:
        return {OpenRequest::Kind::Folder, absolute};
    case PathKind::File:
        break;
    }
    return {OpenRequest::Kind::Picture, absolute};
}

// From the URL's own bytes: toLocalFile() would turn a name that is not UTF-8 into another name.
QString localPathOfUrl(const QUrl& url)
{
    if (!url.isLocalFile())
        return {};
    // Percent-decoding the fully encoded path gives back the raw bytes, which decodeFileName turns
    // into the program's form of the name.
    return decodeFileName(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

QString pathOfArgument(const QString& argument)
{
    if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return localPathOfUrl(QUrl(argument));
    return argument;
}

} // namespace

OpenRequest openRequestForArguments(const QStringList& arguments)
{
    return openRequestForPaths(pathsOfArguments(arguments));
}

QStringList pathsOfArguments(const QStringList& arguments)
{
    QStringList paths;
    bool optionsEnded = false;
    // The loop starts at 1 to skip the program name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // Empty arguments are ignored. Before "--" anything that starts with '-' is an option;
        // after it, "-x" counts as a name.
        if (argument.isEmpty() || (!optionsEnded && argument.startsWith(QLatin1Char('-'))))
            continue;
        // A file: URL that is not local gives an empty path and is skipped.
        if (const QString path = pathOfArgument(argument); !path.isEmpty())
            paths << absoluteCleanPath(path);
    }
    return paths;
}

OpenRequest openRequestForPaths(const QStringList& paths)
{
    return paths.isEmpty() ? OpenRequest{} : requestForPath(paths.first());
}

OpenRequest openRequestForUrls(const QList<QUrl>& urls)
{
    for (const QUrl& url : urls) {
        if (const QString path = localPathOfUrl(url); !path.isEmpty())
            return requestForPath(path);
    }
    return {};
}

Msg missingPathMessage(const QString& path)
{
    // A positive filter position for the suffix counts as a picture extension. So "shot.png" gets
    // the missing-picture message and "Photos" the missing-folder one.
    return saveFilterPosition(QFileInfo(path).suffix()) > 0 ? Msg::ImageFilesDoNotExist : Msg::FolderDoesNotExist;
}

QString missingPathText(const QString& path)
{
    return msg(missingPathMessage(path)) + QLatin1Char('\r') + readableFileName(path);
}
