/*
 * Runs the time-out screen: opening it sets the words and buttons, slides the panel in and
 * schedules the freeze for 0.6 s later. A successful reward video calls off that freeze, slides
 * the panel out and lets UIManager::AddTime set the ride going again. During a watched run the
 * offer is replaced by a plain notice and the request is refused as well.
 */
#include "game/flow/TimeOverPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/audio/MusicManager.h"
#include "game/flow/UIManager.h"
#include "game/frontend/ScreenParts.h"
#include "game/replay/RideWatch.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/RewardVideo.h"
#include "game/state/ScreenFlowHelpers.h"
#include "services/QmUtils.h"
#include "services/core/ServiceCall.h"

namespace game {

void TimeOverPanel::Show() {
    const bool watched = RideWatch::Watching();
    if (offertxt) {
        if (watched) {
            screens::SetBilingual(*offertxt, "The run ran out of time here", "这次骑行在这里超时");
        } else {
            screens::SetBilingual(*offertxt, "Watch a video for a full clock", "看视频，时间加满继续骑");
        }
    }
    SetShown(moreTimeBtn, !watched);
    // Called by hand so that the watch button is right from the moment of opening, not only from
    // the next frame's update.
    Update();
    if (bk) screens::SlideIn(*bk);
    if (MusicManager* sound = MusicManager::instance) sound->PlaySound(MusicManager::kTimeOver, false, 1);
    // The name matters: WatchVideoToContinue cancels the pending freeze by the same "StopTime".
    Invoke("StopTime", kStopDelay, [this] { StopTime(); });
}

// Asked again every frame, because the run can become available while the panel is already up. In
// a battle the button stays hidden.
void TimeOverPanel::Update() { SetShown(watchBtn, RideWatch::Run() && !GlobalValuesManager::isBattle); }

void TimeOverPanel::StopTime() { engine::Time::SetTimeScale(0); }

void TimeOverPanel::WatchVideoToContinue() {
    // A watched run's time is the run's: it cannot be had again.
    if (RideWatch::Watching()) return;
    engine::Log::Info("看视频继续游戏");
    if (MusicManager* sound = MusicManager::instance) sound->PlayClickSound();
    engine::Handle<TimeOverPanel> self(this);
    RequestRewardVideo(
        "more time video",
        [self] {
            if (!self) return;
            // The freeze may not have come yet: it must not come after the ride goes on.
            self->CancelInvoke("StopTime");
            if (self->bk) {
                // Out on unscaled time: the game may still be frozen when it starts.
                screens::SlideOut(*self->bk, screens::kSlideSeconds, true);
            }
            // The object stays active until the slide is over. AddTime, called right after this,
            // sets the time scale back to 1, so the ride already runs while the panel leaves.
            self->Invoke("Close", screens::kSlideSeconds, [self] {
                if (self) self->gameObject().SetActive(false);
            });
            if (self->uiManager) self->uiManager->AddTime();
            ShowMessage(self->watchVideoSuccessMsg, RewardVideoSuccessMessage(RewardVideoUse::TimeOutContinue));
            services::ServiceCall("more games widget", [] { services::QmUtils::hideMoreGamesWidget(); });
        },
        RewardVideoFailureOn(self, RewardVideoFailureLog::Quiet), Token());
}

}  // namespace game
