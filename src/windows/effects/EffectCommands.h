/*
 * Declares the Effects menu commands: the action set the window hands over, the slider-effect
 * description, and references to the document context and both effect forms, which must outlive
 * this object.
 */
#pragma once

#include "effects/EffectDispatch.h"
#include "effects/TQOperation.h"

#include <QObject>

class DocumentContext;
class QAction;
class TColorForm;
class TContrastForm;

// The Effects menu: slider effects in the preview window, the colour balance, and the
// effects applied at once.
class EffectCommands : public QObject {
    Q_OBJECT

public:
    // One action per menu item. connectActions connects each of these pointers.
    struct Actions {
        QAction *ContrastItem, *BrightnessItem, *BlurItem, *LightnessItem, *DarknessItem, *SplitLightItem, *SepiaItem,
            *SolorizeItem, *PosterizeItem, *MosaicItem, *SaturationItem, *SplitBlurItem, *TraceItem, *ColorNoiseItem,
            *MonoNoiseItem, *TileItem, *FishEyeItem, *TwistItem;
        QAction *InvertItem, *GrayscaleItem, *EmbossItem, *FadeItem, *SpotLightItem, *ColorItem;
    };

    EffectCommands(DocumentContext& context, TContrastForm& contrastForm, TColorForm& colorForm);

    void connectActions(const Actions& actions);

    // An effect shown with a slider, with the slider's inclusive range.
    struct SliderEffect {
        TQOperation operation;
        int minimum;
        int maximum;
    };

public slots:
    void ColorItemClick();

private:
    void openSlider(const SliderEffect& effect);
    void applyPlain(PlainEffect effect);
    static QString plainCaption(PlainEffect effect);

    DocumentContext& context_;
    TContrastForm& contrastForm_;
    TColorForm& colorForm_;
};
