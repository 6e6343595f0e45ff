#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

// Starts (with the game's sound switch on) or stops a hazard's own looping sound: the ball's
// roll, the ape's run, the train.
void SwitchHazardSound(const engine::Handle<engine::AudioSource>& sound, bool on);

// A hazard's sound player on `owner`: the audio manager's clip of that index (none without an
// audio manager), looping or not, waiting disabled until the hazard's hooks switch it on, and as
// loud as the player's bike is near.
engine::AudioSource& AddHazardSound(engine::GameObject& owner, int clipIndex, bool loop, float volume);

// Turns its sound down with the distance to the player's bike: full within kNear, silent from
// kFar on (hazards far down the track are not heard). It fetches the clip when the sound is first
// switched on, so building a level never waits for the sounds being made.
class NearbySound : public engine::Component {
public:
    static constexpr float kNear = 12;  // m
    static constexpr float kFar = 55;   // m

    engine::Handle<engine::AudioSource> sound;
    int clipIndex = -1;  // in the audio manager's clip list
    float volume = 1;

    void FetchClip();

protected:
    void LateUpdate() override;
};

}  // namespace game
