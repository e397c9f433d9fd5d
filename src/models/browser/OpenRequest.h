#pragma once

#include "text/MessageTable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// What the program is asked to open from outside: by its command line or by a drop on the window.
struct OpenRequest {
    enum class Kind { Nothing, Picture, Folder, Missing };
    Kind kind = Kind::Nothing;
    QString path; // absolute and clean; empty for Nothing

    bool operator==(const OpenRequest&) const = default;
};

// From the program's arguments, program name first (QCoreApplication::arguments(), or
// decodedArguments() so that a name that is not UTF-8 is found as it is). The first
// argument that is not an option counts ("--" ends the options); a file: URL stands for its local
// file, a relative path is taken from the current folder. Any existing file is a Picture: whether
// it can be read is for the loader to say.
OpenRequest openRequestForArguments(const QStringList& arguments);

// Every name the arguments give, in order, absolute (from the current folder) and clean: the
// files a start hands to the program already running.
QStringList pathsOfArguments(const QStringList& arguments);

// From the files another start handed over: the first, as its own command line would open it.
OpenRequest openRequestForPaths(const QStringList& paths);

// From the URLs of a drop: the first local file or folder; other URLs are passed over.
OpenRequest openRequestForUrls(const QList<QUrl>& urls);

// The message for a Missing request: a name with a picture extension is a missing picture,
// anything else a missing folder.
Msg missingPathMessage(const QString& path);
// That message with the path on a second line, so the user sees which name was not found.
QString missingPathText(const QString& path);
