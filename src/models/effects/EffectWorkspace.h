#pragma once

#include "effects/EffectRandom.h"

#include <QImage>

#include <cstdint>
#include <optional>
#include <vector>

// Buffers and the random source reused from one effect call to the next, so a slider move
// allocates no full-size frame.
class EffectWorkspace {
public:
    // With a fixed seed every noise call starts from it; without, each starts from the clock.
    void setFixedSeed(std::optional<std::uint64_t> seed);
    EffectRandom& reseededRandom();

    // Target of the two-raster effects; its pixels are undefined until an effect writes them.
    QImage& target() { return m_target; }
    QImage& tile() { return m_tile; }
    std::vector<std::uint8_t>& traceIndices() { return m_traceIndices; }

private:
    std::optional<std::uint64_t> m_fixedSeed;
    EffectRandom m_random;
    QImage m_target;
    QImage m_tile;
    std::vector<std::uint8_t> m_traceIndices;
};
