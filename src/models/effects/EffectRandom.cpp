/*
 * The noise generator: a 64-bit linear congruential state with a permuted 32-bit output, a
 * clock-derived seed, and a bounded uniform draw.
 */
#include "effects/EffectRandom.h"

#include <atomic>
#include <chrono>

namespace {
constexpr std::uint64_t Multiplier = 6364136223846793005ull;
constexpr std::uint64_t Increment = 1442695040888963407ull;
} // namespace

EffectRandom::EffectRandom(std::uint64_t seed)
{
    reseed(seed);
}

std::uint64_t EffectRandom::clockSeed()
{
    // Two calls within one clock tick still differ.
    static std::atomic<std::uint64_t> calls{0};
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return std::uint64_t(ticks) ^ (++calls * 0x9E3779B97F4A7C15ull);
}

// Zeroing the state first makes the sequence depend only on seed, whatever was drawn before.
void EffectRandom::reseed(std::uint64_t seed)
{
    m_state = 0;
    next();
    m_state += seed;
    next();
}

std::uint32_t EffectRandom::next()
{
    const std::uint64_t old = m_state;
    m_state = old * Multiplier + Increment;
    // Output is taken from the old state. Its top five bits pick the rotation, and & 31 keeps the
    // left shift below 32 when the rotation is 0.
    const auto xorShifted = std::uint32_t(((old >> 18) ^ old) >> 27);
    const auto rotation = unsigned(old >> 59);
    return (xorShifted >> rotation) | (xorShifted << ((32 - rotation) & 31));
}

int EffectRandom::Random(int n)
{
    // Lemire's multiply-and-reject: exactly uniform, rarely more than one draw.
    const auto range = std::uint32_t(n);
    std::uint64_t product = std::uint64_t(next()) * range;
    auto low = std::uint32_t(product);
    if (low < range) {
        // threshold is 2^32 mod range. Rejecting the low halves below it leaves each high half 0
        // .. n - 1 equally likely.
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = std::uint64_t(next()) * range;
            low = std::uint32_t(product);
        }
    }
    return int(product >> 32);
}
