#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

// What the result screens know of watching the run just made; the run itself is kept with the
// replays (RideWatch).
struct WatchedRun {
    static bool offered;  // a run is on offer to watch
    static bool doubled;  // its coins were doubled on one of its result screens
    // The ride on screen is a watched run.
    static bool Watching();
    static void Reset();
};

// Marks the ride scene of a watched run and hides its BACK button once the result screen is coming;
// it goes with the scene.
class WatchedRide : public engine::Component {
public:
    engine::Handle<engine::GameObject> backButton;
    bool hurry = false;  // BACK was pressed
    // The saved "CurrentLevel" from before the watch, saved again once the result screen is coming.
    std::optional<int> storedLevel;

protected:
    void Update() override;
};

}  // namespace game
