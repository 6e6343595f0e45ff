/*
 * Builds one constant default config on the first call and hands out shared ownership of it.
 */
#include "game/vehicle/CharacterConfig.h"

namespace game {

std::shared_ptr<const CharacterConfig> CharacterConfig::Shared() {
    static const auto shared = std::make_shared<const CharacterConfig>();
    return shared;
}

}  // namespace game
