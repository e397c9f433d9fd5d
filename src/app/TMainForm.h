/*
 * Declares the main window. It owns the Document by value and five command and mouse helpers
 * through unique_ptr, and keeps references to the UiHost and AppWindows given to its constructor.
 * Menus, popup items and controls are public raw pointers, filled by the private build methods,
 * and public state flags sit beside them. Accessors hand out the document, host, windows and
 * helpers by reference, so other code reaches them through the form.
 */
#pragma once

#include "image/Document.h"

#include <QMainWindow>

#include <memory>

class EffectCommands;
class ImageCommands;
class ImageMouse;
class ImageView;
class ShapeCommands;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSplitter;
class ShapeFileCommands;
class QTreeView;
class QListView;
class UiHost;
struct AppWindows;

// The main window: owns the document, routes menu commands and keeps the view in step.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    // Both arguments are kept as references, so they must outlive the form.
    TMainForm(UiHost& host, AppWindows& windows);
    // Declared out of line because unique_ptr members of forward-declared types need the complete
    // types where the destructor is defined.
    ~TMainForm() override;

    Document& document() { return doc_; }
    UiHost& host() { return host_; }
    AppWindows& windows() { return windows_; }
    // These dereference the owned pointers without a check, so they are usable only while those
    // pointers are set.
    ImageCommands& imageCommands() { return *imageCommands_; }
    ShapeCommands& shapeCommands() { return *shapeCommands_; }
    ImageMouse& imageMouse() { return *imageMouse_; }

    // Marks the image (un)modified: "Save Image", status panel 0, and a recomposition.
    void SetModify(bool value);
    void SetQShapesModify(bool value);
    void WriteStatus();
    void DrawImage();
    void ImagePanelEnable(bool value);
    void EffectsEnable();
    void CalcImageRatio();
    void CenterImage();
    // Maps a point of the image control to image pixels.
    QPoint ConvertCoord(QPoint controlPoint) const;
    bool isFitMode() const;
    // Status panel 1: the image point under the pointer, while it lies on the image.
    void showPointerPosition(QPoint imagePoint);
    bool AskSaveShapes();
    // Has an empty body: calling it does nothing.
    void CloseCropForm() {}

    // Menu items, named as the program names them.
    QMenu *FileItem, *EditItem, *ViewItem, *PhotoItem, *EffectsItem, *ShapesItem, *OptionsItem, *HelpItem;
    QMenu *NoiseItem, *WarpItem;
    QAction *NewItem, *NewFolderItem, *OpenItem, *OpenShapesItem, *OpenSetItem, *SetPathItem, *SaveItem,
        *SaveAsItem, *SaveShapesItem, *SaveShapesAsItem, *SaveSetAsItem, *PrintItem, *ExitItem;
    QAction *CutShapeItem, *CopyShapeItem, *PasteShapeItem, *DeleteShapeItem, *SelectShapeItem,
        *CopyFileItem, *PasteFileItem, *DeleteFileItem, *RenameFileItem, *SelectFileItem, *CopyFolderItem,
        *PasteFolderItem, *DeleteFolderItem, *RenameFolderItem, *CopyImageItem, *PasteImageItem;
    QAction *RefreshItem, *ShapePropItem, *FilePanelItem, *ImageItem, *NavigationBarItem, *StatusBarItem;
    QAction *ResizeItem, *CropItem, *SlideManItem, *SlideShowItem, *SaveGIFItem, *FullScreenItem, *RedEyesItem;
    QAction *InvertItem, *GrayscaleItem, *ContrastItem, *BrightnessItem, *ColorItem, *BlurItem, *LightnessItem,
        *DarknessItem, *SplitLightItem, *SepiaItem, *SolorizeItem, *PosterizeItem, *FadeItem, *EmbossItem,
        *MosaicItem, *SaturationItem, *SplitBlurItem, *TraceItem, *ColorNoiseItem, *MonoNoiseItem, *TileItem,
        *SpotLightItem, *FishEyeItem, *TwistItem;
    QAction *PencilItem, *LineItem, *RectangleItem, *EllipseItem, *ArcItem, *ChordItem, *PieItem, *PolygonItem,
        *BezierItem, *FillItem, *TextItem, *PictureItem, *ListItem, *InitPropItem;
    QAction *FilesViewItem, *FolderTreeItem, *JPEGItem, *SiteItem, *AboutItem;
    QMenu *FolderMenu, *FileMenu, *ShapeMenu;
    QAction *FolderNewItem, *FolderPathItem, *FolderCopyItem, *FolderPasteItem, *FolderDeleteItem,
        *FolderRenameItem;
    QAction *FileCopyItem, *FilePasteItem, *FileDeleteItem, *FileRenameItem, *FileSelectItem;
    QAction *ShapeCutItem, *ShapeCopyItem, *ShapePasteItem, *ShapeDeleteItem, *ShapeSelectItem,
        *ShapePropertiesItem;

    // Controls.
    QSplitter* ImageSplitter;
    QWidget* FilePanel;
    QTreeView* FolderTree;
    QSplitter* FileSplitter;
    QListView* FileView;
    QWidget* ScanPanel;
    QProgressBar* Gauge;
    QPushButton* StopButton;
    QScrollArea* ImageScroll;
    ImageView* Image;
    QScrollArea* ImagePanelScroller;
    QWidget* ImagePanel;
    QPushButton *StartButton, *PreviousButton, *NextButton, *EndButton, *LeftButton, *RightButton;
    QCheckBox* FitCheck;
    QLabel* ScaleLabel;
    QComboBox* ScaleCombo;
    QLabel* PercentLabel;
    // Five status bar panels, indexed 0 to 4. Panel 0 takes the modified state and panel 1 the
    // pointer position.
    QLabel* StatusPanels[5];

    // These public flags carry their start values here and are read and changed by other code
    // through the form.
    bool IsStart = true;
    bool IsOpenFile = false;
    bool IsScale = false;
    int PreviousScale = 100;
    bool IsCrop = false;
    int FilePanelHeight = 137;

public slots:
    void FitCheckClick();
    void ScaleComboChange();
    void LeftButtonClick();
    void RightButtonClick();
    void FilePanelItemClick();
    void ImageItemClick();
    void NavigationBarItemClick();
    void StatusBarItemClick();
    void EditItemClick();
    void ExitItemClick();
    void SiteItemClick();
    void AboutItemClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildMenus();
    void buildPopupMenus();
    void buildLayout();
    QWidget* buildNavigationBar();
    void buildStatusBar();
    void connectCommands();
    void FormCreate();
    void FormResize();
    void FormActivate();
    void applyScale(int percent, float factor);
    void setFileCommandsEnabled(bool enabled);
    QString statusPathText() const;

    // Not owned; see the constructor.
    UiHost& host_;
    AppWindows& windows_;
    // Members are built in declaration order and destroyed in reverse. So the helper objects below
    // are destroyed before doc_, and doc_ is built before them.
    Document doc_;
    std::unique_ptr<ImageCommands> imageCommands_;
    std::unique_ptr<EffectCommands> effectCommands_;
    std::unique_ptr<ImageMouse> imageMouse_;
    std::unique_ptr<ShapeCommands> shapeCommands_;
    std::unique_ptr<ShapeFileCommands> shapeFileCommands_;
};
