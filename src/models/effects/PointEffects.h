#pragma once

#include <QImage>

// Pixel-by-pixel effects on an RGB32 raster. Amount 0 leaves the raster unchanged.

void InvertEffect(QImage& raster);
void GrayscaleEffect(QImage& raster);
void FadeEffect(QImage& raster);
void BrightnessEffect(QImage& raster, int amount);
void LightnessEffect(QImage& raster, int amount);
void DarknessEffect(QImage& raster, int amount);
void SepiaEffect(QImage& raster, int amount);
// Adds a signed offset to each channel, limited to 0 ... 255.
void ChangeRGB(QImage& raster, int red, int green, int blue);

// Two-raster: writes every Target pixel (resizing Target to Source when needed); amount 0
// leaves Target untouched.
void SolorizeEffect(const QImage& source, QImage& target, int amount);
