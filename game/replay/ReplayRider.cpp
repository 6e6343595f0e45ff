#include "game/replay/ReplayRider.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/controls/HeldControls.h"

namespace game {

ReplayRider& ReplayRider::Attach(std::shared_ptr<const Replay> replay) {
    auto& rider = engine::GameObject::Create("ReplayRider").AddComponent<ReplayRider>();
    rider.cursor_ = std::make_unique<ReplayCursor>(*replay);
    rider.replay_ = std::move(replay);
    rider.panel_ = engine::FindObjectOfType<HeldControls>();
    if (rider.panel_) {
        if (rider.replay_->pressPoint == PressPoint::Panel) {
            rider.panel_->takeOver = [&rider](HeldControls& panel) { rider.PressNext(panel); };
        } else {
            rider.panel_->takeOver = [](HeldControls&) {};
        }
    }
    return rider;
}

void ReplayRider::PressNext(HeldControls& panel) {
    pressedInFrame_ = engine::Engine::Current().time().frameCount;
    RidingControls controls;
    if (!cursor_->Next(controls)) {
        finished_ = true;
        controls = {};
    }
    panel.Apply(HeldControls::kReplay, controls);
}

void ReplayRider::Update() {
    if (replay_->pressPoint == PressPoint::Panel) {
        // A hidden panel reads no keys: its frames pass all the same, as they did in the ride.
        if (pressedInFrame_ != engine::Engine::Current().time().frameCount) {
            RidingControls skipped;
            finished_ = !cursor_->Next(skipped);
        }
        return;
    }
    if (!panel_) {
        // Without its panel the frames still pass, so the replay ends where the ride did.
        RidingControls skipped;
        finished_ = !cursor_->Next(skipped);
        return;
    }
    PressNext(*panel_);
}

void ReplayRider::OnDestroy() {
    if (panel_) panel_->takeOver = nullptr;
}

}  // namespace game
