#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class InputPanel;
struct LevelData;

// Puts the tutorial into the first two levels when their ride starts: on level 1 the throttle
// lesson over the controls panel, on level 2 the trigger of the clockwise lesson where the
// ground first falls away ahead. The lessons themselves decide whether the player still needs
// them.
class TutorialSetup : public engine::Component {
public:
    static constexpr float kSearchFrom = 15;    // m past the spawn point
    static constexpr float kSearchTo = 200;     // m past the spawn point
    static constexpr float kSearchStep = 0.5f;  // m
    static constexpr float kLookAhead = 4;      // m
    static constexpr float kDrop = 0.8f;        // m the ground falls over kLookAhead
    static constexpr float kFallback = 40;      // m past the spawn point, without such a place

    engine::Handle<InputPanel> inputPanel;
    engine::Handle<engine::GameObject> throttleGuide;  // the guide panel revealing the throttle
    engine::Handle<engine::GameObject> turnGuide;      // revealing the clockwise button

    // Where level 2's lesson waits, along the level's own x.
    static float TurnLessonX(const LevelData& level);

protected:
    void Start() override;

private:
    void TeachThrottle();
    void TeachTurn();
};

}  // namespace game
