#pragma once

class TAboutForm;
class TColorForm;
class TContrastForm;
class TCropForm;
class TFilesViewForm;
class TFolderTreeForm;
class TGIFForm;
class THelpForm;
class TInitPropForm;
class TJPEGForm;
class TListForm;
class TNewForm;
class TResizeForm;
class TScreenForm;
class TShapePropForm;
class TSlideForm;
class TSlideManForm;

// The secondary windows, children of the main window, which owns and deletes them. The program
// creates them; the main window's commands are handed them.
struct ToolWindows {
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
};
