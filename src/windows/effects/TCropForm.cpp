/*
 * Drives the crop and red-eye tool window, which stays open beside the picture while the frame in
 * the document's CropShape is moved. openFor sets up the frame and the fields and raises IsCrop.
 * The four spin boxes feed SetEdge, and SetCropSpins writes the frame's edges back into them.
 * CropButtonClick edits the raster and records one undo step. Accept and reject both end in done
 * and FormClose, which clears IsCrop and tells the document what changed according to edit_.
 */
#include "effects/TCropForm.h"

#include "effects/CropOperations.h"
#include "image/Document.h"
#include "seams/DocumentContext.h"
#include "seams/HintWindow.h"
#include "seams/ImageControl.h"
#include "seams/UiHost.h"
#include "state/ProgramState.h"
#include "text/MessageTable.h"
#include "undo/UndoHistory.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>
#include <utility>

TCropForm::TCropForm(DocumentContext& context, ImageControl& image, HintWindow& hint, QWidget* parent)
    : QDialog(parent, Qt::Tool)
    , context_(context)
    , image_(image)
    , hint_(hint)
{
    // Not modal, so the picture stays usable for moving the frame while the window is shown.
    setModal(false);
    StyleLabel = new QLabel(tr("Style"), this);
    StyleCombo = new QComboBox(this);
    StyleCombo->addItems({tr("Rectangle"), tr("Ellipse")});
    ColorLabel = new QLabel(tr("Color"), this);
    ColorShape = new QFrame(this);
    ColorShape->setFrameShape(QFrame::Box);
    ColorShape->setFixedSize(40, 20);
    ColorShape->setAutoFillBackground(true);
    ColorButton = new QPushButton(tr("Select"), this);
    auto* form = new QFormLayout;
    form->addRow(StyleLabel, StyleCombo);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(ColorShape);
    colorRow->addWidget(ColorButton);
    form->addRow(ColorLabel, colorRow);
    const std::pair<QSpinBox**, QString> edges[] = {
        {&LeftSpin, tr("Left")}, {&TopSpin, tr("Top")}, {&RightSpin, tr("Right")}, {&BottomSpin, tr("Bottom")}};
    for (int i = 0; i < 4; ++i) {
        auto* spin = new QSpinBox(this);
        // Half of int's range each way keeps the difference of any two edges within int.
        spin->setRange(std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2);
        *edges[i].first = spin;
        form->addRow(edges[i].second, spin);
        // The index i is the edge's number for SetEdge: 0 left, 1 top, 2 right, 3 bottom.
        connect(spin, &QSpinBox::valueChanged, this, [this, i](int value) { edgeChanged(i, value); });
    }
    CropButton = new QPushButton(msg(Msg::Crop), this);
    CloseButton = new QPushButton(tr("Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CropButton);
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // The outside colour starts white and disabled, matching the Rectangle style the combo starts
    // on.
    setOutsideColor(clWhite);
    ColorEnable(false);
    // activated fires only on a user's choice, so openFor's setCurrentIndex(0) does not run
    // StyleComboChange.
    connect(StyleCombo, &QComboBox::activated, this, &TCropForm::StyleComboChange);
    connect(ColorButton, &QPushButton::clicked, this, &TCropForm::ColorButtonClick);
    connect(CropButton, &QPushButton::clicked, this, &TCropForm::CropButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &TCropForm::CloseButtonClick);
}

void TCropForm::openFor(bool red)
{
    Document& doc = context_.document();
    const InitShapeProperties& init = context_.state().InitProperties;
    IsRed = red;
    doc.IsRed = red;
    const QString caption = msg(red ? Msg::RedEyes : Msg::Crop);
    setWindowTitle(caption);
    CropButton->setText(red ? msg(Msg::Remove) : caption);
    // Red eyes have no style choice; the combo is still reset to Rectangle and the colour turned
    // off.
    StyleLabel->setEnabled(!red);
    StyleCombo->setEnabled(!red);
    StyleCombo->setCurrentIndex(0);
    ColorEnable(false);
    if (red)
        doc.CropShape.OpenForRedEyes(init, doc.ImageRatio, doc.imageSize());
    else
        doc.CropShape.OpenForCrop(init, doc.ImageRatio);
    // A scrolled picture gets the frame at its visible top-left corner.
    const QPoint origin = image_.visibleImageOrigin();
    doc.CropShape.Move(origin.x(), origin.y());
    // The fields are filled before show, so the window opens with the new frame's edges.
    SetCropSpins();
    show();
    hint_.showHint(msg(red ? Msg::RedEyesHint : Msg::CropHint));
    // IsCrop is raised last; FormClose does nothing while it is false.
    doc.IsCrop = true;
    doc.selectionEdited();
}

void TCropForm::SetCropSpins()
{
    const EdgeRect outer = context_.document().CropShape.GetFrameRect();
    // With IsChange off, filling the fields from the frame does not write them back into it one
    // edge at a time.
    IsChange = false;
    LeftSpin->setValue(outer.Left);
    TopSpin->setValue(outer.Top);
    RightSpin->setValue(outer.Right);
    BottomSpin->setValue(outer.Bottom);
    IsChange = true;
}

void TCropForm::edgeChanged(int edge, int value)
{
    if (!IsChange)
        return;
    context_.document().CropShape.SetEdge(edge, value);
    context_.document().selectionEdited();
}

void TCropForm::ColorEnable(bool value)
{
    ColorLabel->setEnabled(value);
    ColorShape->setEnabled(value);
    ColorButton->setEnabled(value);
}

void TCropForm::setOutsideColor(TColor color)
{
    outsideColor_ = color;
    QPalette palette = ColorShape->palette();
    palette.setColor(QPalette::Window, toQColor(color));
    ColorShape->setPalette(palette);
}

void TCropForm::StyleComboChange()
{
    // Index 1 is Ellipse, as added in the constructor; the outside colour is only enabled with the
    // ellipse.
    const bool ellipse = StyleCombo->currentIndex() == 1;
    context_.document().CropShape.ShapeType = ellipse ? qcsEllipse : qcsRectangle;
    ColorEnable(ellipse);
    context_.document().selectionEdited();
}

void TCropForm::ColorButtonClick()
{
    // The colour changes only when the host returns one; otherwise the current one stays.
    if (const auto color = context_.host().chooseColor(outsideColor_))
        setOutsideColor(*color);
}

void TCropForm::CropButtonClick()
{
    Document& doc = context_.document();
    const QRect region = cropRegion(doc.CropShape, doc.imageSize());
    // A frame without a pixel of the picture changes nothing.
    if (!region.isEmpty()) {
        // A copy of the raster before the edit, for the undo step; QImage shares the pixels until
        // the raster is written.
        const QImage before = doc.ShapeBuffer;
        if (IsRed) {
            RemoveRedEyes(doc.ShapeBuffer, region);
            // The red-eye step is recorded whenever the region holds a pixel of the picture.
            context_.history().recordPictureEdit(msg(Msg::RedEyes), before);
            edit_ = Edit::RedEyes;
        } else {
            // The shapes are taken before CropPicture runs on them, so the step can restore both
            // raster and shapes.
            SharedShapes shapesBefore = snapshotOf(doc.QShapes);
            // A crop is recorded only when CropPicture returns true; the ellipse flag and outside
            // colour go with it.
            if (CropPicture(doc.ShapeBuffer, doc.QShapes, region, doc.CropShape.ShapeType == qcsEllipse,
                            outsideColor_)) {
                context_.history().recordPictureReshape(msg(Msg::Crop), before, std::move(shapesBefore));
                edit_ = Edit::Crop;
            }
        }
    }
    // The window closes even when nothing was edited; done then reports edit_.
    accept();
}

void TCropForm::CloseButtonClick()
{
    // Closing without an action leaves edit_ as None, so FormClose only redraws the selection.
    reject();
}

void TCropForm::done(int result)
{
    QDialog::done(result);
    // FormClose runs after the dialog is hidden, on accept and reject alike.
    FormClose();
}

void TCropForm::FormClose()
{
    Document& doc = context_.document();
    // The IsCrop guard makes a second close do nothing.
    if (!doc.IsCrop)
        return;
    doc.IsCrop = false;
    hint_.hideHint();
    // After a crop the view starts again at 100 %, as for a new picture.
    const Edit edit = std::exchange(edit_, Edit::None);
    // A crop takes rasterCropped and red eyes take rasterEdited; with no edit, only the frame
    // needs redrawing.
    if (edit == Edit::Crop)
        doc.rasterCropped();
    else if (edit == Edit::RedEyes)
        doc.rasterEdited();
    else
        doc.selectionEdited();
}
