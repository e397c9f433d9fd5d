#pragma once

#include "browser/BrowserCommands.h"
#include "desktop/AppWindows.h"
#include "image/ImageCommands.h"
#include "main/JobProgressPanel.h"
#include "main/TMainForm.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

// Every window of the program, with the main window shown at a fixed size, and the thumbnail
// cache and desktop data kept inside the test's own folder.
inline std::unique_ptr<AppWindows> showWindowsIn(const QTemporaryDir& dir, UiHost& host)
{
    qputenv("XDG_CACHE_HOME", dir.filePath("cache").toLocal8Bit());
    qputenv("XDG_DATA_HOME", dir.filePath("data").toLocal8Bit());
    QDir().mkpath(dir.filePath("data"));
    auto windows = std::make_unique<AppWindows>(host);
    windows->MainForm->resize(1000, 800);
    windows->MainForm->show();
    return windows;
}

// Waits for the file operations, the thumbnails and the picture being decoded, and delivers them.
inline void waitForPictures(TMainForm& form)
{
    // File operations first: what they paste gets thumbnails.
    form.jobs().waitForDone();
    form.browserCommands().loader().waitForDone();
    // A delivered picture may ask for the next one (the browser passing over unreadable files).
    do
        form.imageCommands().pictureLoader().waitForDone();
    while (form.imageCommands().loadingPicture());
}
