/*
 * Colour-balance window: three sliders from -255 to 255 adjust red, green and blue. Each slider
 * move schedules a coalesced preview that applies ChangeRGB to the document's shown picture. When
 * the dialog closes, done runs any pending preview. runModal then ends the preview, applies the
 * values to the real picture, and records an undo step only if pixels changed.
 */
#include "effects/TColorForm.h"

#include "effects/CoalescedPreview.h"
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

#include <tuple>

TColorForm::TColorForm(DocumentContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
{
    setWindowTitle(tr("Color"));
    auto* sliders = new QFormLayout;
    const std::tuple<QSlider**, QLabel**, QString> rows[] = {
        {&RedBar, &RedValue, tr("Red")}, {&GreenBar, &GreenValue, tr("Green")}, {&BlueBar, &BlueValue, tr("Blue")}};
    for (auto [bar, readout, label] : rows) {
        *bar = makePreviewSlider(this, -255, 255);
        sliders->addRow(label, sliderWithReadout(*bar, *readout, this));
        connect(*bar, &QSlider::valueChanged, this, &TColorForm::schedulePreview);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sliders);
    layout->addLayout(resetCloseRow(ResetButton, CloseButton, this));

    // Every slider's preview goes through RedBarChange, which reads all three values.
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
    // The flag is cleared so the resets below schedule no preview.
    IsChange = false;
    InitPos();
    IsChange = true;
    context_.host().execModal(*this);
    // Runs however the dialog closed, so Close and the window frame both end in an applied,
    // recorded change.
    recordChange();
    context_.document().rasterEdited();
}

void TColorForm::recordChange()
{
    preview_->flush();
    Document& doc = context_.document();
    doc.endPreview();
    const QImage before = doc.ShapeBuffer;
    // The values are applied to the real buffer after the preview has ended.
    ChangeRGB(doc.ShapeBuffer, RedBar->value(), GreenBar->value(), BlueBar->value());
    // When nothing changed, for instance all three bars at zero, no history entry is made.
    if (doc.ShapeBuffer != before)
        context_.history().recordPictureEdit(windowTitle(), before);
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
    // This call is the preview itself, so a queued timer would run it a second time.
    preview_->cancel();
    // The values are captured now, so the function the document keeps uses these settings even if
    // the sliders move later.
    context_.document().showPreview([red = RedBar->value(), green = GreenBar->value(),
                                     blue = BlueBar->value()](QImage& shown) { ChangeRGB(shown, red, green, blue); });
}

void TColorForm::ResetButtonClick()
{
    // Resetting with IsChange set queues a preview. If any bar had moved, RedBarChange runs it at
    // once and cancels the queued one.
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
    // A pending preview runs before the dialog closes.
    preview_->flush();
    QDialog::done(result);
}
