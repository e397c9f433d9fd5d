#include "effects/TColorForm.h"

#include "effects/CoalescedPreview.h"
#include "effects/EffectDispatch.h"
#include "effects/PointEffects.h"
#include "effects/PreviewControls.h"
#include "image/Document.h"
#include "seams/DocumentContext.h"
#include "seams/UiHost.h"
#include "undo/UndoHistory.h"

#include <QFormLayout>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <utility>

TColorForm::TColorForm(DocumentContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
{
    setWindowTitle(tr("Color"));
    auto* sliders = new QFormLayout;
    for (auto [bar, label] :
         {std::pair{&RedBar, tr("Red")}, std::pair{&GreenBar, tr("Green")}, std::pair{&BlueBar, tr("Blue")}}) {
        *bar = makePreviewSlider(this, -255, 255);
        sliders->addRow(label, *bar);
        connect(*bar, &QSlider::valueChanged, this, &TColorForm::schedulePreview);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sliders);
    layout->addLayout(resetCloseRow(ResetButton, CloseButton, this));

    preview_ = new CoalescedPreview(this, [this] { RedBarChange(); });
    connect(ResetButton, &QPushButton::clicked, this, &TColorForm::ResetButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &TColorForm::CloseButtonClick);
}

void TColorForm::InitPos()
{
    RedBar->setValue(0);
    GreenBar->setValue(0);
    BlueBar->setValue(0);
}

void TColorForm::runModal()
{
    IsChange = false;
    InitPos();
    IsChange = true;
    copyRaster(context_.document().ShapeBuffer, Buffer);
    context_.host().execModal(*this);
    recordChange();
    context_.document().rasterEdited();
}

void TColorForm::recordChange()
{
    preview_->flush();
    // The window's copy is the picture before the balance, so the step takes it over.
    if (context_.document().ShapeBuffer != Buffer)
        context_.history().recordPictureEdit(windowTitle(), std::exchange(Buffer, QImage()));
}

void TColorForm::schedulePreview()
{
    if (IsChange)
        preview_->schedule();
}

void TColorForm::RedBarChange()
{
    if (!IsChange)
        return;
    preview_->cancel();
    QImage& raster = context_.document().ShapeBuffer;
    copyRaster(Buffer, raster);
    ChangeRGB(raster, RedBar->value(), GreenBar->value(), BlueBar->value());
    context_.document().rasterEdited();
}

void TColorForm::ResetButtonClick()
{
    const bool moved = RedBar->value() != 0 || GreenBar->value() != 0 || BlueBar->value() != 0;
    InitPos();
    if (moved)
        RedBarChange();
}

void TColorForm::CloseButtonClick()
{
    accept();
}

void TColorForm::done(int result)
{
    preview_->flush();
    QDialog::done(result);
}
