/*
 * Builds and runs the main window: menus, a vertical splitter with the file browser over the
 * image, a navigation bar and five status panels. The controls are wired to the viewport, the job
 * runner, the undo history and the document. The command objects arrive later through
 * adoptCommands, and most commands are handed on to them or to ImageViewport. Each change report
 * from the document goes to documentChanged, which refreshes the view, the status, the picture and
 * the actions. The tool windows are placed on first activation. Closing asks the save questions,
 * hides every window, ends the jobs and saves the settings.
 */
#include "main/TMainForm.h"

#include "browser/BrowserCommands.h"
#include "browser/FolderModel.h"
#include "browser/FolderTreeView.h"
#include "browser/OpenRequest.h"
#include "browser/ThumbnailView.h"
#include "effects/EffectCommands.h"
#include "effects/PhotoCommands.h"
#include "effects/TCropForm.h"
#include "help/TAboutForm.h"
#include "help/THelpForm.h"
#include "image/DisplayMath.h"
#include "image/ImageCommands.h"
#include "image/ImageView.h"
#include "image/PictureAnimation.h"
#include "image/StatusText.h"
#include "main/ImageNavigation.h"
#include "main/ImageViewport.h"
#include "main/JobProgressPanel.h"
#include "main/ToolWindows.h"
#include "names/NativeNames.h"
#include "seams/UiHost.h"
#include "settings/SettingsCommands.h"
#include "shapes/ImageMouse.h"
#include "shapes/ShapeCommands.h"
#include "shapes/ShapeFileCommands.h"
#include "shapes/ShapeWindowCommands.h"
#include "shapes/TShapePropForm.h"
#include "slides/GifCommands.h"
#include "slides/SlideCommands.h"
#include "slides/TSlideManForm.h"
#include "state/ProgramState.h"
#include "state/WindowPlaces.h"
#include "text/MessageTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

TMainForm::TMainForm(UiHost& host, ProgramState& state, FolderModel& folder)
    : host_(host)
    , state_(state)
    , folder_(folder)
{
    setWindowTitle("Vistrel");
    setFont(QFont("Tahoma", 8));
    setAcceptDrops(true);
    buildMenus();
    buildPopupMenus();
    buildLayout();
    // Needs the scroll area, image, Fit box and scale combo that buildLayout made, so it cannot
    // come any earlier.
    viewport_ = std::make_unique<ImageViewport>(doc_, state_, *ImageScroll, *Image, *FitCheck, *ScaleCombo);
    buildStatusBar();
    // Comes after buildMenus as well, because ColorManagementItem and the View items are connected
    // here.
    connectViewControls();
    // Last, once every control and the viewport exist.
    FormCreate();
}

TMainForm::~TMainForm() = default;

void TMainForm::adoptCommands(MainCommands commands, const ToolWindows& windows)
{
    helpForm_ = windows.HelpForm;
    aboutForm_ = windows.AboutForm;
    cropForm_ = windows.CropForm;
    shapePropForm_ = windows.ShapePropForm;
    // Moved in before the navigation is made, because the nudge lambda keeps a raw pointer to the
    // ShapeCommands that commands_ now holds.
    commands_ = std::move(commands);
    navigation_ = new ImageNavigation(
        *ImageScroll, *Image, *viewport_, {StartButton, PreviousButton, NextButton, EndButton},
        [shapes = commands_.shapes.get()](QPoint offset) { return shapes->nudgeSelection(offset); });
    // While an animation plays, Space pauses it instead of stepping to the next picture.
    if (commands_.animation)
        commands_.animation->takeSpaceOver(*ImageScroll);
}

void TMainForm::showAtStart()
{
    // Without a window manager "maximized" means nothing, and the window keeps these bounds.
    setGeometry(firstNormalBounds(screen()->availableGeometry()));
    // The normal bounds are set first, so leaving the maximized state has a place to go.
    showMaximized();
}

void TMainForm::buildLayout()
{
    FilePanel = new QWidget;
    FolderTree = new FolderTreeView;
    FileView = new ThumbnailView(state_.Thumbnails, folder_);
    FileSplitter = new QSplitter(Qt::Horizontal);
    FileSplitter->addWidget(FolderTree);
    FileSplitter->addWidget(FileView);
    // The 800 is only a starting share. Stretch factor 1 on FileView gives any extra width to the
    // thumbnails, while the tree keeps its saved width.
    FileSplitter->setSizes({state_.MainWindow.FolderTreeWidth, 800});
    FileSplitter->setStretchFactor(1, 1);
    ScanPanel = new JobProgressPanel(jobs_);
    auto* fileLayout = new QVBoxLayout(FilePanel);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    fileLayout->addWidget(FileSplitter, 1);
    fileLayout->addWidget(ScanPanel);

    Image = new ImageView(doc_);
    ImageScroll = new QScrollArea;
    ImageScroll->setWidget(Image);
    ImageScroll->setAlignment(Qt::AlignCenter);
    ImageScroll->setBackgroundRole(QPalette::Base);
    // The filter turns wheel moves into vertical scrolling and moves focus on mouse moves. Mouse
    // tracking makes moves arrive even with no button pressed.
    ImageScroll->viewport()->installEventFilter(this);
    ImageScroll->viewport()->setMouseTracking(true);

    ImageSplitter = new QSplitter(Qt::Vertical);
    ImageSplitter->setHandleWidth(3);
    ImageSplitter->setChildrenCollapsible(false);
    ImageSplitter->addWidget(FilePanel);
    ImageSplitter->addWidget(ImageScroll);
    ImageSplitter->setStretchFactor(1, 1);
    ImageSplitter->setSizes({state_.MainWindow.FilePanelHeight, 600});
    connect(ImageSplitter, &QSplitter::splitterMoved, this, [this] {
        // Recorded only while the image pane shows. When it is hidden, the file panel fills the
        // splitter, and that height would overwrite the saved one that ImageItemClick restores.
        if (ImageScroll->isVisible())
            state_.MainWindow.FilePanelHeight = FilePanel->height();
    });

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ImageSplitter, 1);
    layout->addWidget(buildNavigationBar());
    setCentralWidget(central);
}

QWidget* TMainForm::buildNavigationBar()
{
    ImagePanel = new QWidget;
    StartButton = new QPushButton(tr("Start"));
    PreviousButton = new QPushButton(tr("Previous"));
    NextButton = new QPushButton(tr("Next"));
    EndButton = new QPushButton(tr("End"));
    StopButton = new QPushButton(tr("Stop"));
    LeftButton = new QPushButton(tr("Rotate Left"));
    RightButton = new QPushButton(tr("Rotate Right"));
    FitCheck = new QCheckBox(tr("Fit"));
    // Fit starts on, matching the setFitMode(true) in FormCreate.
    FitCheck->setChecked(true);
    ScaleLabel = new QLabel(tr("Scale"));
    ScaleCombo = new QComboBox;
    for (int p = 10; p <= 100; p += 10)
        ScaleCombo->addItem(QString::number(p));
    for (int p = 200; p <= 1000; p += 100)
        ScaleCombo->addItem(QString::number(p));
    // Index 9 is "100": items 0 to 9 are 10 to 100 in steps of ten, followed by 200 to 1000 in
    // steps of a hundred, 19 items in all.
    ScaleCombo->setCurrentIndex(9);
    PercentLabel = new QLabel("%");
    auto* row = new QHBoxLayout(ImagePanel);
    row->setContentsMargins(10, 2, 10, 2);
    row->addStretch();
    for (QWidget* w :
         std::initializer_list<QWidget*>{StartButton, PreviousButton, NextButton, EndButton, StopButton, LeftButton,
                                         RightButton, FitCheck, ScaleLabel, ScaleCombo, PercentLabel})
        row->addWidget(w);
    row->addStretch();
    ImagePanelScroller = new QScrollArea;
    ImagePanelScroller->setWidget(ImagePanel);
    ImagePanelScroller->setWidgetResizable(true);
    ImagePanelScroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Fixed at the row's height plus a horizontal scroll bar, so the bar keeps one height whether
    // or not a narrow window makes it scroll.
    ImagePanelScroller->setFixedHeight(ImagePanel->sizeHint().height()
                                       + ImagePanelScroller->horizontalScrollBar()->sizeHint().height());
    ImagePanelScroller->setFrameShape(QFrame::NoFrame);
    return ImagePanelScroller;
}

void TMainForm::buildStatusBar()
{
    const int widths[5] = {60, 100, 200, 50, 50};
    for (int i = 0; i < 5; ++i) {
        StatusPanels[i] = new QLabel;
        StatusPanels[i]->setMinimumWidth(widths[i]);
        // Only panel 4, which shows the path or the note, stretches to take the width left over.
        statusBar()->addWidget(StatusPanels[i], i == 4 ? 1 : 0);
    }
}

void TMainForm::connectViewControls()
{
    // clicked fires only for the user's own clicks and starts the viewport's refit. toggled also
    // follows setChecked, so the saved Fit option tracks both kinds of change.
    connect(FitCheck, &QCheckBox::clicked, this, &TMainForm::FitCheckClick);
    connect(FitCheck, &QCheckBox::toggled, this, [this](bool checked) { state_.View.Fit = checked; });
    connect(ColorManagementItem, &QAction::toggled, this, [this](bool on) {
        state_.Color.Enabled = on;
        Image->setColorManagement(on);
    });
    connect(ScaleCombo, &QComboBox::activated, this, &TMainForm::ScaleComboChange);
    connect(LeftButton, &QPushButton::clicked, this, &TMainForm::LeftButtonClick);
    connect(StopButton, &QPushButton::clicked, &jobs_, &JobRunner::stopAll);
    // Which actions may run depends on the jobs, so both the start and the end of a job refresh
    // them.
    connect(&jobs_, &JobRunner::started, this, &TMainForm::UpdateActions);
    connect(&jobs_, &JobRunner::finished, this, &TMainForm::UpdateActions);
    connect(RightButton, &QPushButton::clicked, this, &TMainForm::RightButtonClick);
    connect(FilePanelItem, &QAction::triggered, this, &TMainForm::FilePanelItemClick);
    connect(ImageItem, &QAction::triggered, this, &TMainForm::ImageItemClick);
    connect(NavigationBarItem, &QAction::triggered, this, &TMainForm::NavigationBarItemClick);
    connect(StatusBarItem, &QAction::triggered, this, &TMainForm::StatusBarItemClick);
    connect(ExitItem, &QAction::triggered, this, &TMainForm::ExitItemClick);
    connect(SiteItem, &QAction::triggered, this, &TMainForm::SiteItemClick);
    connect(AboutItem, &QAction::triggered, this, &TMainForm::AboutItemClick);
    connect(UndoItem, &QAction::triggered, this, &TMainForm::UndoItemClick);
    connect(RedoItem, &QAction::triggered, this, &TMainForm::RedoItemClick);
    connect(&history_, &UndoHistory::stepsDropped, this, &TMainForm::showStepsDropped);
    // After the history's own connection, so the Undo and Redo items see it up to date.
    connect(&doc_, &Document::changed, this, &TMainForm::documentChanged);
    connect(Image, &ImageView::mouseLeft, this, [this] { StatusPanels[1]->clear(); });
    QClipboard* clipboard = QApplication::clipboard();
    connect(clipboard, &QClipboard::dataChanged, this, [this, clipboard] {
        const QMimeData* data = clipboard->mimeData();
        // mimeData() may return null, which counts as no image.
        clipboardHasImage_ = data != nullptr && data->hasImage();
        UpdateActions();
    });
}

void TMainForm::FormCreate()
{
    doc_.CropShape.SetInitialStyle(state_.InitProperties);
    // dataChanged reports only later changes, so the clipboard's state at start is read once here.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    clipboardHasImage_ = data != nullptr && data->hasImage();
    UpdateActions();
    Image->setFitMode(true);
    // Resizable, so in fit mode the image widget follows the scroll area's size.
    ImageScroll->setWidgetResizable(true);
    viewport_->CalcImageRatio();
}

void TMainForm::UndoItemClick()
{
    // Crop and shape modes end before the history changes the document, as they do for any other
    // command.
    endEditModes();
    history_.undo();
}

void TMainForm::RedoItemClick()
{
    endEditModes();
    history_.redo();
}

void TMainForm::endEditModes()
{
    // As choosing any command does: the points collected so far make their shape, the frame goes.
    CloseCropForm();
    endShapeTool();
}

void TMainForm::showStepsDropped(bool newest)
{
    // Shown for 10000 ms. While it shows, it covers the status panels.
    statusBar()->showMessage(newest ? tr("Not enough memory to keep this step: it cannot be undone")
                                    : tr("Not enough memory: the oldest steps can no longer be undone"),
                             10000);
}

void TMainForm::placeShapePropForm(const QRect& desktop, int top)
{
    TShapePropForm& form = *shapePropForm_;
    form.move(rightEdgeLeft(desktop, form), top);
    // Shown only if ShapePropItem is checked, and hidden otherwise.
    form.setVisible(ShapePropItem->isChecked());
}

int TMainForm::rightEdgeLeft(const QRect& desktop, const QWidget& window) const
{
    // Example: a desktop from x 0 that is 1920 wide and a 300-pixel frame give 0 + 1920 - 300 - 20
    // = 1600.
    return desktop.left() + desktop.width() - expectedFrameSize(window).width() - 20;
}

QSize TMainForm::expectedFrameSize(const QWidget& window) const
{
    const QSize frame = window.frameGeometry().size();
    // A frame that differs from the client size means the window manager has already framed the
    // window.
    if (frame != window.size())
        return frame;
    // Otherwise this window's own frame margins are borrowed: a main window framed at 1002 by 1030
    // around 1000 by 1000 adds 2 by 30 to the tool window's size.
    return frame + frameGeometry().size() - size();
}

void TMainForm::documentChanged(DocumentChanges what)
{
    const DocumentChanges picture = DocumentChange::PictureReplaced | DocumentChange::Cropped;
    const DocumentChanges geometry = picture | DocumentChange::Resized;
    // A new or cropped picture restarts the viewport, while a resize alone keeps the current
    // scale. Example: Resized alone runs keepScale, SetShapeProp, WriteStatus, DrawImage and
    // UpdateActions.
    if (what & picture)
        viewport_->restart();
    else if (what & DocumentChange::Resized)
        viewport_->keepScale();
    // The parts of commands_ are null until adoptCommands runs, so reports that come earlier skip
    // them.
    if ((what & (geometry | DocumentChange::Restored)) && commands_.shapes)
        commands_.shapes->SetShapeProp();
    if (what & (geometry | DocumentChange::File | DocumentChange::Completed))
        WriteStatus();
    if ((what & DocumentChange::File) && commands_.browser)
        commands_.browser->fileSaved(doc_.FileName);
    if ((what & DocumentChange::CropFrame) && cropForm_)
        cropForm_->SetCropSpins();
    // A report with File alone leaves the picture unpainted; any other bit repaints it.
    if (what & ~DocumentChanges(DocumentChange::File))
        DrawImage();
    UpdateActions();
}

void TMainForm::commandsChanged()
{
    UpdateActions();
}

void TMainForm::CloseCropForm()
{
    // cropForm_ is used only while a crop with its form is under way.
    if (doc_.IsCrop && doc_.IsCropForm)
        cropForm_->reject();
}

void TMainForm::endShapeTool()
{
    commands_.mouse->cancelToolModes();
}

void TMainForm::repaintImage()
{
    Image->update();
}

void TMainForm::showLasso(QRect imageRect, const QPen& pen)
{
    Image->showLasso(imageRect, pen);
}

void TMainForm::hideLasso()
{
    Image->hideLasso();
}

void TMainForm::setImageCursor(Qt::CursorShape shape)
{
    Image->setCursor(shape);
}

void TMainForm::popupShapeMenu()
{
    ShapeMenu->popup(QCursor::pos());
}

void TMainForm::showHint(const QString& text)
{
    helpForm_->ShowHelp(text);
}

void TMainForm::hideHint()
{
    helpForm_->HideHelp();
}

QPoint TMainForm::visibleImageOrigin() const
{
    return viewport_->visibleImageOrigin();
}

void TMainForm::WriteStatus()
{
    StatusPanels[2]->setText(imageSizeText(doc_.imageSize().width(), doc_.imageSize().height()));
    // File size and path show only for a name that is an existing file. An empty name, or one that
    // is not a file, clears panels 3 and 4.
    if (!doc_.FileName.isEmpty() && pathKind(doc_.FileName) == PathKind::File) {
        StatusPanels[3]->setText(fileSizeText(FileSizeOf(doc_.FileName)));
        // The document's note, when set, takes the path's place.
        StatusPanels[4]->setText(doc_.Note.isEmpty() ? statusPathText() : doc_.Note);
    } else {
        StatusPanels[3]->clear();
        StatusPanels[4]->clear();
    }
}

QString TMainForm::statusPathText() const
{
    // Room for panel 4: the status bar's width, less a fixed 420 pixels and five panel frames.
    const int room = statusBar()->contentsRect().width()
        - (420 + 5 * statusBar()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
    const QFontMetrics metrics(StatusPanels[4]->font());
    // The path is passed with native separators and a width measure in panel 4's font, so it is
    // sized in pixels rather than in characters.
    return elidePathFront(QDir::toNativeSeparators(readableFileName(doc_.FileName)), room,
                          [&metrics](const QString& s) { return metrics.horizontalAdvance(s); });
}

void TMainForm::DrawImage()
{
    Image->update();
}

void TMainForm::showPointerPosition(QPoint r)
{
    const QSize size = doc_.imageSize();
    // The far edges count as inside: a 640-pixel-wide image shows X values from 0 to 640.
    const bool inside = r.x() >= 0 && r.y() >= 0 && r.x() <= size.width() && r.y() <= size.height();
    StatusPanels[1]->setText(inside ? "X: " + QString::number(r.x()) + "; Y: " + QString::number(r.y()) + ";"
                                    : QString());
}

void TMainForm::CalcImageRatio()
{
    viewport_->CalcImageRatio();
}

QPoint TMainForm::toImagePoint(QPoint controlPoint) const
{
    return viewport_->toImagePoint(controlPoint);
}

void TMainForm::FitCheckClick()
{
    viewport_->FitCheckClick();
}

void TMainForm::ScaleComboChange()
{
    viewport_->ScaleComboChange();
}

void TMainForm::LeftButtonClick()
{
    rotate(true);
}

void TMainForm::RightButtonClick()
{
    rotate(false);
}

void TMainForm::rotate(bool left)
{
    // Left and right share this path; only the direction and the name of the step differ.
    doc_.rotate(left);
    history_.recordRotation(left ? tr("Rotate Left") : tr("Rotate Right"), left);
    doc_.rasterResized();
}

void TMainForm::FilePanelItemClick()
{
    // The option is taken from the item's checked state and applied to the panel, and then the
    // actions are refreshed.
    state_.MainWindow.FilePanelVisible = FilePanelItem->isChecked();
    FilePanel->setVisible(state_.MainWindow.FilePanelVisible);
    UpdateActions();
}

void TMainForm::ImageItemClick()
{
    MainWindowOptions& options = state_.MainWindow;
    options.ImageVisible = ImageItem->isChecked();
    ImageScroll->setVisible(options.ImageVisible);
    // With both panes showing, the file panel gets its saved height back and the image gets the
    // rest, at least 1 pixel. A 900-pixel splitter and a saved 250 give 250 and 650.
    if (FilePanel->isVisible() && options.ImageVisible)
        ImageSplitter->setSizes(
            {options.FilePanelHeight, std::max(1, ImageSplitter->height() - options.FilePanelHeight)});
    UpdateActions();
}

void TMainForm::NavigationBarItemClick()
{
    state_.MainWindow.NavigationBarVisible = NavigationBarItem->isChecked();
    ImagePanelScroller->setVisible(state_.MainWindow.NavigationBarVisible);
}

void TMainForm::StatusBarItemClick()
{
    state_.MainWindow.StatusBarVisible = StatusBarItem->isChecked();
    statusBar()->setVisible(state_.MainWindow.StatusBarVisible);
}

void TMainForm::ExitItemClick()
{
    close();
}

void TMainForm::SiteItemClick()
{
    TAboutForm::openAddress(host_, TAboutForm::helpAddress());
}

void TMainForm::AboutItemClick()
{
    host_.execModal(*aboutForm_);
}

bool TMainForm::event(QEvent* event)
{
    // Only the first activation places the tool windows; by then the main window is on screen and
    // has positions to measure from.
    if (event->type() == QEvent::WindowActivate && IsStart) {
        IsStart = false;
        FormActivate();
    }
    return QMainWindow::event(event);
}

void TMainForm::FormActivate()
{
    // The tool windows line up along the right edge of the desktop, from the image area's top.
    const QRect desktop = screen()->availableGeometry();
    // The global y of the image area's top, where the help window starts.
    const int imageTop = ImageScroll->mapToGlobal(QPoint(0, 0)).y();
    THelpForm& help = *helpForm_;
    const QSize helpFrame = expectedFrameSize(help);
    // rightEdgePlace gets the desktop, the help window's expected frame, that top and a 20-pixel
    // margin.
    help.placeAt(rightEdgePlace(desktop, helpFrame, imageTop, 20));
    // The shape properties window goes 10 pixels below the help window's frame.
    const int shapePropTop = help.pos().y() + helpFrame.height() + 10;
    placeShapePropForm(desktop, shapePropTop);
    // Below the shape properties, or beside them when there is no room below; at the size it
    // will open with.
    if (!cropForm_->testAttribute(Qt::WA_Resized))
        cropForm_->adjustSize();
    const int cropHeight = expectedFrameSize(*cropForm_).height();
    const int below = shapePropTop + expectedFrameSize(*shapePropForm_).height();
    // Example: a desktop from y 0 to 1040, shape properties from 300 to 700 and a 400-pixel crop
    // form give 700 + 400 > 1040. The crop form therefore takes the shape properties' top, 300,
    // instead.
    cropForm_->move(rightEdgeLeft(desktop, *cropForm_),
                    below + cropHeight > desktop.top() + desktop.height() ? shapePropTop : below);
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // After the base handler runs, so the status path is measured against the new width.
    FormResize();
}

void TMainForm::FormResize()
{
    WriteStatus();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // If either save question returns true, the close stops. The image is asked first, and when it
    // stops the close the shapes are not asked at all.
    if (commands_.images->AskSaveImage() || commands_.shapeFiles->AskSaveShapes()) {
        event->ignore();
        return;
    }
    emit closing();
    // Gone from the screen at once: the jobs' ends and the settings, a big picture's raster among
    // them, take seconds that nobody should watch.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    // Every job ends within its next few steps; one that hangs on the disk is not waited for long.
    jobs_.shutDown(1000);
    commands_.settings->saveAtExit();
    // Accepted only after the jobs have ended and the settings are saved.
    event->accept();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ImageScroll->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        QScrollBar* bar = ImageScroll->verticalScrollBar();
        // angleDelta is in eighths of a degree, commonly 120 per notch, and is used here directly
        // as scroll pixels. Returning true keeps the scroll area from scrolling a second time.
        bar->setValue(bar->value() - wheel->angleDelta().y());
        return true;
    }
    if (watched == ImageScroll->viewport() && event->type() == QEvent::MouseMove)
        ImageScroll->setFocus();
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drops that name something openable are accepted, so the pointer shows refusal over
    // anything else.
    if (event->mimeData()->hasUrls()
        && openRequestForUrls(event->mimeData()->urls()).kind != OpenRequest::Kind::Nothing)
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event)
{
    // The kind is worked out again from the dropped URLs, as dragEnterEvent did.
    const OpenRequest request = openRequestForUrls(event->mimeData()->urls());
    if (request.kind == OpenRequest::Kind::Nothing)
        return;
    event->acceptProposedAction();
    OpenRequested(request);
}

void TMainForm::OpenRequested(const OpenRequest& request)
{
    switch (request.kind) {
    case OpenRequest::Kind::Picture:
        commands_.images->OpenOnRequest(request.path);
        break;
    case OpenRequest::Kind::Missing:
        host_.message(missingPathText(request.path));
        break;
    case OpenRequest::Kind::Folder:
        commands_.browser->openFolder(request.path);
        break;
    case OpenRequest::Kind::Nothing:
        break;
    }
}
