// Menu and popup construction of the main window.
#include "app/TMainForm.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// Appends an action to the menu and returns it for storing in the named member. With the default
// argument the shortcut is an empty QKeySequence, which gives no shortcut.
QAction* addItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(caption);
    action->setShortcut(shortcut);
    return action;
}

// The action is checkable and starts checked, so each View toggle created this way begins in its
// on state.
QAction* addCheckItem(QMenu* menu, const QString& caption)
{
    QAction* action = addItem(menu, caption);
    action->setCheckable(true);
    action->setChecked(true);
    return action;
}

} // namespace

// Menus appear on the bar in call order, and items within a menu in the order added. Each returned
// pointer is stored in the member of that name.
void TMainForm::buildMenus()
{
    QMenuBar* bar = menuBar();
    // The ampersand marks the following letter as the menu's keyboard mnemonic and is not shown.
    FileItem = bar->addMenu("&File");
    NewItem = addItem(FileItem, "New Image...", QKeySequence("Ctrl+N"));
    NewFolderItem = addItem(FileItem, "New Folder...");
    FileItem->addSeparator();
    OpenItem = addItem(FileItem, "Open Image...", QKeySequence("Ctrl+O"));
    OpenShapesItem = addItem(FileItem, "Open Shapes...");
    OpenSetItem = addItem(FileItem, "Open Settings...");
    SetPathItem = addItem(FileItem, "Set Folder Path...");
    FileItem->addSeparator();
    SaveItem = addItem(FileItem, "Save Image", QKeySequence("Ctrl+S"));
    SaveAsItem = addItem(FileItem, "Save Image As...");
    SaveShapesItem = addItem(FileItem, "Save Shapes", QKeySequence("Ctrl+H"));
    SaveShapesAsItem = addItem(FileItem, "Save Shapes As...");
    SaveSetAsItem = addItem(FileItem, "Save Settings As...");
    FileItem->addSeparator();
    PrintItem = addItem(FileItem, "Print Image...", QKeySequence("Ctrl+P"));
    FileItem->addSeparator();
    ExitItem = addItem(FileItem, "Exit");

    EditItem = bar->addMenu("&Edit");
    // Only Undo and Redo go through tr, so only these two captions are looked up for translation.
    UndoItem = addItem(EditItem, tr("Undo"), QKeySequence("Ctrl+Z"));
    RedoItem = addItem(EditItem, tr("Redo"));
    // setShortcuts replaces the single shortcut with both sequences. The first in the list is the
    // primary one shown beside the item.
    RedoItem->setShortcuts({QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")});
    EditItem->addSeparator();
    // Shape commands use Shift+Ctrl and file commands use Ctrl+Alt, so the same letters C, V and A
    // serve both groups without clashing.
    CutShapeItem = addItem(EditItem, "Cut Shapes", QKeySequence("Shift+Ctrl+X"));
    CopyShapeItem = addItem(EditItem, "Copy Shapes", QKeySequence("Shift+Ctrl+C"));
    PasteShapeItem = addItem(EditItem, "Paste Shapes", QKeySequence("Shift+Ctrl+V"));
    DeleteShapeItem = addItem(EditItem, "Delete Shapes", QKeySequence("Shift+Del"));
    SelectShapeItem = addItem(EditItem, "Select All Shapes", QKeySequence("Shift+Ctrl+A"));
    EditItem->addSeparator();
    CopyFileItem = addItem(EditItem, "Copy Files", QKeySequence("Ctrl+Alt+C"));
    PasteFileItem = addItem(EditItem, "Paste Files", QKeySequence("Ctrl+Alt+V"));
    // Deleting files is Ctrl+Del, apart from Shift+Del for shapes.
    DeleteFileItem = addItem(EditItem, "Delete Files", QKeySequence("Ctrl+Del"));
    RenameFileItem = addItem(EditItem, "Rename File...", QKeySequence("Ctrl+Alt+R"));
    SelectFileItem = addItem(EditItem, "Select All Files", QKeySequence("Ctrl+Alt+A"));
    EditItem->addSeparator();
    // The folder and image items get no shortcut.
    CopyFolderItem = addItem(EditItem, "Copy Folder");
    PasteFolderItem = addItem(EditItem, "Paste Folder");
    DeleteFolderItem = addItem(EditItem, "Delete Folder");
    RenameFolderItem = addItem(EditItem, "Rename Folder...");
    EditItem->addSeparator();
    CopyImageItem = addItem(EditItem, "Copy Image");
    PasteImageItem = addItem(EditItem, "Paste Image");

    ViewItem = bar->addMenu("&View");
    RefreshItem = addItem(ViewItem, "Refresh", QKeySequence("F5"));
    // Created by addCheckItem, so all five View toggles start checked.
    ShapePropItem = addCheckItem(ViewItem, "Shape Properties");
    FilePanelItem = addCheckItem(ViewItem, "File Panel");
    ImageItem = addCheckItem(ViewItem, "Image");
    NavigationBarItem = addCheckItem(ViewItem, "Navigation Bar");
    StatusBarItem = addCheckItem(ViewItem, "Status Bar");

    PhotoItem = bar->addMenu("&Photo");
    ResizeItem = addItem(PhotoItem, "Resize...");
    CropItem = addItem(PhotoItem, "Crop...");
    SlideManItem = addItem(PhotoItem, "Slide Manager...");
    SlideShowItem = addItem(PhotoItem, "Slide Show...");
    SaveGIFItem = addItem(PhotoItem, "Save Slides As GIF...");
    // Full screen is reached directly with F3.
    FullScreenItem = addItem(PhotoItem, "Full Screen...", QKeySequence("F3"));
    RedEyesItem = addItem(PhotoItem, "Red Eyes...");

    EffectsItem = bar->addMenu("Effe&cts");
    InvertItem = addItem(EffectsItem, "Invert");
    GrayscaleItem = addItem(EffectsItem, "Grayscale");
    ContrastItem = addItem(EffectsItem, "Contrast...");
    BrightnessItem = addItem(EffectsItem, "Brightness...");
    ColorItem = addItem(EffectsItem, "Color...");
    BlurItem = addItem(EffectsItem, "Blur...");
    LightnessItem = addItem(EffectsItem, "Lightness...");
    DarknessItem = addItem(EffectsItem, "Darkness...");
    SplitLightItem = addItem(EffectsItem, "Split Light...");
    SepiaItem = addItem(EffectsItem, "Sepia...");
    SolorizeItem = addItem(EffectsItem, "Solorize...");
    PosterizeItem = addItem(EffectsItem, "Posterize...");
    FadeItem = addItem(EffectsItem, "Fade");
    EmbossItem = addItem(EffectsItem, "Emboss");
    MosaicItem = addItem(EffectsItem, "Mosaic...");
    SaturationItem = addItem(EffectsItem, "Saturation...");
    SplitBlurItem = addItem(EffectsItem, "Split Blur...");
    TraceItem = addItem(EffectsItem, "Trace...");
    // addMenu on a QMenu creates a submenu inside Effects. The items added to NoiseItem and
    // WarpItem appear one level down.
    NoiseItem = EffectsItem->addMenu("Noise");
    // A separate action from ColorItem, even though both captions read "Color...".
    ColorNoiseItem = addItem(NoiseItem, "Color...");
    MonoNoiseItem = addItem(NoiseItem, "Mono...");
    WarpItem = EffectsItem->addMenu("Warp");
    TileItem = addItem(WarpItem, "Tile...");
    SpotLightItem = addItem(WarpItem, "Spot Light");
    FishEyeItem = addItem(WarpItem, "Fisheye...");
    TwistItem = addItem(WarpItem, "Twist...");

    ShapesItem = bar->addMenu("&Shapes");
    PencilItem = addItem(ShapesItem, "Pencil");
    LineItem = addItem(ShapesItem, "Line");
    RectangleItem = addItem(ShapesItem, "Rectangle");
    EllipseItem = addItem(ShapesItem, "Ellipse");
    ArcItem = addItem(ShapesItem, "Arc");
    ChordItem = addItem(ShapesItem, "Chord");
    PieItem = addItem(ShapesItem, "Pie");
    PolygonItem = addItem(ShapesItem, "Polygon");
    BezierItem = addItem(ShapesItem, "Bezier Curves");
    FillItem = addItem(ShapesItem, "Fill");
    TextItem = addItem(ShapesItem, "Text");
    PictureItem = addItem(ShapesItem, "Picture...");
    // Only List and Initial Properties among the shape items have shortcuts.
    ListItem = addItem(ShapesItem, "List...", QKeySequence("Ctrl+L"));
    InitPropItem = addItem(ShapesItem, "Initial Properties...", QKeySequence("Ctrl+I"));

    OptionsItem = bar->addMenu("&Options");
    FilesViewItem = addItem(OptionsItem, "File View...");
    FolderTreeItem = addItem(OptionsItem, "Folder Tree...");
    JPEGItem = addItem(OptionsItem, "JPEG Quality...");

    HelpItem = bar->addMenu("&Help");
    // The help entry takes F1 and is stored as SiteItem.
    SiteItem = addItem(HelpItem, "Help...", QKeySequence("F1"));
    AboutItem = addItem(HelpItem, "About...");
}

// Builds three context menus parented to the window, so Qt deletes them with it. They are not
// added to the menu bar. Their items are separate QAction objects from the Edit menu's and have no
// shortcuts.
void TMainForm::buildPopupMenus()
{
    // Folder popup: its own New and Set Path items plus copy, paste, delete and rename.
    FolderMenu = new QMenu(this);
    FolderNewItem = addItem(FolderMenu, "New...");
    FolderPathItem = addItem(FolderMenu, "Set Path...");
    FolderCopyItem = addItem(FolderMenu, "Copy");
    FolderPasteItem = addItem(FolderMenu, "Paste");
    FolderDeleteItem = addItem(FolderMenu, "Delete");
    FolderRenameItem = addItem(FolderMenu, "Rename...");

    // File popup: the file commands of the Edit menu without their key sequences.
    FileMenu = new QMenu(this);
    FileCopyItem = addItem(FileMenu, "Copy");
    FilePasteItem = addItem(FileMenu, "Paste");
    FileDeleteItem = addItem(FileMenu, "Delete");
    FileRenameItem = addItem(FileMenu, "Rename...");
    FileSelectItem = addItem(FileMenu, "Select All");

    // Shape popup: the shape editing commands plus a Properties entry.
    ShapeMenu = new QMenu(this);
    ShapeCutItem = addItem(ShapeMenu, "Cut");
    ShapeCopyItem = addItem(ShapeMenu, "Copy");
    ShapePasteItem = addItem(ShapeMenu, "Paste");
    ShapeDeleteItem = addItem(ShapeMenu, "Delete");
    ShapeSelectItem = addItem(ShapeMenu, "Select All");
    ShapePropertiesItem = addItem(ShapeMenu, "Properties...");
}
