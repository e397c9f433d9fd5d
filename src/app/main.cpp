#include "app/AppWindows.h"
#include "base/LargeFrameAllocator.h"
#include "app/QtUiHost.h"
#include "app/TMainForm.h"
#include "browser/BrowserCommands.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[])
{
    keepLargeFramesForReuse();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vistrel");
    QtUiHost host;
    AppWindows windows(host);
    host.setParentWidget(windows.MainForm.get());
    // Without a window manager "maximized" means nothing, so start with the whole screen too.
    windows.MainForm->setGeometry(QApplication::primaryScreen()->availableGeometry());
    windows.MainForm->showMaximized();
    windows.MainForm->browserCommands().openStartFolder();
    return QApplication::exec();
}
