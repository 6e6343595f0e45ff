#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace game {

// The last heights read at exact x: a plan reads most places over and over (each slope reads
// its neighbours, every launch speed tried reads the same lips), and the ground never changes
// under a rider. Keyed by the bits of x, so the answer is the very one the reading gives. A small
// one in front of a walk along the ground keeps what the next steps read again.
template <int SlotBits>
class HeightCacheOf {
public:
    HeightCacheOf() { keys_.fill(kEmpty); }

    template <typename Read>
    float Get(float x, Read&& read) {
        if (std::isnan(x)) return read(x);
        const std::uint32_t key = std::bit_cast<std::uint32_t>(x);
        const std::size_t slot = (key * kSpread) >> (32 - SlotBits);
        if (keys_[slot] != key) {
            keys_[slot] = key;
            heights_[slot] = read(x);
        }
        return heights_[slot];
    }

private:
    static constexpr std::uint32_t kSpread = 2654435761u;  // Knuth's multiplier: neighbours land apart
    static constexpr std::uint32_t kEmpty = 0xffffffffu;   // a NaN's bits, which are never kept
    std::array<std::uint32_t, 1u << SlotBits> keys_{};
    std::array<float, 1u << SlotBits> heights_{};
};

// 32 KiB: a plan's reads, and most of the last plan's, which the next one reads again.
using HeightCache = HeightCacheOf<12>;

}  // namespace game
