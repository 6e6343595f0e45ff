#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Image;
}

namespace game {

// The nitro button's cool-down: whenever its radial image is filled to exactly 1 (the bike does
// that when a boost starts) it empties over `duration`, then rests.
class NoBtnMask : public engine::Component {
public:
    static constexpr float kDefaultDuration = 3;  // s, as long as a boost

    engine::Handle<engine::ui::Image> maskImg;
    bool isPlay = false;
    float timer = 0;
    float duration = kDefaultDuration;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
