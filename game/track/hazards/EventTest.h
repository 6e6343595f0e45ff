#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class AudioSource;
class Collider2D;
}  // namespace engine

namespace game {

class OrangutanPaths;

// Receives the animation events of an animated hazard: its sounds, and the orangutan's strike,
// whose hand is live between the attack events.
class EventTest : public engine::Component {
public:
    engine::Handle<OrangutanPaths> selfOrangutanPaths;
    engine::Handle<engine::Collider2D> selfCircleCOllider;
    engine::Handle<engine::AudioSource> runSound;  // the chase sound, started by enabling it
    engine::Handle<engine::AudioSource> attackSound;

    void RunSoundEvent();
    void AttackSoundEvent();
    void StartAttackEvent();
    void AttackEventExit();
};

}  // namespace game
