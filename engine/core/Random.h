#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Seeded source. Integer ranges include both ends; the mapping from the generator's output is
// our own, so a seed gives the same numbers with every standard library.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed) { generator_.seed(static_cast<std::mt19937_64::result_type>(seed)); }

    // Uniform in [minInclusive, maxInclusive]; a reversed range is swapped.
    int RangeInclusive(int minInclusive, int maxInclusive);
    // Uniform in [min, max].
    float Range(float min, float max);
    // Uniform in [0, 1].
    float Value();

private:
    std::uint64_t Next() { return generator_(); }
    std::mt19937_64 generator_;
};

// Static view of the current engine's random source, for game code.
class Random {
public:
    static int RangeInclusive(int minInclusive, int maxInclusive);
    static float Range(float min, float max);
    static float Value();
    static void InitState(std::uint64_t seed);
};

}  // namespace engine
