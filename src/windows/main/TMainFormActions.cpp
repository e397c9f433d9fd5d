// The enabled state of the main window's actions, recomputed from the document and the state.
#include "main/TMainForm.h"

#include "browser/BrowserCommands.h"
#include "browser/FolderModel.h"
#include "image/ImageCommands.h"
#include "shapes/TShapePropForm.h"
#include "slides/GifCommands.h"
#include "slides/SlideCommands.h"
#include "state/ProgramState.h"
#include "text/MessageTable.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <initializer_list>
#include <utility>
#include <vector>

// UpdateActions recomputes every enabled state from scratch. The order of the calls matters:
// enableShapeEditCommands refreshes QFocusedCount before enableShapeWindowCommands reads it.
// enableBrowserCommands then overrides the navigation buttons that ImagePanelEnable has just set.
void TMainForm::UpdateActions()
{
    // The GIF item depends only on the slide GIF commands. With no such commands it stays
    // disabled.
    SaveGIFItem->setEnabled(commands_.gif && commands_.gif->SaveGIFItemEnable());
    // While a crop or red-eye frame is active, only the frame's window acts on the picture.
    // A reduced stand-in is shown until the whole picture is decoded; edits and outputs wait for it.
    const bool imageShown = doc_.hasImage() && ImageItem->isChecked() && !doc_.IsCrop && !doc_.isStandIn();
    enableImageCommands(imageShown);
    // This call must come before enableShapeWindowCommands, which relies on the count refreshed
    // here.
    enableShapeEditCommands();
    enableUndoCommands();
    enableShapeWindowCommands(imageShown);
    // Save needs unsaved shape changes and at least one shape. Save As, in the next line, needs a
    // fully shown picture with shapes, whether or not they changed.
    SaveShapesItem->setEnabled(doc_.QShapesModify() && !doc_.QShapes.isEmpty());
    SaveShapesAsItem->setEnabled(imageShown && !doc_.QShapes.isEmpty());
    PasteImageItem->setEnabled(clipboardHasImage_);
    ImagePanelEnable(doc_.hasImage());
    // This runs after ImagePanelEnable, so the thumbnail count decides the four navigation
    // buttons. When browser commands exist, that count wins over hasImage.
    enableBrowserCommands();
    enableSaveCommands(imageShown);
    if (commands_.slides)
        commands_.slides->updateActions(imageShown);
    // The first status panel reads as modified while the document has unsaved changes, and is
    // blank otherwise.
    StatusPanels[0]->setText(doc_.IsModify() ? msg(Msg::Modified) : QString());
}

void TMainForm::enableImageCommands(bool enabled)
{
    for (QAction* a : {PrintItem, CopyImageItem, OpenShapesItem, CropItem, RedEyesItem, ResizeItem, PencilItem,
                       LineItem, RectangleItem, EllipseItem, ArcItem, ChordItem, PieItem, PolygonItem, BezierItem,
                       FillItem, TextItem, PictureItem})
        a->setEnabled(enabled);
    // Actions that open a submenu are skipped, so the Noise and Warp entries stay reachable. Their
    // own leaf actions are handled because those two menus are in this list too.
    for (QMenu* m : {EffectsItem, NoiseItem, WarpItem})
        for (QAction* a : m->actions())
            if (a->menu() == nullptr)
                a->setEnabled(enabled);
}

void TMainForm::enableShapeEditCommands()
{
    TQShapeList& shapes = doc_.QShapes;
    shapes.CountQFocused();
    const bool selected = shapes.QFocusedCount > 0;
    // Each command appears twice, once in the Edit menu and once in the shape popup, and both
    // copies share one state.
    for (QAction* a : {CopyShapeItem, DeleteShapeItem, CutShapeItem, ShapeCopyItem, ShapeDeleteItem, ShapeCutItem})
        a->setEnabled(selected);
    const bool canPaste = !state_.QShapesClipboard.isEmpty() && !doc_.isStandIn();
    PasteShapeItem->setEnabled(canPaste);
    ShapePasteItem->setEnabled(canPaste);
    SelectShapeItem->setEnabled(!shapes.isEmpty());
    ShapeSelectItem->setEnabled(!shapes.isEmpty());
}

void TMainForm::enableUndoCommands()
{
    UndoItem->setEnabled(history_.canUndo());
    // The text names the pending step, for example "Undo" followed by the history's undo text. It
    // falls back to the bare word when there is nothing to undo.
    UndoItem->setText(history_.canUndo() ? tr("Undo %1").arg(history_.undoText()) : tr("Undo"));
    RedoItem->setEnabled(history_.canRedo());
    RedoItem->setText(history_.canRedo() ? tr("Redo %1").arg(history_.redoText()) : tr("Redo"));
}

void TMainForm::enableShapeWindowCommands(bool imageShown)
{
    ListItem->setEnabled(imageShown);
    InitPropItem->setEnabled(imageShown);
    // Properties opens only for exactly one focused shape. The properties window must exist and
    // not already be showing.
    ShapePropertiesItem->setEnabled(doc_.QShapes.QFocusedCount == 1 && shapePropForm_ != nullptr
                                    && !shapePropForm_->isVisible());
}

void TMainForm::enableBrowserCommands()
{
    // Without browser commands, the file actions and the navigation buttons keep whatever state
    // they last had.
    if (!commands_.browser)
        return;
    const BrowserCommands& browser = *commands_.browser;
    // A settings file restores a folder, which waits for a running file operation.
    OpenSetItem->setEnabled(!browser.busy());
    // A hidden file panel, or a long operation running, leaves nothing to act on.
    const bool usable = state_.MainWindow.FilePanelVisible && !browser.busy();
    const BrowserCommands::FileStates files = browser.fileItemsEnable();
    const BrowserCommands::FolderStates folders = browser.folderItemsEnable();
    // Each row pairs a menu-bar item with its popup twin and gives both one state. Every row
    // except the last also requires the file panel to be visible.
    const std::pair<std::vector<QAction*>, bool> states[] = {
        {{SelectFileItem, FileSelectItem}, usable && files.selectAll},
        {{PasteFileItem, FilePasteItem}, usable && files.paste},
        {{CopyFileItem, FileCopyItem, DeleteFileItem, FileDeleteItem}, usable && files.copyDelete},
        {{RenameFileItem, FileRenameItem}, usable && files.rename},
        {{CopyFolderItem, FolderCopyItem}, usable && folders.copy},
        {{PasteFolderItem, FolderPasteItem}, usable && folders.paste},
        {{RenameFolderItem, FolderRenameItem}, usable && folders.rename},
        {{DeleteFolderItem, FolderDeleteItem}, usable && folders.remove},
        {{NewFolderItem, FolderNewItem, SetPathItem, FolderPathItem, RefreshItem, FilesViewItem, FolderTreeItem},
         !browser.busy()},
    };
    for (const auto& [actions, enabled] : states)
        for (QAction* a : actions)
            a->setEnabled(enabled);
    // An empty folder disables the four navigation buttons even when a picture is open.
    const bool thumbnails = folder_.count() > 0;
    for (QPushButton* b : {StartButton, PreviousButton, NextButton, EndButton})
        b->setEnabled(thumbnails);
    // Stop is live while any background job runs.
    StopButton->setEnabled(!jobs_.idle());
}

void TMainForm::enableSaveCommands(bool imageShown)
{
    // One save of the picture at a time: the one writing in the background ends first.
    if (commands_.images && commands_.images->saving()) {
        // A background save is in progress, so both save items are disabled and the rest of the
        // checks are skipped.
        SaveItem->setEnabled(false);
        SaveAsItem->setEnabled(false);
        return;
    }
    // If the shown picture's file was deleted in the browser, the picture can be saved again even
    // when it is unmodified.
    const bool fileDeleted = commands_.browser && commands_.browser->shownFileDeleted(doc_.FileName);
    SaveItem->setEnabled(doc_.IsModify() || fileDeleted);
    SaveAsItem->setEnabled(imageShown);
}

void TMainForm::ImagePanelEnable(bool value)
{
    // An explicit initializer_list is needed because a braced list of buttons, a check box, labels
    // and a combo box cannot deduce one element type by itself.
    for (QWidget* w : std::initializer_list<QWidget*>{StartButton, PreviousButton, NextButton, EndButton, LeftButton,
                                                      RightButton, FitCheck, ScaleLabel, ScaleCombo, PercentLabel})
        w->setEnabled(value);
    // A turn of a stand-in would turn the reduced copy, not the picture.
    LeftButton->setEnabled(value && !doc_.isStandIn());
    RightButton->setEnabled(value && !doc_.isStandIn());
}
