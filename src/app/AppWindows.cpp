/*
 * Creates the main window over the shared program state, then the dialogs shown here, each a child
 * of the main window. The main window comes first, since it is the parent and some dialogs take it
 * as an argument. connectCommands comes last, once these windows exist. Pointers not assigned here
 * stay null.
 */
#include "app/AppWindows.h"

#include "app/TAboutForm.h"
#include "app/THelpForm.h"
#include "app/TMainForm.h"
#include "browser/TFilesViewForm.h"
#include "browser/TFolderTreeForm.h"
#include "effects/TColorForm.h"
#include "effects/TContrastForm.h"
#include "effects/TNewForm.h"
#include "image/TJPEGForm.h"

AppWindows::AppWindows(UiHost& host)
{
    MainForm = std::make_unique<TMainForm>(host, State);
    TMainForm* main = MainForm.get();
    ColorForm = new TColorForm(*main, main);
    ContrastForm = new TContrastForm(*main, main);
    JPEGForm = new TJPEGForm(main);
    HelpForm = new THelpForm(main);
    NewForm = new TNewForm(host, State.NewImage, main);
    AboutForm = new TAboutForm(main);
    FilesViewForm = new TFilesViewForm(host, main);
    FolderTreeForm = new TFolderTreeForm(host, main);
    MainForm->connectCommands(*this);
}

AppWindows::~AppWindows() = default;
