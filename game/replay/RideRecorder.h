#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/replay/GhostTrack.h"
#include "game/replay/Replay.h"

namespace game {

class HeldControls;

// Writes down the panel's buttons at the end of every frame (the four held buttons and a press of
// nitro), whoever pressed them: fingers, keys, controllers or the autopilot; and, every few frames,
// where the player's rider unit is drawn, for a ghost of the ride.
class RideRecorder : public engine::Component {
public:
    // Into the loaded ride scene, before its first frame.
    static RideRecorder& Attach();

    // The frames so far; the header is the caller's.
    const Replay& replay() const { return replay_; }
    const GhostTrack& ghost() const { return ghost_; }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void FindPanel();
    void SampleGhost();

    Replay replay_;
    GhostTrack ghost_;
    std::vector<engine::Handle<engine::GameObject>> pieces_;
    std::uint64_t frames_ = 0;
    engine::Handle<HeldControls> panel_;
    engine::Handle<engine::GameObject> nitroButton_;
    // Shared with the nitro button's listener, which may outlive the recorder.
    std::shared_ptr<bool> nitroPressed_ = std::make_shared<bool>(false);
};

}  // namespace game
