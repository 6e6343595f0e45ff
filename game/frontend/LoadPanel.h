#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Slider;
}

namespace game {

// The loading screen of the start-up scene: its bar fills in delayLoadPlayingScene seconds, then
// the front end ("MainNew") loads.
class LoadPanel : public engine::Component {
public:
    float delayLoadPlayingScene = 1;  // s
    engine::Handle<engine::ui::Slider> loadSlider;
    float proValue = 0;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
