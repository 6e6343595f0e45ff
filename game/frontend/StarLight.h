#pragma once

#include "engine/core/Component.h"

namespace game {

// On a star image: each time the star appears it pops in, from large down to its own size.
class StarLight : public engine::Component {
public:
    static constexpr float kPopSeconds = 1;
    static constexpr float kStartScale = 2.4f;  // times its own size when it appears

    // The star's sound (a ding), for the star's animation to call.
    void Sound();

protected:
    void OnEnable() override;
};

}  // namespace game
