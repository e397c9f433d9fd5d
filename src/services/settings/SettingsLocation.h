#pragma once

#include <QString>

// Where the settings file lives: "settings.dat" in the folder "Vistrel" of the per-user
// configuration folder ($XDG_CONFIG_HOME, usually ~/.config).

// The folder "Vistrel"; empty when the system names no configuration folder.
QString settingsFolder();
// The default settings file; empty when there is no settings folder.
QString defaultSettingsFile();
// The default settings file after creating its folder (with any missing parents); empty when
// the folder cannot be made.
QString preparedSettingsFile();
