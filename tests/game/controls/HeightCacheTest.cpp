#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "game/controls/HeightCache.h"

namespace game {
namespace {

// A reading whose answer shows which x it was given, to the bit.
float Reading(float x) { return std::signbit(x) ? -1000 - x : x * 3 + 1; }

TEST(HeightCache, GivesTheReadingOfThatVeryX) {
    HeightCache cache;
    int reads = 0;
    auto read = [&](float x) {
        ++reads;
        return Reading(x);
    };
    // Zero and minus zero are equal but not the same place to read; many xs share a slot.
    const float xs[] = {0.0f, -0.0f, 1.0f, 1.0f + 1e-7f, 12.5f, -3.25f, 1e6f, NAN, 0.0f};
    for (int pass = 0; pass < 2; ++pass) {
        for (float x : xs) {
            const float got = cache.Get(x, read);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(Reading(x))) << x;
        }
        for (float x = 0; x < 300; x += 0.25f) ASSERT_EQ(cache.Get(x, read), Reading(x)) << x;
    }
    // A place read just before is not read again.
    const int before = reads;
    EXPECT_EQ(cache.Get(299.75f, read), Reading(299.75f));
    EXPECT_EQ(reads, before);
}

}  // namespace
}  // namespace game
