/*
 * Saves the program state and document to settings files and restores them, applying the restored
 * values to the main window and its commands. At start-up a 500 ms single-shot timer loads the
 * default settings file, falls back to the start folder, and then signals startupLoadDone. During
 * a load, ::LoadSettings is handed this object, and apply takes the restore steps one at a time.
 * An event filter on the main window writes its placement into the state. normalBounds_ holds
 * restored bounds until the window is back in its normal state. IsCropForm is cleared around every
 * load and set again afterwards.
 */
#include "settings/SettingsCommands.h"

#include "browser/BrowserCommands.h"
#include "browser/FolderTreeView.h"
#include "browser/ThumbnailView.h"
#include "effects/PhotoCommands.h"
#include "effects/TCropForm.h"
#include "help/THelpForm.h"
#include "image/Document.h"
#include "image/ImageCommands.h"
#include "image/meta/ImageMetadata.h"
#include "seams/DocumentContext.h"
#include "seams/ToolModes.h"
#include "seams/UiHost.h"
#include "settings/SettingsLocation.h"
#include "shapes/ImageMouse.h"
#include "shapes/ShapeCommands.h"
#include "shapes/ShapeFileCommands.h"
#include "state/ProgramState.h"
#include "text/MessageTable.h"
#include "undo/UndoHistory.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QSplitter>
#include <QTimer>

// There are two entries, so index 1 selects settings files.
QString SettingsCommands::filter()
{
    return tr("Settings (*.dat)|*.dat|All Files (*.*)|*.*");
}

namespace {

// This is the delay between starting the timer and loading the start-up settings.
constexpr int kStartupDelayMs = 500;

} // namespace

SettingsCommands::SettingsCommands(DocumentContext& context, ToolModes& tools, const Parts& parts)
    : context_(context)
    , tools_(tools)
    , parts_(parts)
{
    // The timer is single-shot, so each start loads the settings once.
    SetTimer = new QTimer(this);
    SetTimer->setSingleShot(true);
    SetTimer->setInterval(kStartupDelayMs);
    connect(SetTimer, &QTimer::timeout, this, &SettingsCommands::SetTimerTimer);
    // Moves, resizes and state changes of the window are filtered here to keep the stored
    // placement current.
    parts_.Window.installEventFilter(this);
    ProgramState& state = context_.state();
    // The lambda holds the ProgramState by reference and writes to it at every toggle, including
    // the toggles that applyMainWindow triggers.
    connect(parts_.ShapePropItem, &QAction::toggled, this,
            [&state](bool checked) { state.MainWindow.ShapePropVisible = checked; });
    // value(0) yields 0 when the splitter has no panes.
    connect(parts_.FileSplitter, &QSplitter::splitterMoved, this,
            [this, &state] { state.MainWindow.FolderTreeWidth = parts_.FileSplitter->sizes().value(0); });
}

void SettingsCommands::connectActions(const Actions& actions)
{
    connect(actions.OpenSetItem, &QAction::triggered, this, &SettingsCommands::OpenSetItemClick);
    connect(actions.SaveSetAsItem, &QAction::triggered, this, &SettingsCommands::SaveSetAsItemClick);
}

bool SettingsCommands::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &parts_.Window) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            // takeNormalBounds runs first. When a restored maximized window returns to normal, the
            // pending bounds are applied, and only then is the real geometry recorded.
            takeNormalBounds();
            keepWindowPlacement();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void SettingsCommands::keepWindowPlacement()
{
    MainWindowOptions& options = context_.state().MainWindow;
    const Qt::WindowStates states = parts_.Window.windowState();
    // Minimized is tested first, so a window minimized from the maximized state is stored as
    // Minimized.
    options.State = states.testFlag(Qt::WindowMinimized) ? MainWindowOptions::Minimized
        : states.testFlag(Qt::WindowMaximized)           ? MainWindowOptions::Maximized
                                                         : MainWindowOptions::Normal;
    // A maximized or minimized window keeps the bounds it returns to.
    options.Geometry = normalBounds_                 ? *normalBounds_
        : options.State == MainWindowOptions::Normal ? parts_.Window.geometry()
                                                     : parts_.Window.normalGeometry();
}

void SettingsCommands::takeNormalBounds()
{
    // Nothing is applied while no bounds are pending or the window is still minimized or
    // maximized.
    if (!normalBounds_ || parts_.Window.windowState() != Qt::WindowNoState)
        return;
    const QRect bounds = *normalBounds_;
    // The pending bounds are cleared before setGeometry. Move or Resize events it raises then find
    // nothing pending and do not apply the bounds again.
    normalBounds_.reset();
    parts_.Window.setGeometry(bounds);
}

void SettingsCommands::SetTimerTimer()
{
    SetTimer->stop();
    Document& doc = context_.document();
    // The same IsCropForm bracket as in OpenSetItemClick surrounds the start-up load.
    doc.IsCropForm = false;
    // If there is no default file, or loading it fails, the browser opens its start folder
    // instead.
    const QString file = defaultSettingsFile();
    // A failed start-up load says nothing; what it read stays.
    if (file.isEmpty() || !LoadSettings(file))
        parts_.Browser.openStartFolder();
    doc.IsCropForm = true;
    // The signal is emitted whether the load succeeded or not.
    emit startupLoadDone();
}

bool SettingsCommands::LoadSettings(const QString& fileName)
{
    // A path that is not a regular file returns false before the tools or the document are
    // touched.
    if (!QFileInfo(fileName).isFile())
        return false;
    // The shapes are about to be replaced: no tool may keep collecting points for one of them.
    tools_.endShapeTool();
    // The steps after the load run even when ok is false, so partly read values still reach the
    // windows.
    const bool ok = ::LoadSettings(fileName, {context_.state(), context_.document()}, this);
    // Whatever was read, the windows and every command's enabled state follow it.
    parts_.Shapes.SetShapeProp();
    // Raster and shapes are reported as restored, so the picture is recomposed once after all the
    // steps.
    context_.document().restored(DocumentChange::Raster | DocumentChange::Shapes);
    return ok;
}

bool SettingsCommands::SaveSettings(const QString& fileName)
{
    // The live mouse tool and its points are copied into the state before it is written.
    captureDrawingState();
    return ::SaveSettings(fileName, context_.state(), context_.document());
}

void SettingsCommands::saveAtExit()
{
    // An empty path saves nothing and shows no message.
    const QString file = preparedSettingsFile();
    if (!file.isEmpty())
        SaveSettings(file);
}

void SettingsCommands::captureDrawingState()
{
    const ImageMouse& mouse = parts_.Mouse;
    const TQShapeList& shapes = context_.document().QShapes;
    DrawingState& drawing = context_.state().Drawing;
    // At most one tool flag is true, because all of them compare the same tool value. The lasso is
    // read from the drag state instead.
    drawing.IsPoly = mouse.tool() == MouseTool::Polygon;
    drawing.IsFill = mouse.tool() == MouseTool::Fill;
    drawing.IsPencil = mouse.tool() == MouseTool::Pencil;
    drawing.IsLasso = mouse.drag() == MouseDrag::Lasso;
    drawing.IsBezier = mouse.tool() == MouseTool::Bezier;
    drawing.QFocusedCount = shapes.QFocusedCount;
    drawing.QShapeIndex = shapes.QShapeIndex;
    drawing.CurPoint = mouse.CurPoint;
    drawing.OldX = mouse.OldX;
    drawing.OldY = mouse.OldY;
}

void SettingsCommands::OpenSetItemClick()
{
    // The load may replace the picture and its shapes: the user may keep them first.
    if (parts_.Images.AskSaveImage() || parts_.ShapeFiles.AskSaveShapes())
        return;
    FileDialogSpec request;
    request.filter = filter();
    request.mustExist = true;
    const auto file = context_.host().openFileName(request);
    if (!file)
        return;
    // The crop or red-eye window closes before the load can replace what it works on.
    tools_.CloseCropForm();
    Document& doc = context_.document();
    doc.IsCropForm = false;
    const bool ok = LoadSettings(*file);
    doc.IsCropForm = true;
    // Only an open the user asked for reports a failure. The start-up load stays silent.
    if (!ok)
        context_.host().message(msg(Msg::UnableToLoadSettings));
}

void SettingsCommands::SaveSetAsItemClick()
{
    FileDialogSpec request;
    request.filter = filter();
    // A name typed without an extension gets ".dat".
    request.defaultSuffix = QStringLiteral("dat");
    request.confirmOverwrite = true;
    const auto file = context_.host().saveFileName(request);
    if (!file)
        return;
    if (!SaveSettings(*file))
        context_.host().message(msg(Msg::UnableToSaveSettings) + msg(Msg::AdminHint));
}

void SettingsCommands::apply(SettingsStep step)
{
    Document& doc = context_.document();
    switch (step) {
    case SettingsStep::TooltipVisible:
        parts_.HelpForm.setVisible(context_.state().Tooltip.Visible);
        break;
    case SettingsStep::SlideList:
        emit slideListRestored();
        break;
    case SettingsStep::MainWindow:
        applyMainWindow();
        break;
    case SettingsStep::Tooltip:
        parts_.HelpForm.applyState();
        break;
    case SettingsStep::Thumbnails:
        parts_.FileView.optionsChanged();
        break;
    case SettingsStep::FolderTree:
        parts_.FolderTree.applyOptions(context_.state().FolderTree);
        break;
    case SettingsStep::View:
        applyView();
        break;
    case SettingsStep::CropWindow:
        // IsRed decides which frame window reopens, red eye or crop.
        if (doc.IsRed)
            parts_.Photo.RedEyesItemClick();
        else
            parts_.Photo.CropItemClick();
        break;
    case SettingsStep::CropFrame:
        doc.cropFrameMoved();
        break;
    case SettingsStep::Picture:
        // The restored raster is a new picture: no earlier step may reach it.
        context_.history().clear();
        // Its file's metadata goes into the next save, as after opening the file.
        doc.Metadata = doc.ImageType == qitFile ? ImageMetadata::readFrom(doc.FileName) : ImageMetadata();
        break;
    case SettingsStep::Drawing:
        applyDrawing();
        break;
    case SettingsStep::Folder:
        restoreFolder();
        break;
    case SettingsStep::ColorManagement:
        emit colorManagementRestored();
        break;
    case SettingsStep::SlideShow:
    // These steps change only the state and the document, so no window needs updating here.
    case SettingsStep::NewImage:
    case SettingsStep::InitProperties:
    case SettingsStep::ImageKind:
    case SettingsStep::ModifiedFlags:
    case SettingsStep::Shapes:
    case SettingsStep::ImageShown:
    case SettingsStep::End:
        // Kept in the state and the document; the windows read them when they open, and the
        // picture is recomposed once the load is over.
        break;
    }
}

void SettingsCommands::applyMainWindow()
{
    const MainWindowOptions options = context_.state().MainWindow;
    normalBounds_ = options.Geometry;
    takeNormalBounds();
    const Qt::WindowStates states[] = {Qt::WindowNoState, Qt::WindowMinimized, Qt::WindowMaximized};
    // options.State indexes this three-element array, so its value must lie between 0 and 2.
    parts_.Window.setWindowState(states[options.State]);
    // Each View item as a click would set it, so its handler shows or hides what it names.
    const std::pair<QAction*, bool> items[] = {
        {parts_.ShapePropItem, options.ShapePropVisible}, {parts_.FilePanelItem, options.FilePanelVisible},
        {parts_.ImageItem, options.ImageVisible},         {parts_.NavigationBarItem, options.NavigationBarVisible},
        {parts_.StatusBarItem, options.StatusBarVisible},
    };
    // trigger toggles the checkable item and runs its handlers. Items already in the stored state
    // are left alone.
    for (const auto& [item, checked] : items)
        if (item->isChecked() != checked)
            item->trigger();
    MainWindowOptions& kept = context_.state().MainWindow;
    kept.FilePanelHeight = options.FilePanelHeight;
    kept.FolderTreeWidth = options.FolderTreeWidth;
    const int height = parts_.ImageSplitter->height();
    // For example, a splitter 600 high with a stored height of 200 gives sizes {200, 400}. A
    // stored height of 700 gives {700, 1}, because the second pane keeps at least 1.
    parts_.ImageSplitter->setSizes({options.FilePanelHeight, std::max(1, height - options.FilePanelHeight)});
    const int width = parts_.FileSplitter->width();
    parts_.FileSplitter->setSizes({options.FolderTreeWidth, std::max(1, width - options.FolderTreeWidth)});
}

void SettingsCommands::applyView()
{
    ViewState& view = context_.state().View;
    // Shown as a picture just opened: no earlier step reaches it.
    if (view.Fit) {
        context_.document().restored(DocumentChange::PictureReplaced);
        return;
    }
    // The stored scale, as if chosen from the list for this picture.
    view.IsScale = true;
    // PreviousScale is the percent for the stored index, as if that entry had been chosen from the
    // list.
    view.PreviousScale = ViewState::scalePercent(view.ScaleIndex);
    parts_.ScaleCombo->setCurrentIndex(view.ScaleIndex);
    parts_.FitCheck->setChecked(false);
    // The document is reported as Resized, so the picture is shown at the stored scale.
    context_.document().restored(DocumentChange::Resized);
}

void SettingsCommands::applyDrawing()
{
    const DrawingState& drawing = context_.state().Drawing;
    ImageMouse& mouse = parts_.Mouse;
    // A held button does not survive a restart, so the lasso is not restored.
    const MouseTool tool = drawing.IsPoly ? MouseTool::Polygon
        : drawing.IsFill                  ? MouseTool::Fill
        : drawing.IsPencil                ? MouseTool::Pencil
        : drawing.IsBezier                ? MouseTool::Bezier
                                          : MouseTool::None;
    mouse.restoreTool(tool);
    mouse.CurPoint = drawing.CurPoint;
    mouse.OldX = drawing.OldX;
    mouse.OldY = drawing.OldY;
    // The shape properties are refreshed after the tool and points are back in place.
    parts_.Shapes.SetShapeProp();
}

void SettingsCommands::restoreFolder()
{
    const QString& folder = context_.state().FolderPath;
    // A missing or empty folder path falls back to the start folder. An existing folder is shown
    // without replacing the picture.
    if (QFileInfo(folder).isDir())
        parts_.Browser.showFolderKeepingPicture(folder);
    else
        parts_.Browser.openStartFolder();
}
