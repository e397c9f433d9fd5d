#pragma once

#include <QImage>

#include <cstdint>

// Two-raster effects: they read only Source and write every pixel of Target (resized to
// Source when needed, so the caller may pass a reused scratch raster); amount 0 leaves Target
// untouched. Their target pixels are independent, so they may use several threads.

// Bilinear sample of Source at (sx, sy), wrapped around the edges, as packed pixel.
std::uint32_t wrappedSample(const QImage& source, float sx, float sy);

// Where FishEye and Twist take the sample for Target pixel (x, y) of a W x H raster.
struct SamplePoint {
    float x;
    float y;
};
SamplePoint fishEyeSource(int width, int height, int amount, int x, int y);
SamplePoint twistSource(int width, int height, int amount, int x, int y);

void FishEyeEffect(const QImage& source, QImage& target, int amount);
void TwistEffect(const QImage& source, QImage& target, int amount);

// Bilinear resampling in 15-bit fixed point into Target's existing size.
void SmoothStretch(const QImage& source, QImage& target);

// n x n copies of Source shrunk to tiles of (W div n) x (H div n); the strips right and below
// keep Source. Tiles under 5 pixels leave Target a copy of Source. tile is reused scratch.
void TileEffect(const QImage& source, QImage& target, int amount, QImage& tile);
void TileEffect(const QImage& source, QImage& target, int amount);
