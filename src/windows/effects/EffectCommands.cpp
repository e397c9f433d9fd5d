/*
 * Connects the Effects menu. Slider effects open the shared contrast form with their operation,
 * caption and range. The plain effects run at once on the document's picture and are recorded for
 * undo. The Color item opens the colour form modally. Adding a slider effect takes a table row in
 * connectActions and a case in captionOf; a plain effect takes a row and a caption in
 * plainCaption.
 */
#include "effects/EffectCommands.h"

#include "effects/TColorForm.h"
#include "effects/TContrastForm.h"
#include "image/Document.h"
#include "seams/DocumentContext.h"
#include "text/MessageTable.h"
#include "undo/UndoHistory.h"

#include <QAction>

namespace {

// Maps each operation to its message-table caption. An operation outside the switch falls back to
// the Contrast caption.
Msg captionOf(TQOperation operation)
{
    switch (operation) {
    case qoContrast:
        return Msg::Contrast;
    case qoLightness:
        return Msg::Lightness;
    case qoDarkness:
        return Msg::Darkness;
    case qoSepia:
        return Msg::Sepia;
    case qoBrightness:
        return Msg::Brightness;
    case qoSaturation:
        return Msg::Saturation;
    case qoColorNoise:
        return Msg::ColorNoise;
    case qoMonoNoise:
        return Msg::MonoNoise;
    case qoFishEye:
        return Msg::FishEye;
    case qoSplitBlur:
        return Msg::SplitBlur;
    case qoMosaic:
        return Msg::Mosaic;
    case qoTwist:
        return Msg::Twist;
    case qoSplitLight:
        return Msg::SplitLight;
    case qoTile:
        return Msg::Tile;
    case qoTrace:
        return Msg::Trace;
    case qoSolorize:
        return Msg::Solorize;
    case qoPosterize:
        return Msg::Posterize;
    case qoBlur:
        return Msg::Blur;
    }
    return Msg::Contrast;
}

} // namespace

EffectCommands::EffectCommands(DocumentContext& context, TContrastForm& contrastForm, TColorForm& colorForm)
    : context_(context)
    , contrastForm_(contrastForm)
    , colorForm_(colorForm)
{
}

void EffectCommands::connectActions(const Actions& actions)
{
    // Each row gives the slider range the form offers for that effect, such as -255 to 255 for
    // Brightness and 0 to 20 for Blur.
    const std::pair<QAction*, SliderEffect> sliders[] = {
        {actions.ContrastItem, {qoContrast, -100, 100}},
        {actions.BrightnessItem, {qoBrightness, -255, 255}},
        {actions.BlurItem, {qoBlur, 0, 20}},
        {actions.LightnessItem, {qoLightness, 0, 200}},
        {actions.DarknessItem, {qoDarkness, 0, 200}},
        {actions.SplitLightItem, {qoSplitLight, 0, 5}},
        {actions.SepiaItem, {qoSepia, 0, 100}},
        {actions.SolorizeItem, {qoSolorize, 0, 100}},
        {actions.PosterizeItem, {qoPosterize, 0, 100}},
        {actions.MosaicItem, {qoMosaic, 0, 50}},
        {actions.SaturationItem, {qoSaturation, -255, 255}},
        {actions.SplitBlurItem, {qoSplitBlur, 0, 100}},
        {actions.TraceItem, {qoTrace, 0, 10}},
        {actions.ColorNoiseItem, {qoColorNoise, 0, 300}},
        {actions.MonoNoiseItem, {qoMonoNoise, 0, 300}},
        {actions.TileItem, {qoTile, 0, 10}},
        {actions.FishEyeItem, {qoFishEye, 0, 10}},
        {actions.TwistItem, {qoTwist, 0, 100}},
    };
    for (const auto& [item, effect] : sliders)
        connect(item, &QAction::triggered, this, [this, slider = effect] { openSlider(slider); });
    const std::pair<QAction*, PlainEffect> plain[] = {
        {actions.InvertItem, PlainEffect::Invert},       {actions.GrayscaleItem, PlainEffect::Grayscale},
        {actions.EmbossItem, PlainEffect::Emboss},       {actions.FadeItem, PlainEffect::Fade},
        {actions.SpotLightItem, PlainEffect::SpotLight},
    };
    for (const auto& [item, effect] : plain)
        connect(item, &QAction::triggered, this, [this, plainEffect = effect] { applyPlain(plainEffect); });
    connect(actions.ColorItem, &QAction::triggered, this, &EffectCommands::ColorItemClick);
}

void EffectCommands::openSlider(const SliderEffect& effect)
{
    contrastForm_.openFor(effect.operation, msg(captionOf(effect.operation)), effect.minimum, effect.maximum);
}

// Undo caption for a plain effect; it is empty for an effect not in the switch.
QString EffectCommands::plainCaption(PlainEffect effect)
{
    switch (effect) {
    case PlainEffect::Invert:
        return tr("Invert");
    case PlainEffect::Grayscale:
        return tr("Grayscale");
    case PlainEffect::Emboss:
        return tr("Emboss");
    case PlainEffect::Fade:
        return tr("Fade");
    case PlainEffect::SpotLight:
        return tr("Spot Light");
    }
    return {};
}

void EffectCommands::applyPlain(PlainEffect effect)
{
    Document& doc = context_.document();
    // The copy is taken before the effect runs, so the undo entry holds the earlier picture.
    const QImage before = doc.ShapeBuffer;
    ApplyPlainEffect(effect, doc.ShapeBuffer);
    context_.history().recordPictureEdit(plainCaption(effect), before);
    doc.rasterEdited();
}

void EffectCommands::ColorItemClick()
{
    // The colour form handles its own preview, undo record and document update.
    colorForm_.runModal();
}
