#include "effects/EffectWorkspace.h"

// Reseeds the shared generator per noise call from the fixed seed if set, else the clock.
void EffectWorkspace::setFixedSeed(std::optional<std::uint64_t> seed)
{
    m_fixedSeed = seed;
}

EffectRandom& EffectWorkspace::reseededRandom()
{
    m_random.reseed(m_fixedSeed ? *m_fixedSeed : EffectRandom::clockSeed());
    return m_random;
}
