#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Text;
}

namespace game {

// A developers' chooser of the battle track, on a text label: hidden unless the game runs with
// its battle test switch; shows the track and steps it round the catalogue. With the switch on,
// the next battle rides the track shown.
class LevelAiTest : public engine::Component {
public:
    engine::Handle<engine::ui::Text> label;

    void AddLevel();
    void SubLevel();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
