/*
 * Maps layer indices to names and back through the current engine's own table, with GetMask
 * building on NameToLayer to turn names into bits.
 */
#include "engine/physics/Layers.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::array<std::string, Layers::kCount>& Names() { return Engine::Current().layers().names; }

}  // namespace

void Layers::Set(int index, std::string name) {
    if (!Valid(index)) {
        Log::Error(Log::Cat("layer ", index, " is out of range 0..", kCount - 1, "; '", name, "' not set"));
        return;
    }
    Names()[static_cast<size_t>(index)] = std::move(name);
}

const std::string& Layers::LayerToName(int index) {
    static const std::string none;
    return Valid(index) ? Names()[static_cast<size_t>(index)] : none;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i) {
        if (names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    // An unknown name gives -1, which Bit turns into 0. Names of layers 1 and 3 give 2 | 8 = 10.
    for (std::string_view n : names) mask |= Bit(NameToLayer(n));
    return mask;
}

}  // namespace engine
