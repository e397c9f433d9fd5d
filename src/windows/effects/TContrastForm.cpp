/*
 * Runs a one-slider effect window. Slider moves reach ContrastBarChange through the
 * CoalescedPreview. That method either shows the effect over the picture on screen, or restores
 * the copy in Buffer into the raster and applies the effect again. openFor sets up the effect,
 * blocks in the host's modal loop and then records one undo step through recordChange. IsChange
 * keeps programmatic slider changes from scheduling a preview, and moved_ tells whether any step
 * was shown.
 */
#include "effects/TContrastForm.h"

#include "effects/CoalescedPreview.h"
#include "effects/EffectDispatch.h"
#include "effects/PreviewControls.h"
#include "image/Document.h"
#include "seams/DocumentContext.h"
#include "seams/UiHost.h"
#include "undo/UndoHistory.h"

#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <utility>

TContrastForm::TContrastForm(DocumentContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
{
    ContrastBar = makePreviewSlider(this, -100, 100);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sliderWithReadout(ContrastBar, ContrastValue, this));
    layout->addLayout(resetCloseRow(ResetButton, CloseButton, this));

    // The preview calls ContrastBarChange back, so valueChanged goes through schedulePreview
    // rather than straight to it.
    preview_ = new CoalescedPreview(this, [this] { ContrastBarChange(); });
    connect(ContrastBar, &QSlider::valueChanged, this, &TContrastForm::schedulePreview);
    connect(ResetButton, &QPushButton::clicked, this, &TContrastForm::ResetButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &TContrastForm::CloseButtonClick);
}

void TContrastForm::openFor(TQOperation operation, const QString& caption, int minimum, int maximum)
{
    Operation = operation;
    setWindowTitle(caption);
    // Only effects applied to the raster at each step need the opening picture; screen previews
    // leave the raster untouched until Close.
    if (!previewsOnScreen())
        copyRaster(context_.document().ShapeBuffer, Buffer);
    moved_ = false;
    // IsChange is off while the range and value are reset, so these changes schedule no preview.
    IsChange = false;
    setPreviewRange(ContrastBar, minimum, maximum);
    ContrastBar->setValue(0);
    IsChange = true;
    context_.host().execModal(*this);
    recordChange(caption);
}

bool TContrastForm::previewsOnScreen() const
{
    return mapsEachPixelAlone(Operation);
}

void TContrastForm::recordChange(const QString& caption)
{
    preview_->flush();
    if (previewsOnScreen()) {
        recordScreenPreview(caption);
        return;
    }
    Document& doc = context_.document();
    // The window's copy is the picture before the effect, so the step takes it over.
    if (doc.ShapeBuffer == Buffer)
        return;
    // std::exchange hands the copy to the history and leaves Buffer empty, so the next opening
    // takes a fresh copy.
    context_.history().recordPictureEdit(caption, std::exchange(Buffer, QImage()));
    context_.commandsChanged();
}

void TContrastForm::recordScreenPreview(const QString& caption)
{
    Document& doc = context_.document();
    doc.endPreview();
    // With no step shown the raster still holds the opening picture, so nothing is applied or
    // recorded.
    if (!moved_)
        return;
    const QImage before = doc.ShapeBuffer;
    // The effect is applied once, at the final slider value, to the real raster; before shares its
    // pixels until the raster is written.
    ApplyOperation(Operation, doc.ShapeBuffer, ContrastBar->value(), workspace_);
    if (doc.ShapeBuffer != before)
        context_.history().recordPictureEdit(caption, before);
    // Moving the slider marks the picture, even back to where it started.
    doc.rasterEdited();
    context_.commandsChanged();
}

void TContrastForm::schedulePreview()
{
    if (IsChange)
        preview_->schedule();
}

void TContrastForm::ContrastBarChange()
{
    if (!IsChange)
        return;
    // Cancels a scheduled run, since this call already shows the current value, as when Reset
    // calls it directly.
    preview_->cancel();
    moved_ = true;
    if (previewsOnScreen()) {
        // The amount is captured now, so a later redraw shows this step's value.
        context_.document().showPreview([this, amount = ContrastBar->value()](QImage& shown) {
            ApplyOperation(Operation, shown, amount, workspace_);
        });
        return;
    }
    QImage& raster = context_.document().ShapeBuffer;
    // Restoring the opening picture first keeps steps from compounding: moving to 10 then 20 shows
    // 20 applied once, not 10 and then 20.
    copyRaster(Buffer, raster);
    ApplyOperation(Operation, raster, ContrastBar->value(), workspace_);
    context_.document().rasterEdited();
}

void TContrastForm::ResetButtonClick()
{
    if (ContrastBar->value() == 0)
        return;
    // setValue schedules a preview through valueChanged; the direct call shows 0 at once and
    // cancels that scheduled run.
    ContrastBar->setValue(0);
    ContrastBarChange();
}

void TContrastForm::CloseButtonClick()
{
    accept();
}

void TContrastForm::done(int result)
{
    // Flushing first lets a scheduled step run while the window is still open, on accept and
    // reject alike.
    preview_->flush();
    QDialog::done(result);
}
