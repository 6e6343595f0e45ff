#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class AudioSource;
}

namespace game {

// Keeps the player on its own object silent while the game's sound switch is off.
class selfAudioCheck : public engine::Component {
protected:
    void Start() override;
    void Update() override;

private:
    engine::Handle<engine::AudioSource> player;
};

}  // namespace game
