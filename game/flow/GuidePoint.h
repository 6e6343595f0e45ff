#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

// The trigger in level 2 that teaches the clockwise turn: the first time the player reaches it
// (with level 2 the highest reached), the guide panel reveals the clockwise button with the game
// standing still; pressing it closes the panel.
class GuidePoint : public engine::Component {
public:
    static constexpr float kTriggerHeight = 40;  // m

    bool hasTouch = false;
    engine::Handle<engine::GameObject> GuidePanel;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Awake() override;
    void Start() override { hasTouch = false; }
    void Update() override;
};

}  // namespace game
