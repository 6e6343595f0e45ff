/*
 * Finds a ground group's object in two steps, from the level root to "Ground" and from there to
 * the child named after the group.
 */
#include "game/state/LevelGround.h"

#include "engine/core/GameObject.h"

namespace game {

engine::GameObject* FindGroundGroup(engine::GameObject& levelRoot, std::string_view group) {
    engine::Transform* ground = levelRoot.transform().Find("Ground");
    // The empty group is the fixed ground, which has no child of its own.
    if (!ground || group.empty()) return nullptr;
    engine::Transform* holder = ground->Find(group);
    return holder ? &holder->gameObject() : nullptr;
}

}  // namespace game
