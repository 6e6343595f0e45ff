#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/replay/BestRuns.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace game {

// The best run's ghost: a pale copy of the player's rider unit that rides along where the best run
// was, drawn from its samples and never simulated, and the gap to the best run at each checkpoint
// (revive point) and at the finish. G shows or hides it.
class Ghost : public engine::Component {
public:
    static constexpr float kAlpha = 0.38f;  // of the copy's colours
    static constexpr float kGapShownSeconds = 2.5f;
    static constexpr float kPlayerLookRetry = 0.2f;  // s
    // The piece whose way along the level the gaps compare: the bike's frame.
    static constexpr const char* kGapPiece = "Bike/Art";

    // Into the loaded ride scene: rides along from its first frame.
    static Ghost& Attach(std::shared_ptr<const BestRun> best);

    bool shown() const { return shown_; }
    // The last gap shown, s (positive: behind the best run).
    float lastGap() const { return lastGap_; }
    int checkpointsPassed() const { return static_cast<int>(nextCheckpoint_); }

protected:
    void Update() override;
    void LateUpdate() override;

private:
    bool Build();
    void ShowGap(float gap);

    std::shared_ptr<const BestRun> best_;
    std::vector<engine::Handle<engine::GameObject>> pieces_;
    std::vector<float> checkpoints_;  // m, x of each, in order
    std::size_t nextCheckpoint_ = 0;
    engine::Handle<engine::GameObject> playerBike_;  // the player's kGapPiece
    std::size_t gapPart_ = 0;                        // its index in the track
    engine::Handle<engine::ui::Text> gapText_;
    double frames_ = 0;  // frames of game time since the ride began
    float gapShownFor_ = 0;
    float lastGap_ = 0;
    float lookAgainIn_ = 0;
    bool shown_ = true;
};

}  // namespace game
