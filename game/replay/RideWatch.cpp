/*
 * Keeps the recording of the last ride that ended and loads the ride scene again to play it. Offer
 * stores the run, Watch resets the shared ride flags, stores the run's level and loads the scene,
 * and Begin then attaches the rider that presses the recorded buttons. All of this state is
 * static, so it carries over the scene load between Watch and Begin.
 */
#include "game/replay/RideWatch.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/audio/MusicManager.h"
#include "game/replay/ReplayRider.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/ScreenFlowHelpers.h"
#include "services/ads/QmAdManager.h"

namespace game {

using G = GlobalValuesManager;

std::shared_ptr<const Replay> RideWatch::run_;
bool RideWatch::requested_ = false;
RideLessons RideWatch::startLessons_, RideWatch::runLessons_;
int RideWatch::storedLevel_ = 1;

namespace {

[[maybe_unused]] const bool kResetRegistered = engine::RegisterStaticReset(&RideWatch::Reset);

}  // namespace

void RideWatch::Reset() {
    run_.reset();
    requested_ = false;
    startLessons_ = runLessons_ = {};
    storedLevel_ = 1;
}

void RideWatch::Offer(std::shared_ptr<const Replay> run) {
    run_ = std::move(run);
    WatchedRun::offered = run_ != nullptr;
    WatchedRun::doubled = false;
    // The lessons noted at the start of the ride that ended are copied now, before the next ride's
    // NoteRideStart replaces them.
    runLessons_ = startLessons_;
}

const std::shared_ptr<const Replay>& RideWatch::Run() { return run_; }
void RideWatch::MarkDoubled() { WatchedRun::doubled = true; }
bool RideWatch::Doubled() { return WatchedRun::doubled; }

bool RideWatch::Watch() {
    if (!run_) return false;
    if (MusicManager* sound = MusicManager::instance) {
        sound->PlayClickSound();
        sound->RefreshEngineSound();
    }
    MusicManager::canPlayEngineSound = true;
    WithAds("watch ads", [](services::QmAdManager& ads) {
        ads.hideBannerAd();
        ads.hideNativeIcon();
    });
    // As a restart leaves them, but the level (and a trial's bike) stay the run's.
    G::currentLevel = G::ClampLevel(run_->level);
    // The ride scene rides the stored level, which a first win has moved on to the next one.
    storedLevel_ = engine::Prefs::GetInt("CurrentLevel", G::currentLevel);
    // GameRoot builds its level from this key, so it must be written before the scene loads. Begin
    // hands the earlier value to the watched ride.
    engine::Prefs::SetInt("CurrentLevel", G::currentLevel);
    G::isFinish = G::isGameOver = G::isOverTime = G::isOverPanelShow = false;
    G::isSpeedUp = G::isCanSpawnSnowBall = false;
    engine::Time::SetTimeScale(1);
    requested_ = true;
    engine::Engine::Current().LoadScene(kRideSceneName);
    return true;
}

// Offering none after Watch also withdraws the request, because run_ is then null.
bool RideWatch::Requested() { return requested_ && run_; }

WatchedRide& RideWatch::Begin() {
    // A run must be on offer, since Attach reads it at once. With the request cleared, the next
    // ride loaded is an ordinary one unless Watch is called again.
    requested_ = false;
    auto& watched = ReplayRider::Attach(run_).gameObject().AddComponent<WatchedRide>();
    watched.storedLevel = storedLevel_;
    return watched;
}

RideLessons RideWatch::LessonsDue() {
    if (Watching()) return runLessons_;
    return {G::firstTimePlayLevelOne && G::isShowNewGuide,
            G::firstTimePlayLevelTwo && G::unlockLevel == 2 && G::isShowNewGuide};
}

// In a watched run this copies runLessons_ back, so offering that ride again keeps the same
// lessons.
void RideWatch::NoteRideStart() { startLessons_ = LessonsDue(); }

bool RideWatch::Watching() { return WatchedRun::Watching(); }

bool RideWatch::Hurrying() {
    const WatchedRide* watched = engine::FindObjectOfType<WatchedRide>(true);
    return watched && watched->hurry;
}

}  // namespace game
