#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

// A stand-in for a skeletal animation: which skin is worn and which animation plays, by name, and
// how far into it. The art that draws the object reads these and poses its shapes from them.
class SkeletonAnimation : public Component {
public:
    std::string initialSkinName;  // the skin it was set up with
    std::string skinName;
    std::string animationName;
    bool loop = true;
    float timeScale = 1;

    void SetSkin(std::string name) { skinName = std::move(name); }
    // Starts the named animation from its beginning, even when it is the one already playing.
    void SetAnimation(std::string name, bool looping = true);
    // Seconds into the current animation, on game time times timeScale.
    float time() const { return time_; }

protected:
    void Update() override;

private:
    float time_ = 0;
};

}  // namespace engine
