/*
 * Reads settings with find, so asking for an unset name adds no entry and works on a const
 * material.
 */
#include "game/flow/MaskMaterial.h"

namespace game {

engine::Vec3 MaskMaterial::GetVector(std::string_view name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? engine::Vec3{} : it->second;
}

float MaskMaterial::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

}  // namespace game
