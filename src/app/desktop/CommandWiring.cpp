/*
 * Builds the main window's command objects once every tool window exists, and connects the
 * window's actions, popup items and image view to them. createCommands builds the objects in
 * dependency order, because several constructors take references to commands made before them.
 * wireCommands hands the set to the main window first, then connects pictures, shapes, the
 * browser, and slides with settings, and finally calls UpdateActions once. ProgramState and the
 * main window are captured by reference in some connections, so both must outlive those
 * connections.
 */
#include "desktop/CommandWiring.h"

#include "browser/BrowserCommands.h"
#include "browser/FolderTreeView.h"
#include "browser/ThumbnailView.h"
#include "effects/EffectCommands.h"
#include "effects/PhotoCommands.h"
#include "image/ImageCommands.h"
#include "image/ImageView.h"
#include "image/PictureAnimation.h"
#include "main/MainCommands.h"
#include "main/TMainForm.h"
#include "main/ToolWindows.h"
#include "settings/SettingsCommands.h"
#include "shapes/ImageMouse.h"
#include "shapes/ShapeCommands.h"
#include "shapes/ShapeFileCommands.h"
#include "shapes/ShapeWindowCommands.h"
#include "slides/GifCommands.h"
#include "slides/SlideCommands.h"
#include "slides/TSlideManForm.h"
#include "state/ProgramState.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>

#include <utility>

namespace {

// Every ToolWindows pointer is dereferenced here, so each tool window must already exist. The
// objects live on the heap behind unique_ptr, so moving MainCommands out of this function keeps
// the references between them valid.
MainCommands createCommands(TMainForm& form, const ToolWindows& windows, FolderModel& folder)
{
    MainCommands c;
    // The main window fills several constructor parameters at once here and below.
    c.mouse = std::make_unique<ImageMouse>(form, form, form);
    // ShapeCommands needs the mouse object, and the mouse needs ShapeCommands. The mouse is made
    // first, and setCommands closes the loop on the next line; swapping these steps would
    // dereference an empty pointer.
    c.shapes = std::make_unique<ShapeCommands>(form, form, form, form, *c.mouse);
    c.mouse->setCommands(*c.shapes);
    // Made before images and browser, which both take it by reference.
    c.shapeFiles = std::make_unique<ShapeFileCommands>(form, form);
    c.images = std::make_unique<ImageCommands>(form, *c.shapeFiles, *windows.NewForm, *windows.JPEGForm);
    c.effects = std::make_unique<EffectCommands>(form, *windows.ContrastForm, *windows.ColorForm);
    c.photo = std::make_unique<PhotoCommands>(form, form, *windows.CropForm, *windows.ResizeForm);
    c.shapeWindows = std::make_unique<ShapeWindowCommands>(
        form, form, form, *c.shapes,
        ShapeWindowCommands::Windows{*windows.ShapePropForm, *windows.InitPropForm, *windows.ListForm});
    c.slides = std::make_unique<SlideCommands>(
        form, folder, SlideCommands::Windows{*windows.ScreenForm, *windows.SlideForm, *windows.SlideManForm});
    // Needs images and shapeFiles, which already exist at this point.
    c.browser = std::make_unique<BrowserCommands>(form, *c.images, *c.shapeFiles, folder, *form.FolderTree,
                                                  *form.FileView, *windows.FilesViewForm, *windows.FolderTreeForm);
    // Must come after images, shapeFiles, shapes, photo, browser and mouse, because it takes all
    // of them by reference.
    c.settings = std::make_unique<SettingsCommands>(form, form,
                                                    SettingsCommands::Parts{form,
                                                                            form.ShapePropItem,
                                                                            form.FilePanelItem,
                                                                            form.ImageItem,
                                                                            form.NavigationBarItem,
                                                                            form.StatusBarItem,
                                                                            form.ImageSplitter,
                                                                            form.FileSplitter,
                                                                            form.FitCheck,
                                                                            form.ScaleCombo,
                                                                            *form.FolderTree,
                                                                            *form.FileView,
                                                                            *windows.HelpForm,
                                                                            *windows.CropForm,
                                                                            *c.images,
                                                                            *c.shapeFiles,
                                                                            *c.shapes,
                                                                            *c.photo,
                                                                            *c.browser,
                                                                            *c.mouse});
    c.gif = std::make_unique<GifCommands>(form, folder, *windows.GIFForm);
    c.animation = std::make_unique<PictureAnimation>(form.document());
    return c;
}

// Popup items carry no logic of their own: each runs its menu command.
void connectPopupItems(std::initializer_list<std::pair<QAction*, QAction*>> items)
{
    // Each popup item's triggered signal fires its menu command's trigger(), so a single menu
    // action carries the logic for both places.
    for (const auto& [item, command] : items)
        QObject::connect(item, &QAction::triggered, command, &QAction::trigger);
}

void connectPictureCommands(TMainForm& f, const MainCommands& c)
{
    // Each command class receives the actions it answers.
    c.images->connectActions(
        {f.OpenItem, f.NewItem, f.PasteImageItem, f.SaveItem, f.SaveAsItem, f.PrintItem, f.CopyImageItem, f.JPEGItem});
    c.photo->connectActions({f.CropItem, f.RedEyesItem, f.ResizeItem});
    c.effects->connectActions({f.ContrastItem,   f.BrightnessItem, f.BlurItem,      f.LightnessItem,  f.DarknessItem,
                               f.SplitLightItem, f.SepiaItem,      f.SolorizeItem,  f.PosterizeItem,  f.MosaicItem,
                               f.SaturationItem, f.SplitBlurItem,  f.TraceItem,     f.ColorNoiseItem, f.MonoNoiseItem,
                               f.TileItem,       f.FishEyeItem,    f.TwistItem,     f.InvertItem,     f.GrayscaleItem,
                               f.EmbossItem,     f.FadeItem,       f.SpotLightItem, f.ColorItem});
}

void connectShapeCommands(TMainForm& f, const MainCommands& c)
{
    c.shapeFiles->connectActions({f.OpenShapesItem, f.SaveShapesItem, f.SaveShapesAsItem});
    c.shapes->connectActions({f.PencilItem, f.LineItem, f.RectangleItem, f.EllipseItem, f.ArcItem, f.ChordItem,
                              f.PieItem, f.PolygonItem, f.BezierItem, f.FillItem, f.TextItem, f.PictureItem,
                              f.CutShapeItem, f.CopyShapeItem, f.PasteShapeItem, f.DeleteShapeItem, f.SelectShapeItem});
    c.shapeWindows->connectActions({f.ShapePropItem, f.ShapePropertiesItem, f.ListItem, f.InitPropItem});
    // After a shape file replaces the shapes, SetShapeProp runs on the new set.
    QObject::connect(c.shapeFiles.get(), &ShapeFileCommands::shapesReplaced, c.shapes.get(),
                     &ShapeCommands::SetShapeProp);
    // The popup items for shapes reuse the shape menu commands.
    connectPopupItems({{f.ShapeCutItem, f.CutShapeItem},
                       {f.ShapeCopyItem, f.CopyShapeItem},
                       {f.ShapePasteItem, f.PasteShapeItem},
                       {f.ShapeDeleteItem, f.DeleteShapeItem},
                       {f.ShapeSelectItem, f.SelectShapeItem}});
    // Mouse presses, moves and releases on the image view go to ImageMouse.
    QObject::connect(f.Image, &ImageView::mousePressed, c.mouse.get(), &ImageMouse::ImageMouseDown);
    QObject::connect(f.Image, &ImageView::mouseMoved, c.mouse.get(), &ImageMouse::ImageMouseMove);
    QObject::connect(f.Image, &ImageView::mouseReleased, c.mouse.get(), &ImageMouse::ImageMouseUp);
}

void connectBrowser(TMainForm& f, const MainCommands& c, const ProgramState& state)
{
    c.browser->connectActions({f.CopyFileItem, f.PasteFileItem, f.DeleteFileItem, f.RenameFileItem, f.SelectFileItem,
                               f.CopyFolderItem, f.PasteFolderItem, f.DeleteFolderItem, f.RenameFolderItem,
                               f.NewFolderItem, f.SetPathItem, f.RefreshItem, f.FilesViewItem, f.FolderTreeItem,
                               f.StartButton, f.PreviousButton, f.NextButton, f.EndButton});
    c.browser->connectMenus(*f.FolderMenu, *f.FileMenu);
    // Notes stay in the status bar for 10000 ms, which is 10 seconds. Using the form as the
    // context object ends the connection when the form is destroyed.
    QObject::connect(c.browser.get(), &BrowserCommands::noteShown, &f,
                     [&f](const QString& text) { f.statusBar()->showMessage(text, 10000); });
    // Folder tree options come from the program state at wiring time.
    f.FolderTree->applyOptions(state.FolderTree);
    connectPopupItems({{f.FileCopyItem, f.CopyFileItem},
                       {f.FilePasteItem, f.PasteFileItem},
                       {f.FileDeleteItem, f.DeleteFileItem},
                       {f.FileRenameItem, f.RenameFileItem},
                       {f.FileSelectItem, f.SelectFileItem},
                       {f.FolderNewItem, f.NewFolderItem},
                       {f.FolderPathItem, f.SetPathItem},
                       {f.FolderCopyItem, f.CopyFolderItem},
                       {f.FolderPasteItem, f.PasteFolderItem},
                       {f.FolderDeleteItem, f.DeleteFolderItem},
                       {f.FolderRenameItem, f.RenameFolderItem}});
}

void connectSlidesAndSettings(TMainForm& f, const MainCommands& c, const ToolWindows& windows,
                              const ProgramState& state)
{
    c.slides->connectActions({f.SlideManItem, f.SlideShowItem, f.FullScreenItem});
    c.gif->connectActions({f.SaveGIFItem});
    c.settings->connectActions({f.OpenSetItem, f.SaveSetAsItem});
    // When settings restore a slide list, the slide manager window is told.
    QObject::connect(c.settings.get(), &SettingsCommands::slideListRestored, windows.SlideManForm,
                     &TSlideManForm::listRestored);
    // The lambda reads state.Color.Enabled when the signal arrives, not when it is connected, so
    // the check mark follows the restored value.
    QObject::connect(c.settings.get(), &SettingsCommands::colorManagementRestored, &f,
                     [&f, &state] { f.ColorManagementItem->setChecked(state.Color.Enabled); });
}

} // namespace

void wireCommands(TMainForm& form, const ToolWindows& windows, ProgramState& state, FolderModel& folder)
{
    // The main window holds them before any is connected, so every report it follows finds them.
    form.adoptCommands(createCommands(form, windows, folder), windows);
    // The reference is to what the form now holds. The pointers inside still point to the objects
    // createCommands made.
    const MainCommands& commands = form.commands();
    connectPictureCommands(form, commands);
    connectShapeCommands(form, commands);
    connectBrowser(form, commands, state);
    connectSlidesAndSettings(form, commands, windows, state);
    // Runs once, only after every connection exists.
    form.UpdateActions();
}
