/*
 * Connects the main form's Effects menu actions to their effects. All slider effects open the one
 * ContrastForm window, which is told the operation to preview, its caption and the slider range.
 * Plain effects are applied straight to the document's ShapeBuffer and mark the form modified, and
 * the colour item opens ColorForm. connectMenu needs the form's actions to exist, and each call
 * adds new connections, so it must run once.
 */
#include "effects/EffectCommands.h"

#include "app/AppWindows.h"
#include "base/MessageTable.h"
#include "app/TMainForm.h"
#include "effects/TColorForm.h"
#include "effects/TContrastForm.h"

#include <QAction>

namespace {

// Maps an operation to the message used as the window caption. A value outside the listed cases
// falls through the switch and gets the Contrast caption.
Msg captionOf(TQOperation operation)
{
    switch (operation) {
    case qoContrast: return Msg::Contrast;
    case qoLightness: return Msg::Lightness;
    case qoDarkness: return Msg::Darkness;
    case qoSepia: return Msg::Sepia;
    case qoBrightness: return Msg::Brightness;
    case qoSaturation: return Msg::Saturation;
    case qoColorNoise: return Msg::ColorNoise;
    case qoMonoNoise: return Msg::MonoNoise;
    case qoFishEye: return Msg::FishEye;
    case qoSplitBlur: return Msg::SplitBlur;
    case qoMosaic: return Msg::Mosaic;
    case qoTwist: return Msg::Twist;
    case qoSplitLight: return Msg::SplitLight;
    case qoTile: return Msg::Tile;
    case qoTrace: return Msg::Trace;
    case qoSolorize: return Msg::Solorize;
    case qoPosterize: return Msg::Posterize;
    case qoBlur: return Msg::Blur;
    }
    return Msg::Contrast;
}

} // namespace

EffectCommands::EffectCommands(TMainForm& form)
    : form_(form)
{
}

void EffectCommands::connectMenu()
{
    // Each pair is a menu action with its operation and slider range, for example Brightness from
    // -255 to 255 and Blur from 0 to 20. The range is passed unchanged to the preview window.
    const std::pair<QAction*, SliderEffect> sliders[] = {
        {form_.ContrastItem, {qoContrast, -100, 100}},    {form_.BrightnessItem, {qoBrightness, -255, 255}},
        {form_.BlurItem, {qoBlur, 0, 20}},                {form_.LightnessItem, {qoLightness, 0, 200}},
        {form_.DarknessItem, {qoDarkness, 0, 200}},       {form_.SplitLightItem, {qoSplitLight, 0, 5}},
        {form_.SepiaItem, {qoSepia, 0, 100}},             {form_.SolorizeItem, {qoSolorize, 0, 100}},
        {form_.PosterizeItem, {qoPosterize, 0, 100}},     {form_.MosaicItem, {qoMosaic, 0, 50}},
        {form_.SaturationItem, {qoSaturation, -255, 255}}, {form_.SplitBlurItem, {qoSplitBlur, 0, 100}},
        {form_.TraceItem, {qoTrace, 0, 10}},              {form_.ColorNoiseItem, {qoColorNoise, 0, 300}},
        {form_.MonoNoiseItem, {qoMonoNoise, 0, 300}},     {form_.TileItem, {qoTile, 0, 10}},
        {form_.FishEyeItem, {qoFishEye, 0, 10}},          {form_.TwistItem, {qoTwist, 0, 100}},
    };
    // The effect is captured by value because the array is local and is gone once connectMenu
    // returns.
    for (const auto& [item, effect] : sliders)
        connect(item, &QAction::triggered, this, [this, effect] { openSlider(effect); });
    const std::pair<QAction*, PlainEffect> plain[] = {
        {form_.InvertItem, PlainEffect::Invert}, {form_.GrayscaleItem, PlainEffect::Grayscale},
        {form_.EmbossItem, PlainEffect::Emboss}, {form_.FadeItem, PlainEffect::Fade},
        {form_.SpotLightItem, PlainEffect::SpotLight},
    };
    for (const auto& [item, effect] : plain)
        connect(item, &QAction::triggered, this, [this, effect] { applyPlain(effect); });
    connect(form_.ColorItem, &QAction::triggered, this, &EffectCommands::ColorItemClick);
}

void EffectCommands::openSlider(const SliderEffect& effect)
{
    form_.windows().ContrastForm->openFor(effect.operation, msg(captionOf(effect.operation)), effect.minimum,
                                          effect.maximum);
}

void EffectCommands::applyPlain(PlainEffect effect)
{
    // The effect is applied at once with no preview window, and then the form is marked modified.
    ApplyPlainEffect(effect, form_.document().ShapeBuffer);
    form_.SetModify(true);
}

void EffectCommands::ColorItemClick()
{
    form_.windows().ColorForm->runModal();
}
