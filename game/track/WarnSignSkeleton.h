#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// The warning sign's animated picture: a skin (which chaser it shows) and a looping animation by
// name with its own speed. The art reads it.
class WarnSignSkeleton : public engine::Component {
public:
    std::string initialSkinName = "pf1";
    std::string skinName = "pf1";
    std::string animationName = "daiji";
    float timeScale = 1;
    float animationTime = 0;  // s into the current animation

    void SetSkin(const std::string& name) { skinName = name; }
    // Starts the named animation from its beginning.
    void SetAnimation(const std::string& name) {
        animationName = name;
        animationTime = 0;
    }

protected:
    void Update() override;
};

}  // namespace game
