#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/state/LevelFile.h"

namespace game {

// Starts a ride when the "Game" scene loads: clears the ride flags, picks a sky and builds the
// current level, or the next battle track; the sky is drawn from the four of the level's land.
class GameRoot : public engine::Component {
public:
    static constexpr int kSkyCount = 4;

    // The sky material for draw `index` (0..kSkyCount-1) over that land: "SkyBox/SkyBox1" to
    // "SkyBox/SkyBox4" for the ordinary levels, the same under "SkyBox/Sand/" and "SkyBox/Snow/".
    static std::string SkyBoxName(TerrainType terrain, int index);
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
