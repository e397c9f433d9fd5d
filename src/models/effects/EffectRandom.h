#pragma once

#include <cstdint>

// The random source of the noise effects: a small PCG generator, so a seed gives the same
// noise on every platform.
class EffectRandom {
public:
    explicit EffectRandom(std::uint64_t seed = 0);

    // A seed from the clock, different for each call.
    static std::uint64_t clockSeed();

    void reseed(std::uint64_t seed);
    std::uint32_t next();
    // Uniform in 0 ... n - 1, for n >= 1.
    int Random(int n);

private:
    std::uint64_t m_state = 0;
};
