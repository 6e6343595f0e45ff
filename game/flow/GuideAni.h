#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

// The tutorial's pointing hand: it glides to its end point on unscaled time (the game stands
// still meanwhile), then its animation starts.
class GuideAni : public engine::Component {
public:
    static constexpr float kGlideSeconds = 1.5f;

    engine::Handle<engine::GameObject> endPosTr;
    engine::Vec2 endPos;
    // The hand's animation once it is there (a GuideTap); it waits disabled until then.
    engine::Handle<engine::Component> aniMator;

    void ChangeAni();

protected:
    void Start() override;
};

// The tap the hand makes once it is there: a small press, over and over, on unscaled time.
class GuideTap : public engine::Component {
public:
    static constexpr float kPeriod = 0.8f;  // s per tap
    static constexpr float kDepth = 0.15f;  // share the hand shrinks at the press

protected:
    void Update() override;

private:
    float phase_ = 0;
};

}  // namespace game
