/*
 * Derives the settings folder and file paths from the per-user configuration location; each
 * function returns empty when that location is unknown.
 */
#include "settings/SettingsLocation.h"

#include <QDir>
#include <QStandardPaths>

QString settingsFolder()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config.isEmpty() ? QString() : config + QStringLiteral("/Vistrel");
}

QString defaultSettingsFile()
{
    const QString folder = settingsFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/settings.dat");
}

QString preparedSettingsFile()
{
    const QString folder = settingsFolder();
    // mkpath also succeeds when the folder already exists.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    return defaultSettingsFile();
}
