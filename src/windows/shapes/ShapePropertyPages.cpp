/*
 * Builds the tabbed pages that edit a shape's properties, or in Initial mode the properties new
 * shapes start with: pen, brush, text, picture, selection handle and coordinates. load() keeps a
 * copy of the ShapePropertySheet and copies it into the widgets. sheet() starts from that copy and
 * overwrites it with the widget values, so fields no widget edits, such as the kind, pass through
 * unchanged. The points live in grid_, and the table only shows them: cell edits reach grid_
 * through itemChanged. Each point button closes the open cell editor, changes grid_ and then
 * refills the table, with filling_ muting the table's own signals while it is refilled.
 */
#include "shapes/ShapePropertyPages.h"

#include "image/source/PictureSource.h"
#include "seams/PictureFilters.h"
#include "seams/UiHost.h"
#include "shapes/ColorSwatch.h"
#include "shapes/ShapeMath.h"
#include "shapes/ShapeStyleCombo.h"
#include "text/MessageTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <climits>

namespace {

// The cell editor of the coordinate grid: a spin edit over the whole int range, so a typed
// value is clamped to what the point arithmetic takes.
class CoordSpinDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A new spin box is made each time a cell opens. The last one is remembered in a QPointer so
    // finishEditing can reach it, and the pointer turns null once the view deletes the editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* spin = new QSpinBox(parent);
        spin->setObjectName("CoordSpin");
        // The range is the full int range, so the spin box itself never cuts a typed coordinate
        // short. Longer cell text is handled by clampToInt when the editor loads.
        spin->setRange(INT_MIN, INT_MAX);
        spin->setFrame(false);
        CoordSpin = spin;
        return spin;
    }

    // Writes the open editor's value into its cell and closes it. A closed editor lingers, hidden
    // by the view, until it is deleted: it belongs to no cell any more.
    void finishEditing()
    {
        // Only an editor still on screen is committed, so a second call after the view has closed
        // it does nothing.
        if (QWidget* editor = CoordSpin.data(); editor && !editor->isHidden()) {
            // Committing before closing makes the typed value reach the model first, which fires
            // itemChanged and so updates grid_ through the handler in buildCoordinatesPage.
            emit commitData(editor);
            emit closeEditor(editor);
        }
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The cell text is read as a 64-bit number and then clamped. For example, "3000000000"
        // becomes 2147483647, and text that is not a number reads as 0.
        static_cast<QSpinBox*>(editor)->setValue(clampToInt(index.data().toString().toLongLong()));
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* spin = static_cast<QSpinBox*>(editor);
        // interpretText takes in a value that is still being typed, for example "12" entered
        // without pressing Enter, before value() is read.
        spin->interpretText();
        // The cell stores text, and the itemChanged handler parses it back into a number for
        // grid_.
        model->setData(index, QString::number(spin->value()));
    }

private:
    // This is mutable because the const createEditor override has to record the editor it makes.
    mutable QPointer<QSpinBox> CoordSpin;
};

// A null image empties the label. Any other image is scaled to fit the box with its shape kept, so
// a 300x150 image in a 150x150 box shows as 150x75.
void showScaled(QLabel* box, const QImage& image)
{
    if (image.isNull()) {
        box->clear();
        return;
    }
    box->setPixmap(QPixmap::fromImage(image.scaled(box->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// A fixed square, framed, centred label used to preview the picture and the texture.
QLabel* previewBox(int side)
{
    auto* box = new QLabel;
    box->setFixedSize(side, side);
    box->setAlignment(Qt::AlignCenter);
    box->setFrameShape(QFrame::Box);
    return box;
}

} // namespace

ShapePropertyPages::ShapePropertyPages(UiHost& host, Mode mode, QWidget* parent)
    : QTabWidget(parent)
    , host_(host)
    , mode_(mode)
{
    // All six pages are built before any tab is added, because the tab order depends on the mode.
    TextTab = buildTextPage();
    PictureTab = buildPicturePage();
    PenTab = buildPenPage();
    BrushTab = buildBrushPage();
    HandleTab = buildHandlePage();
    CoordinatesTab = buildCoordinatesPage();
    // Every page caption stays in sight: the window grows to the tabs instead of scrolling them.
    setUsesScrollButtons(false);
    // Shape mode puts Text and Picture ahead of the other pages, while Initial mode adds Text last
    // and gives no Picture tab.
    if (mode_ == Mode::Shape) {
        addTab(TextTab, tr("Text"));
        addTab(PictureTab, tr("Picture"));
    }
    addTab(PenTab, tr("Pen"));
    addTab(BrushTab, tr("Brush"));
    addTab(HandleTab, tr("Selection Handle"));
    addTab(CoordinatesTab, tr("Coordinates"));
    if (mode_ == Mode::Initial) {
        addTab(TextTab, tr("Text"));
        // New shapes take no picture: as a hidden child the page is freed with the others.
        PictureTab->setParent(this);
        PictureTab->hide();
    }
    // The texture preview shows the "none" image until load() sets a real texture.
    TextureNoneShown();
}

QPushButton* ShapePropertyPages::colorButton(ColorSwatch* swatch)
{
    auto* button = new QPushButton(tr("Select"));
    // The swatch is captured per button, so each Select button recolours its own swatch. A
    // cancelled dialog returns no color and leaves the swatch as it was.
    connect(button, &QPushButton::clicked, this, [this, swatch] {
        if (const auto color = host_.chooseColor(swatch->color()))
            swatch->setColor(*color);
    });
    return button;
}

QWidget* ShapePropertyPages::buildTextPage()
{
    auto* page = new QWidget;
    TextMemo = new QPlainTextEdit;
    TextMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    FontButton = new QPushButton(tr("Font"));
    AlignCombo = new QComboBox;
    AlignCombo->addItems({tr("Left"), tr("Right"), tr("Center")});
    BalloonCombo = new ShapeStyleCombo(ShapeStyleCombo::Kind::Balloon);
    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel(tr("Text")), 0, 0, 1, 2);
    layout->addWidget(TextMemo, 1, 0, 1, 2);
    layout->addWidget(FontButton, 2, 0);
    auto* form = new QFormLayout;
    form->addRow(tr("Alignment"), AlignCombo);
    form->addRow(tr("Balloon"), BalloonCombo);
    layout->addLayout(form, 3, 0, 1, 2);
    connect(FontButton, &QPushButton::clicked, this, &ShapePropertyPages::FontButtonClick);
    return page;
}

QWidget* ShapePropertyPages::buildPicturePage()
{
    auto* page = new QWidget;
    PicturePreview = previewBox(150);
    BrowseButton = new QPushButton(tr("Browse"));
    TransparentCheck = new QCheckBox(tr("Transparent"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(PicturePreview, 0, Qt::AlignHCenter);
    layout->addWidget(BrowseButton, 0, Qt::AlignHCenter);
    layout->addWidget(TransparentCheck);
    layout->addStretch();
    connect(BrowseButton, &QPushButton::clicked, this, &ShapePropertyPages::BrowseButtonClick);
    return page;
}

QWidget* ShapePropertyPages::buildPenPage()
{
    auto* page = new QWidget;
    PenColorShape = new ColorSwatch;
    PenColorButton = colorButton(PenColorShape);
    PenWidthSpin = new QSpinBox;
    PenWidthSpin->setRange(0, 100);
    PenStyleCombo = new ShapeStyleCombo(ShapeStyleCombo::Kind::PenStyle);
    auto* color = new QHBoxLayout;
    color->addWidget(PenColorShape);
    color->addWidget(PenColorButton);
    color->addStretch();
    auto* form = new QFormLayout(page);
    form->addRow(tr("Color"), color);
    form->addRow(tr("Width"), PenWidthSpin);
    form->addRow(tr("Style"), PenStyleCombo);
    connect(PenStyleCombo, &QComboBox::activated, this, &ShapePropertyPages::PenStyleComboChange);
    return page;
}

QWidget* ShapePropertyPages::buildBrushPage()
{
    auto* page = new QWidget;
    BrushColorShape = new ColorSwatch;
    BrushColorButton = colorButton(BrushColorShape);
    BrushStyleCombo = new ShapeStyleCombo(ShapeStyleCombo::Kind::BrushStyle);
    TextureImage = previewBox(105);
    TextureBrowseButton = new QPushButton(tr("Browse"));
    TextureDeleteButton = new QPushButton(tr("Delete"));
    auto* color = new QHBoxLayout;
    color->addWidget(BrushColorShape);
    color->addWidget(BrushColorButton);
    color->addStretch();
    auto* textureButtons = new QVBoxLayout;
    textureButtons->addWidget(TextureBrowseButton);
    textureButtons->addWidget(TextureDeleteButton);
    textureButtons->addStretch();
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(tr("Color")), 0, 0);
    grid->addLayout(color, 0, 1, 1, 2);
    grid->addWidget(new QLabel(tr("Style")), 1, 0);
    grid->addWidget(BrushStyleCombo, 1, 1, 1, 2);
    grid->addWidget(new QLabel(tr("Texture")), 2, 0, Qt::AlignTop);
    grid->addWidget(TextureImage, 2, 1, Qt::AlignTop);
    grid->addLayout(textureButtons, 2, 2);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);
    connect(BrushStyleCombo, &QComboBox::activated, this, &ShapePropertyPages::BrushStyleComboChange);
    connect(TextureBrowseButton, &QPushButton::clicked, this, &ShapePropertyPages::TextureBrowseButtonClick);
    connect(TextureDeleteButton, &QPushButton::clicked, this, &ShapePropertyPages::TextureDeleteButtonClick);
    return page;
}

QWidget* ShapePropertyPages::buildHandlePage()
{
    auto* page = new QWidget;
    HandleDistanceSpin = new QSpinBox;
    HandleDistanceSpin->setRange(1, 100);
    PointColorShape = new ColorSwatch;
    PointColorButton = colorButton(PointColorShape);
    PointWidthSpin = new QSpinBox;
    PointWidthSpin->setRange(0, 100);
    RectStyleCombo = new ShapeStyleCombo(ShapeStyleCombo::Kind::PenStyle);
    HandleFontButton = new QPushButton(tr("Font"));
    auto* color = new QHBoxLayout;
    color->addWidget(PointColorShape);
    color->addWidget(PointColorButton);
    color->addStretch();
    auto* form = new QFormLayout(page);
    form->addRow(tr("Distance"), HandleDistanceSpin);
    form->addRow(tr("Color"), color);
    form->addRow(tr("Width"), PointWidthSpin);
    form->addRow(tr("Style"), RectStyleCombo);
    form->addRow(HandleFontButton);
    connect(RectStyleCombo, &QComboBox::activated, this, &ShapePropertyPages::RectStyleComboChange);
    connect(HandleFontButton, &QPushButton::clicked, this, &ShapePropertyPages::HandleFontButtonClick);
    return page;
}

QWidget* ShapePropertyPages::buildCoordinatesPage()
{
    auto* page = new QWidget;
    // The table starts with no rows and two columns, and fillGrid creates the rows from grid_.
    CoordGrid = new QTableWidget(0, 2);
    CoordGrid->setHorizontalHeaderLabels({"X", "Y"});
    CoordGrid->verticalHeader()->setFixedWidth(20);
    CoordGrid->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    CoordGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    CoordGrid->setItemDelegate(new CoordSpinDelegate(CoordGrid));
    // A click opens the cell's editor itself (cellClicked below): a click trigger of the view's
    // own would try to open it a second time.
    CoordGrid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    AngleSpin = new QSpinBox;
    AngleSpin->setRange(-360, 360);
    auto* angle = new QHBoxLayout;
    angle->addWidget(new QLabel(tr("Angle")));
    angle->addWidget(AngleSpin);
    angle->addStretch();
    auto* buttons = new QVBoxLayout;
    AddButton = new QPushButton(tr("Add"));
    DeleteButton = new QPushButton(tr("Delete"));
    StartButton = new QPushButton(tr("Start"));
    UpButton = new QPushButton(tr("Up"));
    DownButton = new QPushButton(tr("Down"));
    EndButton = new QPushButton(tr("End"));
    // Each button is paired with its slot so one loop can lay them out, connect them and set their
    // visibility. In Initial mode all six are hidden, leaving the cells as the only way to edit
    // points.
    const std::pair<QPushButton*, void (ShapePropertyPages::*)()> actions[] = {
        {AddButton, &ShapePropertyPages::AddButtonClick},     {DeleteButton, &ShapePropertyPages::DeleteButtonClick},
        {StartButton, &ShapePropertyPages::StartButtonClick}, {UpButton, &ShapePropertyPages::UpButtonClick},
        {DownButton, &ShapePropertyPages::DownButtonClick},   {EndButton, &ShapePropertyPages::EndButtonClick},
    };
    for (const auto& [button, slot] : actions) {
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, slot);
        button->setVisible(mode_ == Mode::Shape);
    }
    buttons->addStretch();
    auto* grid = new QHBoxLayout;
    grid->addWidget(CoordGrid, 1);
    grid->addLayout(buttons);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid, 1);
    layout->addLayout(angle);
    // itemChanged also fires while fillGrid creates items. filling_ stops those values from being
    // written back into grid_, and the text is clamped the same way as in the delegate.
    connect(CoordGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_)
            return;
        grid_.setCell(item->row(), item->column(), clampToInt(item->text().toLongLong()));
    });
    connect(CoordGrid, &QTableWidget::cellClicked, this,
            [this](int row, int column) { CoordGrid->editItem(CoordGrid->item(row, column)); });
    // Only the row is used. setRowCount and setCurrentCell inside fillGrid fire this signal too,
    // which is why filling_ is checked here.
    connect(CoordGrid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (filling_)
            return;
        grid_.setCurrentRow(row);
        ButtonEnable();
    });
    return page;
}

// sheet_ is stored first so the font buttons start from the loaded fonts. CoordSpinExit commits
// any open cell editor into the old points before grid_.load replaces them, so no editor is left
// pointing at rows that are about to be rebuilt.
void ShapePropertyPages::load(const ShapePropertySheet& sheet)
{
    sheet_ = sheet;
    CoordSpinExit();
    HandleDistanceSpin->setValue(sheet.QPointLen);
    PointColorShape->setColor(sheet.QPointColor);
    PointWidthSpin->setValue(sheet.QPointWidth);
    RectStyleCombo->setCurrentIndex(sheet.QRectStyle);
    // Points can be added only in Shape mode and only for kinds canAddPoints allows.
    grid_.load(sheet.QPoints, mode_ == Mode::Shape && canAddPoints(sheet.Kind));
    fillGrid();
    AngleSpin->setValue(sheet.AngleDegrees);
    PenColorShape->setColor(sheet.Pen.Color);
    PenWidthSpin->setValue(sheet.Pen.Width);
    PenStyleCombo->setCurrentIndex(sheet.Pen.Style);
    BrushColorShape->setColor(sheet.Brush.Color);
    BrushStyleCombo->setCurrentIndex(sheet.Brush.Style);
    showTexture(sheet.IsTexture, sheet.Texture.image());
    TextMemo->setPlainText(sheet.Text.join('\n'));
    AlignCombo->setCurrentIndex(sheet.Alignment);
    BalloonCombo->setCurrentIndex(sheet.Balloon);
    // The picture is kept in picture_, not only in the preview, so sheet() returns it unscaled and
    // even when its page is hidden.
    picture_ = sheet.Picture.image();
    showScaled(PicturePreview, picture_);
    TransparentCheck->setChecked(sheet.Picture.transparent());
    if (mode_ == Mode::Shape)
        showPages(sheet.Kind);
}

// Hides the pages that do not apply to the kind. If the page that was showing becomes hidden, the
// view moves to Coordinates, which showPages never hides. This is called only in Shape mode.
void ShapePropertyPages::showPages(TQShapeType kind)
{
    const ShapePages pages = shapePagesFor(kind);
    QWidget* active = currentWidget();
    setTabVisible(indexOf(PenTab), pages.Pen);
    setTabVisible(indexOf(BrushTab), pages.Brush);
    setTabVisible(indexOf(TextTab), pages.Text);
    setTabVisible(indexOf(PictureTab), pages.Picture);
    // active was read before any tab was hidden, so this checks whether the page the user was on
    // is still visible.
    if (!isTabVisible(indexOf(active)))
        setCurrentWidget(CoordinatesTab);
}

ShapePropertySheet ShapePropertyPages::sheet() const
{
    // The copy keeps the fonts chosen through the font buttons, because those are written into
    // sheet_ and not into any widget.
    ShapePropertySheet sheet = sheet_;
    sheet.QPointLen = HandleDistanceSpin->value();
    sheet.QPointColor = PointColorShape->color();
    sheet.QPointWidth = PointWidthSpin->value();
    // currentIndex is -1 when a combo has no selection, and std::max turns that into style 0. The
    // same guard is used for every combo below.
    sheet.QRectStyle = static_cast<ShapePenStyle>(std::max(0, RectStyleCombo->currentIndex()));
    sheet.QPoints = grid_.points();
    sheet.AngleDegrees = AngleSpin->value();
    sheet.Pen = {PenColorShape->color(), PenWidthSpin->value(),
                 static_cast<ShapePenStyle>(std::max(0, PenStyleCombo->currentIndex()))};
    sheet.Brush = {BrushColorShape->color(),
                   static_cast<ShapeBrushStyle>(std::max(0, BrushStyleCombo->currentIndex()))};
    sheet.IsTexture = isTexture_;
    sheet.Texture.setImage(texture_);
    // load() joined the lines with '\n', and this split reverses that, so an empty memo gives a
    // list holding one empty line.
    sheet.Text = TextMemo->toPlainText().split('\n');
    sheet.Alignment = static_cast<TextAlignment>(std::max(0, AlignCombo->currentIndex()));
    sheet.Balloon = static_cast<TQBalloon>(std::max(0, BalloonCombo->currentIndex()));
    sheet.Picture.setImage(picture_);
    sheet.Picture.setTransparent(TransparentCheck->isChecked());
    return sheet;
}

// Draws a 100x100 black tile with the "none" message in white, centred. For example, with w=40,
// h=22 and ascent=18, the text starts at x=30 with its baseline at y=39+18=57, which centres the
// text box vertically.
QImage ShapePropertyPages::TextureNone()
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    QFont font("Arial");
    font.setPixelSize(19);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QString text = msg(Msg::None);
    const QFontMetrics metrics(font);
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.height();
    painter.drawText((100 - w) / 2, (100 - h) / 2 + metrics.ascent(), text);
    return image;
}

void ShapePropertyPages::TextureNoneShown()
{
    showScaled(TextureImage, TextureNone());
}

void ShapePropertyPages::showTexture(bool isTexture, const QImage& texture)
{
    // The flag is set only when a texture is requested and its image is not null, so a sheet that
    // claims a texture but has no image shows "none" and sheet() reports no texture.
    isTexture_ = isTexture && !texture.isNull();
    // The image is kept even when the flag is false, and sheet() writes it back along with the
    // flag.
    texture_ = texture;
    if (isTexture_)
        showScaled(TextureImage, texture_);
    else
        TextureNoneShown();
}

// Returns nothing when the dialog is cancelled or the file fails to load, and only the failed load
// shows a message. Both callers then leave their current image alone.
std::optional<QImage> ShapePropertyPages::browsePicture()
{
    FileDialogSpec request;
    request.filter = pictureOpenFilter();
    request.mustExist = true;
    const auto file = host_.openFileName(request);
    if (!file)
        return std::nullopt;
    QImage picture;
    if (!LoadBitmap(*file, picture)) {
        host_.message(msg(Msg::UnableToLoadImage));
        return std::nullopt;
    }
    return picture;
}

void ShapePropertyPages::BrowseButtonClick()
{
    if (auto picture = browsePicture()) {
        picture_ = *picture;
        showScaled(PicturePreview, picture_);
    }
}

void ShapePropertyPages::TextureBrowseButtonClick()
{
    if (auto texture = browsePicture()) {
        showTexture(true, *texture);
        emit textureChanged(true);
    }
}

// Only the flag is cleared. texture_ keeps the old image, which sheet() still returns with
// IsTexture false.
void ShapePropertyPages::TextureDeleteButtonClick()
{
    isTexture_ = false;
    TextureNoneShown();
    emit textureChanged(false);
}

// Picking a brush style from the combo drops the texture, exactly as Delete does, including the
// textureChanged(false) signal.
void ShapePropertyPages::BrushStyleComboChange()
{
    TextureDeleteButtonClick();
}

// Picking a pen style resets the width to 1, but only when editing a shape and not the initial
// properties.
void ShapePropertyPages::PenStyleComboChange()
{
    if (mode_ == Mode::Shape)
        PenWidthSpin->setValue(1);
}

// This applies the same Shape-mode-only reset of the width to 1, here for the selection handle's
// style.
void ShapePropertyPages::RectStyleComboChange()
{
    if (mode_ == Mode::Shape)
        PointWidthSpin->setValue(1);
}

// If the dialog is cancelled, the font in sheet_ stays as it was and no signal is sent.
void ShapePropertyPages::FontButtonClick()
{
    if (const auto font = host_.chooseFont(sheet_.Font)) {
        sheet_.Font = *font;
        emit fontChosen(*font);
    }
}

void ShapePropertyPages::HandleFontButtonClick()
{
    if (const auto font = host_.chooseFont(sheet_.QHandleFont)) {
        sheet_.QHandleFont = *font;
        emit handleFontChosen(*font);
    }
}

// buildCoordinatesPage installs a CoordSpinDelegate as the table's delegate, which is why this
// cast holds.
void ShapePropertyPages::CoordSpinExit()
{
    static_cast<CoordSpinDelegate*>(CoordGrid->itemDelegate())->finishEditing();
}

// Rebuilds every row from grid_ with row headers numbered from 1. filling_ stays set for the whole
// rebuild so the table's signals do not write back into grid_.
void ShapePropertyPages::fillGrid()
{
    filling_ = true;
    const TPointArr& points = grid_.points();
    CoordGrid->setRowCount(static_cast<int>(points.size()));
    for (int row = 0; row < points.size(); ++row) {
        CoordGrid->setVerticalHeaderItem(row, new QTableWidgetItem(QString::number(row + 1)));
        CoordGrid->setItem(row, 0, new QTableWidgetItem(QString::number(points[row].x())));
        CoordGrid->setItem(row, 1, new QTableWidgetItem(QString::number(points[row].y())));
    }
    // A current row of -1 means no row is selected. Otherwise the current column is kept, and it
    // falls back to 0 when the table had none.
    if (grid_.currentRow() >= 0)
        CoordGrid->setCurrentCell(grid_.currentRow(), std::max(0, CoordGrid->currentColumn()));
    filling_ = false;
    ButtonEnable();
}

// The enabled state of each button is decided by grid_, for example whether the current row can
// move up or down; this only copies it onto the buttons.
void ShapePropertyPages::ButtonEnable()
{
    const PointGrid::Buttons b = grid_.ButtonEnable();
    AddButton->setEnabled(b.Add);
    DeleteButton->setEnabled(b.Delete);
    StartButton->setEnabled(b.Start);
    UpButton->setEnabled(b.Up);
    DownButton->setEnabled(b.Down);
    EndButton->setEnabled(b.End);
}

// Each point button first commits a value still being typed, so it lands in grid_ before the rows
// move, and then refills the table.
void ShapePropertyPages::AddButtonClick()
{
    CoordSpinExit();
    grid_.AddButtonClick();
    fillGrid();
}

void ShapePropertyPages::DeleteButtonClick()
{
    CoordSpinExit();
    grid_.DeleteButtonClick();
    fillGrid();
}

void ShapePropertyPages::StartButtonClick()
{
    CoordSpinExit();
    grid_.StartButtonClick();
    fillGrid();
}

void ShapePropertyPages::UpButtonClick()
{
    CoordSpinExit();
    grid_.UpButtonClick();
    fillGrid();
}

void ShapePropertyPages::DownButtonClick()
{
    CoordSpinExit();
    grid_.DownButtonClick();
    fillGrid();
}

void ShapePropertyPages::EndButtonClick()
{
    CoordSpinExit();
    grid_.EndButtonClick();
    fillGrid();
}
