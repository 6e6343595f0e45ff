#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class AudioSource;
}

namespace game {

// Receives the animation events of an animated hazard and turns them into its sounds.
class EventTest : public engine::Component {
public:
    engine::Handle<engine::AudioSource> runSound;     // the chase sound, started by enabling it
    engine::Handle<engine::AudioSource> attackSound;

    void RunSoundEvent();
    void AttackSoundEvent();
};

}  // namespace game
