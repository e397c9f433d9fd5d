#pragma once

// The effect a one-slider preview drives, in the order of the Effects menu's slider commands.
enum TQOperation {
    qoContrast,
    qoLightness,
    qoDarkness,
    qoSepia,
    qoBrightness,
    qoSaturation,
    qoColorNoise,
    qoMonoNoise,
    qoFishEye,
    qoSplitBlur,
    qoMosaic,
    qoTwist,
    qoSplitLight,
    qoTile,
    qoTrace,
    qoSolorize,
    qoPosterize,
    qoBlur
};
