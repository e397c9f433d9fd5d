#pragma once

#include "effects/TQOperation.h"

#include <QImage>
#include <QStringView>

#include <optional>
#include <span>

class EffectWorkspace;

// The effects applied at once by their menu commands.
enum class PlainEffect { Invert, Grayscale, Emboss, Fade, SpotLight };

// Applies the slider effect with the given amount to the raster in place; the two-raster
// effects run into workspace.target(), which is then swapped with the raster.
void ApplyOperation(TQOperation operation, QImage& raster, int amount, EffectWorkspace& workspace);

void ApplyPlainEffect(PlainEffect effect, QImage& raster);

// True when the slider effect maps each pixel by its own value alone (no neighbours, no place,
// no chance), so applying it to a reduced copy gives the reduction of its result.
bool mapsEachPixelAlone(TQOperation operation);

// Copies source's pixels into target, reusing target's storage when the sizes match.
void copyRaster(const QImage& source, QImage& target);

// Every effect by its command-line name: a slider effect, a plain one, or the colour balance.
struct NamedEffect {
    enum class Kind { Operation, Plain, ColorBalance };
    const char* name;
    Kind kind;
    TQOperation operation;
    PlainEffect plain;
};

std::optional<NamedEffect> findEffect(QStringView name);
std::span<const NamedEffect> namedEffects();
