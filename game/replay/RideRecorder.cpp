#include "game/replay/RideRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/controls/HeldControls.h"
#include "game/controls/SpeedUpBtn.h"
#include "game/state/ScreenHold.h"
#include "game/vehicle/RiderLookup.h"

namespace game {

RideRecorder& RideRecorder::Attach() {
    ScreenHold::Reset();
    return engine::GameObject::Create("RideRecorder").AddComponent<RideRecorder>();
}

void RideRecorder::FindPanel() {
    if (!panel_) panel_ = engine::FindObjectOfType<HeldControls>();
    if (!panel_ || nitroButton_ || !panel_->nitroButton) return;
    nitroButton_ = panel_->nitroButton;
    if (auto* button = nitroButton_->GetComponent<engine::ui::Button>()) {
        std::shared_ptr<bool> pressed = nitroPressed_;
        button->onClick.AddListener([pressed] { *pressed = true; });
    }
}

void RideRecorder::LateUpdate() {
    FindPanel();
    // The ride stands still for a screen its replay never opens: no frame of the run (a nitro tap
    // waits for the next one).
    if (ScreenHold::HeldThisFrame()) return;
    RidingControls held;
    if (panel_) {
        auto isHeld = [](const engine::Handle<SpeedUpBtn>& button) { return button && button->held(); };
        held.throttle = isHeld(panel_->throttle);
        held.brake = isHeld(panel_->brake);
        held.rotateCW = isHeld(panel_->rotateCW);
        held.rotateCCW = isHeld(panel_->rotateCCW);
    }
    held.nitro = *nitroPressed_;
    *nitroPressed_ = false;
    replay_.Append(held);
    // Frames of game time only: a paused ride's ghost waits with it.
    if (engine::Time::DeltaTime() > 0 && (frames_++ - ghost_.startFrame) % GhostTrack::kFramesPerSample == 0)
        SampleGhost();
}

void RideRecorder::SampleGhost() {
    if (ghost_.parts.empty()) {
        // The rider comes with the ride; until then the ghost waits where the track starts.
        engine::GameObject* unit = riders::PlayerUnit();
        ghost_.startFrame = static_cast<std::uint32_t>(frames_ - 1);
        if (!unit) {
            // Looked for again next frame.
            ++ghost_.startFrame;
            return;
        }
        for (engine::GameObject* piece : GhostPieces(*unit)) {
            ghost_.parts.push_back({PathUnder(*unit, *piece), piece->transform().position().z});
            pieces_.emplace_back(piece);
        }
        if (ghost_.parts.empty()) return;
    }
    const std::size_t last = ghost_.poses.size();
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        if (const engine::GameObject* piece = pieces_[i].Get()) {
            const engine::Transform& t = piece->transform();
            ghost_.poses.push_back({t.position().x, t.position().y, t.eulerAngles().z});
        } else {
            // A piece gone (the rider thrown apart) stays where it was last seen.
            ghost_.poses.push_back(last >= pieces_.size() ? ghost_.poses[last - pieces_.size() + i]
                                                          : GhostTrack::Pose{});
        }
    }
}

void RideRecorder::OnDestroy() {
    // The listener stays with the button; it only sets a flag nobody reads any more.
    nitroPressed_ = std::make_shared<bool>(false);
}

}  // namespace game
