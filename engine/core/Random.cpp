/*
 * Turns raw 64-bit generator output into ranged integers and floats, and forwards the static
 * Random calls to the current engine's source. Each draw advances that one generator, so adding or
 * reordering draws changes the numbers that follow a seed.
 */
#include "engine/core/Random.h"

#include <utility>

#include "engine/core/Engine.h"

namespace engine {

int RandomSource::RangeInclusive(int minInclusive, int maxInclusive) {
    if (minInclusive > maxInclusive) std::swap(minInclusive, maxInclusive);
    // Widened before subtracting: INT_MIN to INT_MAX holds 2^32 values, too many for an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxInclusive) - minInclusive) + 1;
    // Rejection keeps every outcome equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    // limit is a multiple of span, so each remainder occurs equally often below it.
    do {
        r = Next();
    } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float RandomSource::Value() {
    // 24 random bits over 2^24 - 1 reach both 0 and 1.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float RandomSource::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::RangeInclusive(int minInclusive, int maxInclusive) {
    return Engine::Current().random().RangeInclusive(minInclusive, maxInclusive);
}
float Random::Range(float min, float max) { return Engine::Current().random().Range(min, max); }
float Random::Value() { return Engine::Current().random().Value(); }
void Random::InitState(std::uint64_t seed) { Engine::Current().random().Seed(seed); }

}  // namespace engine
