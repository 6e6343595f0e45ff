/*
 * Runs one level at a fixed frame time and reduces the outcome to a RideSummary. RunHeadlessRide
 * loads the scene, attaches a recorder and a rider, then steps frames until RideEnded, which asks
 * RideResult here, or until the frame budget is spent. The outcome is read from
 * GlobalValuesManager's shared state and the scene, so SummariseRide has to run before another
 * ride replaces them.
 */
#include "app/HeadlessRide.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "app/ScriptedRide.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/storage/Prefs.h"
#include "game/controls/Autopilot.h"
#include "game/controls/FramingProbe.h"
#include "game/flow/UIManager.h"
#include "game/level/BikeSpawnPosition.h"
#include "game/replay/BestRuns.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayRider.h"
#include "game/replay/RideRecorder.h"
#include "game/state/GlobalValuesManager.h"
#include "game/track/hazards/OrangutanRightHand.h"
#include "game/track/hazards/SnowBall.h"
#include "game/track/hazards/Waterfall.h"
#include "game/vehicle/HeadCollisonEven.h"
#include "game/vehicle/RiderLookup.h"
#include "scenes/Scenes.h"

namespace app {
namespace {

using G = game::GlobalValuesManager;

}  // namespace

const char* RideResult() {
    const game::UIManager* flow = game::UIManager::Current();
    // Winning is tested first, so a ride with both finish and game-over set counts as finished.
    // Without a flow controller the flags decide alone.
    if (G::isFinish || (flow && flow->hasShowWinAni)) return "finished";
    if (G::isGameOver || (flow && flow->hasShowLoseAni)) return "crashed";
    if (G::isOverTime || (flow && flow->isTimeOverPanelShow)) return "timed-out";
    return "riding";
}

// The loss's cause in a word a script can read; the game keeps it in its own words (a train names
// none: "other").
std::string FailReasonWord() {
    if (G::isFinish) return "none";
    // Game over outranks the clock, in the same order as RideResult: with both flags set, the word
    // comes from the crash's reason below.
    if (G::isOverTime && !G::isGameOver) return "time";
    if (!G::isGameOver) return "none";
    static const std::pair<const char*, const char*> kWords[] = {
        {game::HeadCollisonEven::kFailReason, "head"},
        {game::Waterfall::kFailReason, "river"},
        {game::SnowBall::kFailReason, "ball"},
        {game::OrangutanRightHand::kFailReason, "orangutan"},
    };
    for (const auto& [reason, word] : kWords) {
        if (G::failReason == reason) return word;
    }
    return "other";
}

// Distance along the level: the player's bike, else the spawn point when no rider came.
float BikeDistance() {
    engine::GameObject* rider = game::riders::PlayerUnit();
    if (rider) {
        engine::Transform* bike = rider->transform().Find("Bike");
        // A rider without a "Bike" child is measured at its own root.
        return (bike ? bike->position() : rider->transform().position()).x;
    }
    if (auto* spawn = engine::FindObjectOfType<game::BikeSpawnPosition>()) return spawn->transform().position().x;
    return 0;
}

RideSummary RunHeadlessRide(engine::Engine& engine, const Options& options,
                            const std::shared_ptr<const game::Replay>& play, game::BestRun* record) {
    G::isBattle = false;
    // A new ride, as the next-level and restart buttons start one: the last one's win is over.
    G::isFinish = false;
    // A replay's level wins over the options'. Clamping comes before the level is saved, loaded or
    // used for the time limit, so all of them agree.
    G::currentLevel = G::ClampLevel(play ? play->level : options.level);
    engine::Prefs::SetInt("CurrentLevel", G::currentLevel);
    engine.LoadScene(scenes::kRideScene);
    // Recorder, rider and probe are attached after this frame, since before it the ride's scene is
    // not there to receive them.
    engine.RunFrame(0);  // the load happens at the end of this frame

    const float frameTime = play ? play->frameTime : options.frameTime;
    engine::Handle<game::RideRecorder> recorder;
    if (record) recorder = &game::RideRecorder::Attach();
    if (play) {
        game::ReplayRider::Attach(play);
    } else if (!options.idle) {
        game::Autopilot::Attach(options.rider, options.seed);
    }
    game::FramingProbe* probe = options.framing ? &game::FramingProbe::Attach() : nullptr;

    // Taken after the load, so the ride's time starts at zero here.
    double start = engine.time().time;
    // A replay runs for as many frames as it holds; otherwise seconds are turned into frames, so
    // 20 s at 0.02 s a frame gives 1000.
    const std::uint64_t frames =
        play ? play->FrameCount() : static_cast<std::uint64_t>(ScriptedRideFrames(options, G::currentLevel));
    const auto wallStart = std::chrono::steady_clock::now();
    long ran = 0;
    while (static_cast<std::uint64_t>(ran) < frames) {
        engine.RunFrame(frameTime);
        ++ran;
        // Checked after the count goes up, so the frame that ended the ride is included.
        if (RideEnded()) break;
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    RideSummary summary = SummariseRide(start);
    summary.frames = ran;
    summary.seconds = wall.count();
    if (probe) summary.framing = probe->Summary();
    if (record) {
        // The handle tests false if the recorder has gone, and an empty replay and ghost are
        // written instead.
        record->replay = recorder ? recorder->replay() : game::Replay{};
        record->ghost = recorder ? recorder->ghost() : game::GhostTrack{};
        game::Replay& r = record->replay;
        r.gameVersion = game::GameVersion();
        r.level = G::currentLevel;
        r.seed = options.seed;
        r.bike = G::EffectiveBikeId();
        r.pressPoint = play ? play->pressPoint : game::PressPoint::Autopilot;
        r.frameTime = frameTime;
        // Judge later compares a replayed ride with these values, which come from the same summary
        // the caller gets.
        r.recorded = {summary.result, summary.reason, summary.time, summary.x, summary.left};
    }
    return summary;
}

RideSummary SummariseRide(double start) {
    RideSummary summary;
    summary.level = G::currentLevel;
    summary.result = RideResult();
    // Subtracted as doubles and only then narrowed, so a long-running engine clock does not cost
    // the ride time its precision.
    summary.time = static_cast<float>(engine::Engine::Current().time().time - start);
    summary.x = BikeDistance();
    summary.left = G::remainTime;
    summary.reason = FailReasonWord();
    return summary;
}

std::string FormatSummary(const RideSummary& s) {
    char line[200];
    std::snprintf(line, sizeof line, "ride: level=%d result=%s time=%.2f x=%.2f left=%.2f reason=%s", s.level,
                  s.result.c_str(), s.time, s.x, s.left, s.reason.c_str());
    std::string out = line;
    // Stars and coins are added only when set, so a plain ride's line ends at the reason.
    if (s.stars) out += " stars=" + std::to_string(*s.stars);
    if (s.coins) out += " coins=" + std::to_string(*s.coins);
    return out;
}

}  // namespace app
