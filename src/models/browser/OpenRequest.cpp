#include "browser/OpenRequest.h"

#include "image/ImageFileTypes.h"

#include <QDir>
#include <QFileInfo>

namespace {

OpenRequest requestForPath(const QString& path)
{
    const QFileInfo info(path);
    const QString absolute = QDir::cleanPath(info.absoluteFilePath());
    if (!info.exists())
        return {OpenRequest::Kind::Missing, absolute};
    return {info.isDir() ? OpenRequest::Kind::Folder : OpenRequest::Kind::Picture, absolute};
}

QString pathOfArgument(const QString& argument)
{
    if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(argument).toLocalFile();
    return argument;
}

} // namespace

OpenRequest openRequestForArguments(const QStringList& arguments)
{
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (argument.isEmpty() || (!optionsEnded && argument.startsWith(QLatin1Char('-'))))
            continue;
        const QString path = pathOfArgument(argument);
        if (!path.isEmpty())
            return requestForPath(path);
    }
    return {};
}

OpenRequest openRequestForUrls(const QList<QUrl>& urls)
{
    for (const QUrl& url : urls) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            return requestForPath(url.toLocalFile());
    }
    return {};
}

Msg missingPathMessage(const QString& path)
{
    return saveFilterPosition(QFileInfo(path).suffix()) > 0 ? Msg::ImageFilesDoNotExist : Msg::FolderDoesNotExist;
}

QString missingPathText(const QString& path)
{
    return msg(missingPathMessage(path)) + QLatin1Char('\r') + path;
}
