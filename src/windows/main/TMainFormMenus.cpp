// Menu and popup construction of the main window.
#include "main/TMainForm.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// With the default empty key sequence, the action gets no shortcut.
QAction* addItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(caption);
    action->setShortcut(shortcut);
    return action;
}

// Check items start checked. applyMainWindow later triggers only those whose stored visibility
// differs from this state.
QAction* addCheckItem(QMenu* menu, const QString& caption)
{
    QAction* action = addItem(menu, caption);
    action->setCheckable(true);
    action->setChecked(true);
    return action;
}

} // namespace

// Every action pointer that UpdateActions dereferences is assigned here or in buildPopupMenus.
// Both must run before the first UpdateActions.
void TMainForm::buildMenus()
{
    QMenuBar* bar = menuBar();
    // The ampersand marks the mnemonic letter, so Alt+F opens this menu.
    FileItem = bar->addMenu(tr("&File"));
    NewItem = addItem(FileItem, tr("New Image..."), QKeySequence("Ctrl+N"));
    NewFolderItem = addItem(FileItem, tr("New Folder..."));
    FileItem->addSeparator();
    OpenItem = addItem(FileItem, tr("Open Image..."), QKeySequence("Ctrl+O"));
    OpenShapesItem = addItem(FileItem, tr("Open Shapes..."));
    OpenSetItem = addItem(FileItem, tr("Open Settings..."));
    SetPathItem = addItem(FileItem, tr("Set Folder Path..."));
    FileItem->addSeparator();
    SaveItem = addItem(FileItem, tr("Save Image"), QKeySequence("Ctrl+S"));
    SaveAsItem = addItem(FileItem, tr("Save Image As..."));
    SaveShapesItem = addItem(FileItem, tr("Save Shapes"), QKeySequence("Ctrl+H"));
    SaveShapesAsItem = addItem(FileItem, tr("Save Shapes As..."));
    SaveSetAsItem = addItem(FileItem, tr("Save Settings As..."));
    FileItem->addSeparator();
    PrintItem = addItem(FileItem, tr("Print Image..."), QKeySequence("Ctrl+P"));
    FileItem->addSeparator();
    ExitItem = addItem(FileItem, tr("Exit"));

    EditItem = bar->addMenu(tr("&Edit"));
    UndoItem = addItem(EditItem, tr("Undo"), QKeySequence("Ctrl+Z"));
    RedoItem = addItem(EditItem, tr("Redo"));
    // setShortcuts replaces the empty shortcut set by addItem and gives Redo two key sequences.
    RedoItem->setShortcuts({QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")});
    EditItem->addSeparator();
    // Shape commands use Shift+Ctrl. No menu here claims plain Ctrl+X, Ctrl+C, Ctrl+V or Ctrl+A.
    CutShapeItem = addItem(EditItem, tr("Cut Shapes"), QKeySequence("Shift+Ctrl+X"));
    CopyShapeItem = addItem(EditItem, tr("Copy Shapes"), QKeySequence("Shift+Ctrl+C"));
    PasteShapeItem = addItem(EditItem, tr("Paste Shapes"), QKeySequence("Shift+Ctrl+V"));
    DeleteShapeItem = addItem(EditItem, tr("Delete Shapes"), QKeySequence("Shift+Del"));
    SelectShapeItem = addItem(EditItem, tr("Select All Shapes"), QKeySequence("Shift+Ctrl+A"));
    EditItem->addSeparator();
    // File commands use Ctrl+Alt, which keeps them apart from the shape commands above.
    CopyFileItem = addItem(EditItem, tr("Copy Files"), QKeySequence("Ctrl+Alt+C"));
    PasteFileItem = addItem(EditItem, tr("Paste Files"), QKeySequence("Ctrl+Alt+V"));
    DeleteFileItem = addItem(EditItem, tr("Delete Files"), QKeySequence("Ctrl+Del"));
    RenameFileItem = addItem(EditItem, tr("Rename File..."), QKeySequence("Ctrl+Alt+R"));
    SelectFileItem = addItem(EditItem, tr("Select All Files"), QKeySequence("Ctrl+Alt+A"));
    EditItem->addSeparator();
    // The folder items have no shortcut. They share their state with their twins in the folder
    // popup.
    CopyFolderItem = addItem(EditItem, tr("Copy Folder"));
    PasteFolderItem = addItem(EditItem, tr("Paste Folder"));
    DeleteFolderItem = addItem(EditItem, tr("Delete Folder"));
    RenameFolderItem = addItem(EditItem, tr("Rename Folder..."));
    EditItem->addSeparator();
    CopyImageItem = addItem(EditItem, tr("Copy Image"));
    // Paste Image is enabled only while the clipboard holds an image.
    PasteImageItem = addItem(EditItem, tr("Paste Image"));

    ViewItem = bar->addMenu(tr("&View"));
    RefreshItem = addItem(ViewItem, tr("Refresh"), QKeySequence("F5"));
    // Toggling this item stores its state in the program state's ShapePropVisible.
    ShapePropItem = addCheckItem(ViewItem, tr("Shape Properties"));
    FilePanelItem = addCheckItem(ViewItem, tr("File Panel"));
    // Unchecking Image turns off every picture command, because imageShown reads this item.
    ImageItem = addCheckItem(ViewItem, tr("Image"));
    NavigationBarItem = addCheckItem(ViewItem, tr("Navigation Bar"));
    StatusBarItem = addCheckItem(ViewItem, tr("Status Bar"));

    PhotoItem = bar->addMenu(tr("&Photo"));
    ResizeItem = addItem(PhotoItem, tr("Resize..."));
    CropItem = addItem(PhotoItem, tr("Crop..."));
    SlideManItem = addItem(PhotoItem, tr("Slide Manager..."));
    SlideShowItem = addItem(PhotoItem, tr("Slide Show..."));
    // This item is enabled only when the GIF commands report that saving is possible.
    SaveGIFItem = addItem(PhotoItem, tr("Save Slides As GIF..."));
    FullScreenItem = addItem(PhotoItem, tr("Full Screen..."), QKeySequence("F3"));
    RedEyesItem = addItem(PhotoItem, tr("Red Eyes..."));

    // The mnemonic is C because E already opens the Edit menu.
    EffectsItem = bar->addMenu(tr("Effe&cts"));
    InvertItem = addItem(EffectsItem, tr("Invert"));
    GrayscaleItem = addItem(EffectsItem, tr("Grayscale"));
    ContrastItem = addItem(EffectsItem, tr("Contrast..."));
    BrightnessItem = addItem(EffectsItem, tr("Brightness..."));
    // This item also says "Color...". The noise item's translation context keeps the two apart.
    ColorItem = addItem(EffectsItem, tr("Color..."));
    BlurItem = addItem(EffectsItem, tr("Blur..."));
    LightnessItem = addItem(EffectsItem, tr("Lightness..."));
    DarknessItem = addItem(EffectsItem, tr("Darkness..."));
    SplitLightItem = addItem(EffectsItem, tr("Split Light..."));
    SepiaItem = addItem(EffectsItem, tr("Sepia..."));
    SolorizeItem = addItem(EffectsItem, tr("Solorize..."));
    PosterizeItem = addItem(EffectsItem, tr("Posterize..."));
    FadeItem = addItem(EffectsItem, tr("Fade"));
    EmbossItem = addItem(EffectsItem, tr("Emboss"));
    MosaicItem = addItem(EffectsItem, tr("Mosaic..."));
    SaturationItem = addItem(EffectsItem, tr("Saturation..."));
    SplitBlurItem = addItem(EffectsItem, tr("Split Blur..."));
    TraceItem = addItem(EffectsItem, tr("Trace..."));
    // Noise and Warp are submenus, and their leaf actions are enabled together with the picture
    // commands.
    NoiseItem = EffectsItem->addMenu(tr("Noise"));
    // The "noise" disambiguation lets translators word this "Color..." differently from the Color
    // effect item.
    ColorNoiseItem = addItem(NoiseItem, tr("Color...", "noise"));
    MonoNoiseItem = addItem(NoiseItem, tr("Mono..."));
    WarpItem = EffectsItem->addMenu(tr("Warp"));
    TileItem = addItem(WarpItem, tr("Tile..."));
    SpotLightItem = addItem(WarpItem, tr("Spot Light"));
    FishEyeItem = addItem(WarpItem, tr("Fisheye..."));
    TwistItem = addItem(WarpItem, tr("Twist..."));

    ShapesItem = bar->addMenu(tr("&Shapes"));
    // The drawing tools, from Pencil to Picture, all follow imageShown.
    PencilItem = addItem(ShapesItem, tr("Pencil"));
    LineItem = addItem(ShapesItem, tr("Line"));
    RectangleItem = addItem(ShapesItem, tr("Rectangle"));
    EllipseItem = addItem(ShapesItem, tr("Ellipse"));
    ArcItem = addItem(ShapesItem, tr("Arc"));
    ChordItem = addItem(ShapesItem, tr("Chord"));
    PieItem = addItem(ShapesItem, tr("Pie"));
    PolygonItem = addItem(ShapesItem, tr("Polygon"));
    BezierItem = addItem(ShapesItem, tr("Bezier Curves"));
    FillItem = addItem(ShapesItem, tr("Fill"));
    TextItem = addItem(ShapesItem, tr("Text"));
    PictureItem = addItem(ShapesItem, tr("Picture..."));
    // List and Initial Properties are enabled by imageShown alone, with no need for shapes.
    ListItem = addItem(ShapesItem, tr("List..."), QKeySequence("Ctrl+L"));
    InitPropItem = addItem(ShapesItem, tr("Initial Properties..."), QKeySequence("Ctrl+I"));

    OptionsItem = bar->addMenu(tr("&Options"));
    FilesViewItem = addItem(OptionsItem, tr("File View..."));
    FolderTreeItem = addItem(OptionsItem, tr("Folder Tree..."));
    JPEGItem = addItem(OptionsItem, tr("JPEG Quality..."));
    // Colour management starts checked, like every other check item.
    ColorManagementItem = addCheckItem(OptionsItem, tr("Colour management"));

    HelpItem = bar->addMenu(tr("&Help"));
    SiteItem = addItem(HelpItem, tr("Help..."), QKeySequence("F1"));
    AboutItem = addItem(HelpItem, tr("About..."));
}

// Each popup is a child of the main window and is deleted with it. Its items share state with the
// matching Edit menu items.
void TMainForm::buildPopupMenus()
{
    FolderMenu = new QMenu(this);
    FolderNewItem = addItem(FolderMenu, tr("New..."));
    FolderPathItem = addItem(FolderMenu, tr("Set Path..."));
    FolderCopyItem = addItem(FolderMenu, tr("Copy"));
    FolderPasteItem = addItem(FolderMenu, tr("Paste"));
    FolderDeleteItem = addItem(FolderMenu, tr("Delete"));
    FolderRenameItem = addItem(FolderMenu, tr("Rename..."));

    FileMenu = new QMenu(this);
    FileCopyItem = addItem(FileMenu, tr("Copy"));
    FilePasteItem = addItem(FileMenu, tr("Paste"));
    FileDeleteItem = addItem(FileMenu, tr("Delete"));
    FileRenameItem = addItem(FileMenu, tr("Rename..."));
    FileSelectItem = addItem(FileMenu, tr("Select All"));

    // Every shape popup item except Properties mirrors an Edit menu item.
    ShapeMenu = new QMenu(this);
    ShapeCutItem = addItem(ShapeMenu, tr("Cut"));
    ShapeCopyItem = addItem(ShapeMenu, tr("Copy"));
    ShapePasteItem = addItem(ShapeMenu, tr("Paste"));
    ShapeDeleteItem = addItem(ShapeMenu, tr("Delete"));
    ShapeSelectItem = addItem(ShapeMenu, tr("Select All"));
    // Properties exists only in this popup. It needs exactly one focused shape and a hidden
    // properties window.
    ShapePropertiesItem = addItem(ShapeMenu, tr("Properties..."));
}
