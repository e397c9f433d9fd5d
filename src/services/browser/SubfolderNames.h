#pragma once

#include <QString>
#include <QStringList>

// The names of the folder's subfolders, links to folders and hidden ones included, as the system
// holds them (see names/NativeNames.h), in the order the folder tree shows them: by their readable
// names, case aside and numbers by value. Empty when the folder cannot be read.
QStringList subfolderNames(const QString& folder);

// The path of the entry `name` in `folder`, the root folder included.
QString entryPath(const QString& folder, const QString& name);
