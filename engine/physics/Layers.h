#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of layers, bit i for layer i.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

inline constexpr int kLayerCount = 32;

// The names of the 32 layers, one set per engine. Layer 0 is "Default"; the others are unnamed
// until the game names them.
struct LayerNames {
    LayerNames() { names[0] = "Default"; }
    std::array<std::string, kLayerCount> names;
};

// The current engine's named layers.
class Layers {
public:
    static constexpr int kCount = kLayerCount;

    // Out of range indices are refused with an error.
    static void Set(int index, std::string name);
    // "" for an unnamed or out of range layer.
    static const std::string& LayerToName(int index);
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The layers with those names; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    static constexpr bool Valid(int index) { return index >= 0 && index < kCount; }
    static constexpr LayerMask Bit(int index) { return Valid(index) ? LayerMask{1} << index : 0; }
};

}  // namespace engine
