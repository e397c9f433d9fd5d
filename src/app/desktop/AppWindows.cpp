/*
 * Builds all the application's windows around the main form and connects them. The main form comes
 * first, owned by MainForm, with the shared State and Folder. Every other form takes it as parent,
 * so Qt deletes them with it. Many also take it as the interface they work through. Tool windows
 * are handed to one placement object. wireCommands runs last because it needs every form in place.
 * The destructor is defined here, where TMainForm is a complete type for the unique_ptr.
 */
#include "desktop/AppWindows.h"

#include "browser/TFilesViewForm.h"
#include "browser/TFolderTreeForm.h"
#include "desktop/CommandWiring.h"
#include "effects/TColorForm.h"
#include "effects/TContrastForm.h"
#include "effects/TCropForm.h"
#include "effects/TNewForm.h"
#include "effects/TResizeForm.h"
#include "help/TAboutForm.h"
#include "help/THelpForm.h"
#include "image/TJPEGForm.h"
#include "main/TMainForm.h"
#include "main/ToolWindowPlacement.h"
#include "shapes/TInitPropForm.h"
#include "shapes/TListForm.h"
#include "shapes/TShapePropForm.h"
#include "slides/TGIFForm.h"
#include "slides/TScreenForm.h"
#include "slides/TSlideForm.h"
#include "slides/TSlideManForm.h"

AppWindows::AppWindows(UiHost& host)
{
    MainForm = std::make_unique<TMainForm>(host, State, Folder);
    TMainForm* main = MainForm.get();
    // Each form below is a child of the main form, so deleting it deletes them.
    FilesViewForm = new TFilesViewForm(host, main);
    ColorForm = new TColorForm(*main, main);
    ContrastForm = new TContrastForm(*main, main);
    JPEGForm = new TJPEGForm(main);
    HelpForm = new THelpForm(State.Tooltip, main);
    InitPropForm = new TInitPropForm(host, State.InitProperties, main);
    ShapePropForm = new TShapePropForm(*main, *main, main);
    ListForm = new TListForm(*main, *main, main);
    NewForm = new TNewForm(host, State.NewImage, main);
    AboutForm = new TAboutForm(host, main);
    FolderTreeForm = new TFolderTreeForm(host, main);
    CropForm = new TCropForm(*main, *main, *main, main);
    ResizeForm = new TResizeForm(main);
    ScreenForm = new TScreenForm(main);
    SlideForm = new TSlideForm(host, State.SlideShow, main);
    SlideManForm = new TSlideManForm(host, State.Slides, Folder, main);
    GIFForm = new TGIFForm(host, main->jobs(), main);
    // The About box stays centred on the main window; the full-screen window covers a screen.
    Placement = new ToolWindowPlacement(*main);
    // About and Screen are left out, since they place themselves.
    for (QWidget* window : std::initializer_list<QWidget*>{
             FilesViewForm, ColorForm, ContrastForm, JPEGForm, HelpForm, InitPropForm, ShapePropForm, ListForm, NewForm,
             FolderTreeForm, CropForm, ResizeForm, SlideForm, SlideManForm, GIFForm})
        Placement->manage(*window);
    // Last, because it connects the forms created above.
    wireCommands(*MainForm, *this, State, Folder);
}

AppWindows::~AppWindows() = default;
