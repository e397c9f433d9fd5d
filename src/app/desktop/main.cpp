#include "browser/OpenRequest.h"
#include "desktop/AppIdentity.h"
#include "desktop/AppWindows.h"
#include "desktop/CommandLine.h"
#include "main/QtUiHost.h"
#include "main/TMainForm.h"
#include "memory/LargeFrameAllocator.h"
#include "names/NativeNames.h"
#include "save/AtomicSave.h"
#include "settings/SettingsCommands.h"
#include "text/Language.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    ignoreFileSizeSignal();
    keepLargeFramesForReuse();
    // Help, version and usage errors need no display, so they are answered before Qt starts.
    const CommandLine commandLine = parseCommandLine(argc, argv);
    if (commandLine.action != CommandLine::Action::Start)
        return answerCommandLine(commandLine, stdout, stderr);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vistrel");
    QGuiApplication::setDesktopFileName(desktopFileName());
    QApplication::setWindowIcon(applicationIcon());
    // Before any window exists: tr() texts are taken when a window is built, and the initial text
    // of text shapes and the settings load come later still.
    ApplyLanguage();
    // QApplication has taken its own options out of argv. Not QCoreApplication::arguments(): it
    // turns a file name that is not UTF-8 into another name.
    const OpenRequest start = openRequestForArguments(QStringList(QString()) + decodedArguments(argc, argv));
    QtUiHost host;
    AppWindows windows(host);
    host.setParentWidget(windows.MainForm.get());
    windows.MainForm->showAtStart();
    SettingsCommands& settings = windows.MainForm->settingsCommands();
    settings.SetTimer->start();
    // After the start-up load (which also chooses the first folder), so the restored picture
    // never replaces what the command line names.
    QObject::connect(&settings, &SettingsCommands::startupLoadDone, windows.MainForm.get(), [&windows, start] {
        QTimer::singleShot(0, windows.MainForm.get(), [&windows, start] { windows.MainForm->OpenRequested(start); });
    });
    return QApplication::exec();
}
