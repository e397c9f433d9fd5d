#pragma once

#include <QIcon>
#include <QString>

// The desktop's name for the program: its .desktop file, AppStream entry and theme icon are
// named after it, and the window system matches the program's windows to them by it
// (QGuiApplication::setDesktopFileName).
QString desktopFileName();

// The application icon in every rendered size, from the program's own resources, so windows
// show it also when the program is not installed.
QIcon applicationIcon();
