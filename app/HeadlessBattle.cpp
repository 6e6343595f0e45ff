/*
 * Runs one battle without a window and reports how it went. The loop steps fixed frames and notes
 * when each rider first appears in the finish line's ranking; afterwards the standings are joined
 * with those times by rider key. The summary is then put into words by a separate function, so the
 * run itself prints nothing.
 */
#include "app/HeadlessBattle.h"

#include <cstdio>
#include <map>

#include "engine/core/Engine.h"
#include "game/battle/BattleStandings.h"
#include "game/battle/BattleStart.h"
#include "game/battle/EnemyColorType.h"
#include "game/battle/StartPanel.h"
#include "game/controls/Autopilot.h"
#include "game/controls/RideTimeLimits.h"
#include "game/flow/UIManager.h"
#include "game/state/GlobalValuesManager.h"
#include "game/track/markers/Finish.h"

namespace app {
namespace {

using G = game::GlobalValuesManager;

// The run ends this long after the race's clock would have run out, should nothing end it first
// (the player down, the clock stopped with him).
constexpr float kGraceSeconds = 5;
// Race time counts from the end of the countdown, so raceTime is negative until these seconds have
// passed.
constexpr float kCountdownSeconds = 4 * game::StartPanel::kStepSeconds;

}  // namespace

BattleSummary RunHeadlessBattle(engine::Engine& engine, const Options& options) {
    BattleSummary summary;
    summary.track = options.battle.value_or(0);
    // A refused track returns the summary with its defaults, before any frame is run.
    if (!game::StartBattleTrack(summary.track)) return summary;
    engine.RunFrame(0);  // the load happens at the end of this frame
    if (!options.idle) game::Autopilot::Attach();

    const double start = engine.time().time;
    const float limit =
        options.secondsGiven ? options.seconds : kCountdownSeconds + game::kBattleTimeLimit + kGraceSeconds;
    // Adding 0.5 rounds to the nearest frame: 10 s at 1/60 s may divide to just under 600, which a
    // bare cast would cut to 599.
    const int frames = static_cast<int>(limit / options.frameTime + 0.5f);
    std::map<std::string, float> crossedAt;
    auto raceTime = [&] { return static_cast<float>(engine.time().time - start) - kCountdownSeconds; };
    for (int i = 0; i < frames; ++i) {
        engine.RunFrame(options.frameTime);
        if (const auto* finish = engine::FindObjectOfType<game::Finish>()) {
            // The list is reread every frame, so only the first sighting of a key sets its time,
            // accurate to one frame.
            for (const std::string& key : finish->finalRankList)
                if (!crossedAt.count(key)) crossedAt[key] = raceTime();
            if (finish->finalRankList.size() == static_cast<std::size_t>(game::kBattleRiderCount)) break;
        }
        // The time-out screen stops the game's clock: nobody moves any more.
        if (G::isOverTime) break;
    }
    const std::vector<game::RiderStanding> standings = game::CurrentStandings();
    summary.riders = static_cast<int>(standings.size());
    // Both start as the length of the run; only time is replaced below, when the player has
    // crossed the line.
    summary.time = summary.ranFor = raceTime();
    bool playerIn = false;
    for (std::size_t i = 0; i < standings.size(); ++i) {
        const game::RiderStanding& rider = standings[i];
        auto crossed = crossedAt.find(rider.key);
        // -1 marks a rider not seen crossing; the summary prints it as a dash.
        const float finishTime = crossed == crossedAt.end() ? -1 : crossed->second;
        summary.places.push_back({rider.key, rider.name, finishTime});
        if (rider.finished) ++summary.finished;
        if (rider.key == game::kPlayerRiderKey) {
            playerIn = rider.finished;
            summary.place = static_cast<int>(i) + 1;
            if (finishTime >= 0) summary.time = finishTime;
        }
    }
    // The order decides when several apply: if the player is in but the clock ran out on the
    // others, the ending is "time-out", not "player".
    if (summary.finished == game::kBattleRiderCount) {
        summary.ending = "everyone";
    } else if (G::isOverTime) {
        summary.ending = "time-out";
    } else if (playerIn) {
        summary.ending = "player";
    } else if (const game::UIManager* flow = game::UIManager::Current();
               G::isGameOver || (flow && flow->hasShowLoseAni)) {
        summary.ending = "crashed";
    }
    return summary;
}

// Gives two lines without a final newline; a rider in the second looks like "1=name(key,41.20)".
std::string FormatBattleSummary(const BattleSummary& s) {
    char line[160];
    std::snprintf(line, sizeof line, "battle: track=%d place=%d time=%.2f riders=%d finished=%d ending=%s", s.track,
                  s.place, s.time, s.riders, s.finished, s.ending.c_str());
    std::string out = line;
    out += "\nplaces:";
    for (std::size_t i = 0; i < s.places.size(); ++i) {
        const BattleRider& rider = s.places[i];
        char time[32];
        if (rider.finishTime >= 0) {
            std::snprintf(time, sizeof time, "%.2f", rider.finishTime);
        } else {
            std::snprintf(time, sizeof time, "-");
        }
        out += " " + std::to_string(i + 1) + "=" + rider.name + "(" + rider.key + "," + time + ")";
    }
    return out;
}

}  // namespace app
