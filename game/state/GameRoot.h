#pragma once

#include <optional>

#include "engine/core/Component.h"

namespace game {

// Starts a ride when the "Game" scene loads: clears the ride flags, picks a sky and builds the
// current level, or the next battle track.
class GameRoot : public engine::Component {
public:
    static constexpr int kSkyCount = 4;
    // Stored levels up to this one report the player entering them (the first-levels guide).
    static constexpr int kReportedGuideLevels = 5;
    static constexpr int kTracksPerBlock = 5;
    // Levels up to this one report that the player entered them.
    static constexpr int kGuidedLevels = 5;

    // A battle track (catalogue index) asked for by name; the next battle rides it instead of
    // walking down the blocks, once.
    static std::optional<int> requestedTrack;
    static void ResetStatics();

protected:
    void Awake() override;

private:
    void StartBattle();
    void StartNormalRide();
};

}  // namespace game
