#pragma once

#include "effects/EffectDispatch.h"
#include "effects/TQOperation.h"

#include <QObject>

class TMainForm;

// The Effects menu: slider effects in the preview window, the colour balance, and the
// effects applied at once.
class EffectCommands : public QObject {
    Q_OBJECT

public:
    explicit EffectCommands(TMainForm& form);

    void connectMenu();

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

    TMainForm& form_;
};
