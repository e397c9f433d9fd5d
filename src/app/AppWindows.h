#pragma once

#include "state/ProgramState.h"

#include <memory>

class TColorForm;
class TContrastForm;
class TCropForm;
class TResizeForm;
class TMainForm;
class TJPEGForm;
class TNewForm;
class THelpForm;
class TAboutForm;
class TInitPropForm;
class TListForm;
class TShapePropForm;
class TFilesViewForm;
class TFolderTreeForm;
class TScreenForm;
class TSlideForm;
class TSlideManForm;
class TGIFForm;
class ToolWindowPlacement;
class UiHost;

// The program's state and every window, created once at start in the program's fixed order
// and kept until exit, so each keeps its last settings.
struct AppWindows {
    explicit AppWindows(UiHost& host);
    ~AppWindows();
    AppWindows(const AppWindows&) = delete;
    AppWindows& operator=(const AppWindows&) = delete;

    ProgramState State;
    std::unique_ptr<TMainForm> MainForm;
    // The other windows are children of the main window, which owns and deletes them.
    TColorForm* ColorForm = nullptr;
    TContrastForm* ContrastForm = nullptr;
    TJPEGForm* JPEGForm = nullptr;
    THelpForm* HelpForm = nullptr;
    TInitPropForm* InitPropForm = nullptr;
    TShapePropForm* ShapePropForm = nullptr;
    TListForm* ListForm = nullptr;
    TNewForm* NewForm = nullptr;
    TAboutForm* AboutForm = nullptr;
    TCropForm* CropForm = nullptr;
    TResizeForm* ResizeForm = nullptr;
    TFilesViewForm* FilesViewForm = nullptr;
    TFolderTreeForm* FolderTreeForm = nullptr;
    TScreenForm* ScreenForm = nullptr;
    TSlideForm* SlideForm = nullptr;
    TSlideManForm* SlideManForm = nullptr;
    TGIFForm* GIFForm = nullptr;
    ToolWindowPlacement* Placement = nullptr;
};
