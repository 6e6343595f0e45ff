#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/replay/Replay.h"

namespace game {

class HeldControls;

// Rides a replay: presses the panel's buttons frame by frame as they were recorded, at the point of
// the frame where they were pressed then (see PressPoint). The keys and controllers are not read
// meanwhile; when the frames run out every button is let go.
class ReplayRider : public engine::Component {
public:
    // Into the loaded ride scene, where the autopilot would go, before its first frame.
    static ReplayRider& Attach(std::shared_ptr<const Replay> replay);

    bool finished() const { return finished_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void PressNext(HeldControls& panel);

    std::shared_ptr<const Replay> replay_;
    std::unique_ptr<ReplayCursor> cursor_;
    engine::Handle<HeldControls> panel_;
    std::int64_t pressedInFrame_ = -1;  // the engine's frame the panel last pressed in
    bool finished_ = false;
};

}  // namespace game
