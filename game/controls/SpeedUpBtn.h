#pragma once

#include <set>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
}

namespace game {

class RaceStartGate;

// One driving button of the controls panel. Pressing and releasing it only sets the control
// flags of the game state, which the rider unit hands to the bike every frame. Any number of
// buttons can be held at once (one finger each); a button is released when its last finger lifts.
// Hiding the button leaves the bike braking; showing the brake button again lets go of the brake.
class SpeedUpBtn : public engine::Component,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IPointerUpHandler {
public:
    enum class Move : int { EnumisBraking = 0, EnumisSpeedUp = 1, EnumisRotatingCW = 2, EnumisRotatingCCW = 3 };

    static constexpr float kPressedScale = 0.9f;

    Move moveEnum = Move::EnumisSpeedUp;
    engine::Handle<engine::GameObject> guidePanel;  // the tutorial overlay the throttle closes
    engine::Handle<RaceStartGate> startPanel;       // battles only
    bool isPressingSpeedUpBtn = false;

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;

    // The press and release as the pointer events apply them.
    void Press();
    void Release();
    // Keys and game controllers hold the button as a finger does, under a source id of their own
    // (below the interface's pointer ids), so every way of riding shares the button's rules.
    void Hold(int source, bool held);
    // Held by any finger or source.
    bool held() const { return !pointers_.empty(); }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    bool CountdownRunning() const;
    // The throttle's press once the countdown lets it act.
    void StartThrottle();
    void SetPressedLook(bool pressed);

    std::set<int> pointers_;
    bool waitingForGo_ = false;  // throttle held while the countdown runs
};

}  // namespace game
