#include "app/Campaign.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/controls/Autopilot.h"
#include "game/controls/RideTimeLimits.h"
#include "game/flow/ScreenPilot.h"
#include "game/flow/UIManager.h"
#include "game/flow/WinAni.h"
#include "game/frontend/BikeCatalogue.h"
#include "game/frontend/BikePurchase.h"
#include "game/frontend/FinishPanel.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelConfig.h"
#include "scenes/Scenes.h"

#include "game/frontend/BikeCatalogue.h"
#include "game/frontend/BikePurchase.h"

namespace app {

using engine::Log;
using engine::Prefs;
using G = game::GlobalValuesManager;

namespace {

const game::FinishPanel* FinishScreen(const game::UIManager& flow) {
    return flow.winAni ? flow.winAni->finishPanel.Get() : nullptr;
}

}  // namespace

Campaign::Campaign(engine::Engine& engine, const Options& options, std::FILE* out)
    : engine_(engine), options_(options), out_(out), from_(options.campaign->first), to_(options.campaign->second) {}

std::string Campaign::Refusal() const {
    const int playable = G::PlayableLevelCount();
    if (to_ > playable) return Log::Cat("--campaign: the game has levels 1 to ", playable, ", not ", to_);
    // A level whose file is missing or broken would be ridden as an empty scene until it timed out.
    for (int level = from_; level <= to_; ++level) {
        if (!G::levelConfig || !G::levelConfig->HasLevel(level)) {
            return Log::Cat("--campaign: level ", level, " is not available (its file is missing or did not load)");
        }
    }
    const int open = Prefs::GetInt("UnlockLevel", 1);
    if (from_ > open) return Log::Cat("--campaign: level ", from_, " is locked; levels 1 to ", open, " are open");
    return {};
}

void Campaign::Start() {
    G::isBattle = false;
    G::isFinish = false;
    G::currentLevel = from_;
    Prefs::SetInt("CurrentLevel", from_);
    engine_.LoadScene(scenes::kRideScene);
}

void Campaign::NewRide(game::UIManager& flow) {
    if (rideOpen_) EndRide();
    flow_ = &flow;
    const int level = G::currentLevel;
    ridesOnLevel_ = level == lastLevel_ ? ridesOnLevel_ + 1 : 1;
    lastLevel_ = level;
    if (level > to_ || level < from_ || ridesOnLevel_ > kMaxRides) {
        // Past the range, or a level the pilots could not win: the campaign stops here.
        if (ridesOnLevel_ > kMaxRides) {
            Log::Warn(Log::Cat("campaign: level ", level, " not won in ", kMaxRides, " rides; stopping"));
        }
        Finish();
        return;
    }
    ride_ = {};
    ride_.level = level;
    ride_.result = "riding";
    rideOpen_ = true;
    rideWon_ = false;
    rideStart_ = engine_.time().time;
    riddenSeconds_ = 0;
    game::Autopilot::Attach(options_.rider, options_.seed);
    game::ScreenPilot::Attach().goOn = level < to_;
}

void Campaign::EndRide() {
    ride_.time = riddenSeconds_;
    if (!ride_.stars) ride_.stars = 0;
    if (!ride_.coins) ride_.coins = 0;
    std::fprintf(out_, "%s\n", FormatSummary(ride_).c_str());
    // A line is only worth anything to a reader if it is out before anything else can happen.
    std::fflush(out_);
    rideOpen_ = false;
}

void Campaign::Finish() {
    if (rideOpen_) EndRide();
    done_ = true;
    std::fprintf(out_, "%s\n", CampaignLine().c_str());
    std::fflush(out_);
}

bool Campaign::AfterFrame() {
    if (done_) return false;
    game::UIManager* flow = game::UIManager::Current();
    if (!flow) return true;  // a scene is loading
    if (flow != flow_.Get()) {
        NewRide(*flow);
        return !done_;
    }
    if (!rideOpen_) return true;
    // The ride's clock: ridden time, not the time the screens were up.
    if (!G::isOverPanelShow && engine::Time::TimeScale() > 0) riddenSeconds_ += engine_.time().deltaTime;
    const char* result = RideResult();
    if (std::string_view(result) != "riding" || ride_.result == "riding") ride_.result = result;
    // Read while this ride's scene is up: by the time the next ride shows, the restart has put the
    // bike back at the start and taken the flags down.
    ride_.x = BikeDistance();
    const std::string reason = FailReasonWord();
    if (reason != "none" || std::string_view(result) == "finished") {
        // The clock stands still once a ride has ended: what it shows then is what was left.
        ride_.left = G::remainTime;
        ride_.reason = reason;
    }

    const game::FinishPanel* finish = FinishScreen(*flow);
    if (!rideWon_ && finish && finish->gameObject().activeSelf() && G::hasJiSuanFinishPanelResult) {
        rideWon_ = true;
        ride_.result = "finished";
        ride_.stars = finish->starCount;
        ride_.coins = finish->isReward ? 2 * finish->sumCoin : finish->sumCoin;
        EndRide();
        // Between levels: the next ride shows what the coins bought.
        if (options_.shop && ride_.level < to_) BuyCheapestBike();
        if (ride_.level >= to_) {
            allWon_ = true;
            Finish();
            return false;
        }
    }
    // A ride may take its clock three times (the first, a revive's, more time's) and its screens.
    const float limit = game::RideTimeLimit(ride_.level, false);
    if (engine_.time().time - rideStart_ > 3 * limit + kStuckSeconds) {
        Log::Warn(Log::Cat("campaign: the ride of level ", ride_.level, " does not end; stopping"));
        Finish();
        return false;
    }
    return true;
}

void Campaign::BuyCheapestBike() {
    const int bike = game::BikePurchase::CheapestAffordable();
    if (bike == 0 || !game::BikePurchase::Buy(bike, game::BikeCatalogue::Price(bike))) return;
    Log::Info(Log::Cat("campaign: bought bike ", bike, " for ", game::BikeCatalogue::Price(bike), " coins"));
}

std::string Campaign::CampaignLine() const {
    int finished = 0, stars = 0;
    for (int level = from_; level <= to_; ++level) {
        const int best = Prefs::GetInt("StarLevel" + std::to_string(level), 0);
        if (best > 0) ++finished;
        stars += std::max(0, best);
    }
    return Log::Cat(
        "campaign: levels=", to_ - from_ + 1, " finished=", finished, " stars=", stars,
        " coins=", Prefs::GetInt("Coin", 0), " unlocked=", Prefs::GetInt("UnlockLevel", 1),
        options_.shop ? Log::Cat(" bikes=", game::BikePurchase::OwnedCount(), " chosen=", Prefs::GetInt("ChoseBike", 1))
                      : std::string());
}

int Campaign::ExitCode() const { return allWon_ ? 0 : 1; }

int RunHeadlessCampaign(engine::Engine& engine, const Options& options) {
    Campaign campaign(engine, options, stdout);
    if (const std::string why = campaign.Refusal(); !why.empty()) {
        Log::Error(why);
        return 2;
    }
    campaign.Start();
    do {
        engine.RunFrame(options.frameTime);
    } while (campaign.AfterFrame());
    return campaign.ExitCode();
}

}  // namespace app
