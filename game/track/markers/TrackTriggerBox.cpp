/*
 * Turns a level object's box collider into a trigger standing on the ground. Both shapes reuse an
 * existing box, so shaping an object again resizes it.
 */
#include "game/track/markers/TrackTriggerBox.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"

namespace game {

namespace {

engine::BoxCollider2D& Box(engine::GameObject& object) {
    auto* box = object.GetComponent<engine::BoxCollider2D>();
    return box ? *box : object.AddComponent<engine::BoxCollider2D>();
}

}  // namespace

engine::BoxCollider2D& ShapeStandingTrigger(engine::GameObject& object, engine::Vec2 size) {
    engine::BoxCollider2D& box = Box(object);
    box.SetTrigger(true);
    box.SetSize(size);
    box.SetOffset({0, size.y / 2});
    return box;
}

engine::BoxCollider2D& ShapeYSizeTrigger(engine::GameObject& object, int ySize) {
    engine::BoxCollider2D& box = Box(object);
    box.SetTrigger(true);
    // The default ySize of 60 gives offset 30; 61 also gives 30, so that box runs from -0.5 to
    // 60.5.
    box.SetSize({1, static_cast<float>(ySize)});
    // NOLINTNEXTLINE(bugprone-integer-division): the half is a whole number on purpose (see the header).
    box.SetOffset({0, static_cast<float>(ySize / 2)});
    return box;
}

}  // namespace game
