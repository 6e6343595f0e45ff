#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of layers, bit i for layer i.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

// The 32 named layers of the game, shared by every engine in the process. Layer 0 is "Default";
// the others are unnamed until the game names them.
class Layers {
public:
    static constexpr int kCount = 32;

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
