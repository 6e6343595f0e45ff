#include "game/replay/RideWatch.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/MusicManager.h"
#include "game/flow/UIManager.h"
#include "game/frontend/ScreenParts.h"
#include "game/language/LanguageLocalization.h"
#include "game/replay/ReplayRider.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/ScreenFlowHelpers.h"
#include "services/ads/QmAdManager.h"

namespace game {

using G = GlobalValuesManager;

std::shared_ptr<const Replay> RideWatch::run_;
bool RideWatch::doubled_ = false;
bool RideWatch::requested_ = false;
RideLessons RideWatch::startLessons_, RideWatch::runLessons_;

namespace {

[[maybe_unused]] const bool kResetRegistered = engine::RegisterStaticReset(&RideWatch::Reset);

constexpr engine::Vec2 kBackSize{320, 104};
constexpr engine::Vec2 kBackFromTop{0, -90};

}  // namespace

void RideWatch::Reset() {
    run_.reset();
    doubled_ = requested_ = false;
    startLessons_ = runLessons_ = {};
}

void RideWatch::Offer(std::shared_ptr<const Replay> run) {
    run_ = std::move(run);
    doubled_ = false;
    runLessons_ = startLessons_;
}

const std::shared_ptr<const Replay>& RideWatch::Run() { return run_; }
void RideWatch::MarkDoubled() { doubled_ = true; }
bool RideWatch::Doubled() { return doubled_; }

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
    G::isFinish = G::isGameOver = G::isOverTime = G::isOverPanelShow = false;
    G::isSpeedUp = G::isCanSpawnSnowBall = false;
    engine::Time::SetTimeScale(1);
    requested_ = true;
    engine::Engine::Current().LoadScene(kRideSceneName);
    return true;
}

bool RideWatch::Requested() { return requested_ && run_; }

ReplayRider& RideWatch::Begin() {
    requested_ = false;
    ReplayRider& rider = ReplayRider::Attach(run_);
    auto& watched = rider.gameObject().AddComponent<WatchedRide>();
    UIManager* flow = UIManager::Current();
    if (!flow) return rider;
    // Its own language switch: the canvas's has already made its choice.
    engine::ui::RectTransform& bar = screens::Box("WatchBar", flow->transform(), kBackSize, kBackFromTop, {0.5f, 1.0f});
    auto& languages = bar.gameObject().AddComponent<LanguageLocalization>();
    engine::ui::Button& back = screens::PillButton(languages, "WatchBackBtn", bar.transform(), kBackSize, {},
                                                   screens::kQuietButton, ScreenArt::Kind::Next, "BACK", "返回");
    back.onClick.AddListener([self = engine::Handle<WatchedRide>(&watched)] {
        if (self) self->hurry = true;
    });
    watched.backButton = &bar.gameObject();
    return rider;
}

RideLessons RideWatch::LessonsDue() {
    if (Watching()) return runLessons_;
    return {G::firstTimePlayLevelOne && G::isShowNewGuide,
            G::firstTimePlayLevelTwo && G::unlockLevel == 2 && G::isShowNewGuide};
}

void RideWatch::NoteRideStart() { startLessons_ = LessonsDue(); }

bool RideWatch::Watching() { return engine::FindObjectOfType<WatchedRide>(true) != nullptr; }

bool RideWatch::Hurrying() {
    const WatchedRide* watched = engine::FindObjectOfType<WatchedRide>(true);
    return watched && watched->hurry;
}

void WatchedRide::Update() {
    // Once the result screen is coming, BACK has nothing left to skip.
    if (G::isOverPanelShow) {
        hurry = false;
        SetShown(backButton, false);
    }
}

}  // namespace game
