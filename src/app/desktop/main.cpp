#include "browser/OpenRequest.h"
#include "desktop/AppIdentity.h"
#include "desktop/AppWindows.h"
#include "desktop/CommandLine.h"
#include "desktop/SingleInstance.h"
#include "main/QtUiHost.h"
#include "main/TMainForm.h"
#include "memory/LargeFrameAllocator.h"
#include "names/NativeNames.h"
#include "save/AtomicSave.h"
#include "settings/SettingsCommands.h"
#include "text/Language.h"

#include <QApplication>
#include <QTimer>

#include <optional>

namespace {

void bringToFront(QWidget& window)
{
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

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
    // QApplication has taken its own options out of argv. Not QCoreApplication::arguments(): it
    // turns a file name that is not UTF-8 into another name.
    const QStringList arguments = QStringList(QString()) + decodedArguments(argc, argv);
    SingleInstance instance(SingleInstance::sessionBus(), desktopFileName());
    if (instance.start(commandLine.newWindow, pathsOfArguments(arguments)) == SingleInstance::Role::HandedOver)
        return 0;
    // Before any window exists: tr() texts are taken when a window is built, and the initial text
    // of text shapes and the settings load come later still.
    ApplyLanguage();
    const OpenRequest start = openRequestForArguments(arguments);
    QtUiHost host;
    AppWindows windows(host);
    host.setParentWidget(windows.MainForm.get());
    windows.MainForm->showAtStart();
    SettingsCommands& settings = windows.MainForm->settingsCommands();
    settings.SetTimer->start();
    // After the start-up load (which also chooses the first folder), so the restored picture
    // never replaces what the command line or a later start names.
    bool loaded = false;
    std::optional<OpenRequest> handedOver;
    QObject::connect(&settings, &SettingsCommands::startupLoadDone, windows.MainForm.get(), [&] {
        QTimer::singleShot(0, windows.MainForm.get(), [&] {
            loaded = true;
            windows.MainForm->OpenRequested(start);
            if (handedOver)
                windows.MainForm->OpenRequested(*std::exchange(handedOver, std::nullopt));
        });
    });
    QObject::connect(&instance, &SingleInstance::filesHandedOver, windows.MainForm.get(),
                     [&](const QStringList& paths) {
                         bringToFront(*windows.MainForm);
                         if (loaded)
                             windows.MainForm->OpenRequested(openRequestForPaths(paths));
                         else
                             handedOver = openRequestForPaths(paths);
                     });
    QObject::connect(windows.MainForm.get(), &TMainForm::closing, &instance, &SingleInstance::release);
    return QApplication::exec();
}
