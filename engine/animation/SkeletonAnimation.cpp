/*
 * Starting an animation sets the clock to zero, and updates add scaled frame time without wrapping
 * it at any length.
 */
#include "engine/animation/SkeletonAnimation.h"

#include "engine/core/Time.h"

namespace engine {

void SkeletonAnimation::SetAnimation(std::string name, bool looping) {
    animationName = std::move(name);
    loop = looping;
    time_ = 0;
}

void SkeletonAnimation::Update() { time_ += Time::DeltaTime() * timeScale; }

}  // namespace engine
