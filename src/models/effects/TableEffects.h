#pragma once

#include <QImage>

#include <array>
#include <cstdint>

// Effects whose result per channel comes from a curve of 256 values. Amount 0 changes nothing.

using ChannelCurve = std::array<std::uint8_t, 256>;

// percent is limited to a signed byte; a = Round(percent * 2.56) shapes the curve.
ChannelCurve contrastCurve(int percent);
void ContrastEffect(QImage& raster, int percent);

void SaturationEffect(QImage& raster, int amount);

// SineLevel applied amount times, composed into one curve (identity for amount <= 0).
ChannelCurve splitLightCurve(int amount);
void SplitLightEffect(QImage& raster, int amount);

ChannelCurve posterizeCurve(int amount);
// Two-raster: writes every Target pixel (resizing Target to Source when needed).
void PosterizeEffect(const QImage& source, QImage& target, int amount);
// The same pixels in place: a second frame would cost a third pass over memory.
void PosterizeEffect(QImage& raster, int amount);
