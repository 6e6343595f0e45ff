#pragma once

#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/HeadlessRide.h"
#include "engine/core/Handle.h"

namespace engine {
class Engine;
}
namespace game {
class UIManager;
}

namespace app {

// Levels FROM..TO ridden one after another as a player would: the autopilot rides and the screen
// pilot presses the result screens' buttons (next level after a win; revive, then restart after
// a crash; more time, then restart after a time-out). Every ride ends with its summary line, with
// what it earned; the campaign with one line read back from the saved progress:
//   campaign: levels=N finished=N stars=N coins=N unlocked=N
// It gives up on a level after kMaxRides rides without a win (the levels after it stay locked).
class Campaign {
public:
    static constexpr int kMaxRides = 3;         // per level
    static constexpr float kStuckSeconds = 60;  // s of game time past a ride's limit without an end

    Campaign(engine::Engine& engine, const Options& options, std::FILE* out);

    // The first level must be open already: the reason why not, or empty.
    std::string Refusal() const;
    // Loads the first ride (a window ride loads its first itself).
    void Start();
    // After every frame: follows the ride, starts the pilots in each new one. False once done.
    bool AfterFrame();
    // 0 when every level of the range was won.
    int ExitCode() const;

    // The final line from the saved progress.
    std::string CampaignLine() const;

private:
    void NewRide(game::UIManager& flow);
    void EndRide();
    void Finish();
    void BuyCheapestBike();

    engine::Engine& engine_;
    const Options options_;
    std::FILE* out_;
    int from_, to_;
    // A handle: the next ride's controller may take the very memory of the last one.
    engine::Handle<game::UIManager> flow_;
    RideSummary ride_;
    bool rideOpen_ = false;
    bool rideWon_ = false;
    int ridesOnLevel_ = 0;
    int lastLevel_ = 0;
    double rideStart_ = 0;
    float riddenSeconds_ = 0;
    bool done_ = false;
    bool allWon_ = false;
};

// The whole campaign headless at the fixed frame time; prints as it goes. Returns the exit code.
int RunHeadlessCampaign(engine::Engine& engine, const Options& options);
// The same in the window.
int RunWindowCampaign(engine::Engine& engine, const Options& options);

}  // namespace app
