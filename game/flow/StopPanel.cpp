/*
 * Freezes the game when the panel opens, with a time scale of 0 and a screen hold, and undoes both
 * when it closes. Every opening ends up in Show, directly or through OnEnable, and Close lets the
 * ride run again while the panel is still sliding out. The closing_ flag links the two: it drops
 * repeated closes and tells the end of the slide whether the panel was opened again meanwhile.
 * Each switch changes the saved value and the live flag together.
 */
#include "game/flow/StopPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/audio/MusicManager.h"
#include "game/frontend/ScreenParts.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelGuideEvent.h"
#include "game/state/ScreenFlowHelpers.h"
#include "game/state/ScreenHold.h"
#include "services/QmUtils.h"
#include "services/ads/QmAdManager.h"
#include "services/core/ServiceCall.h"

namespace game {

using engine::Log;
using engine::Prefs;
using G = GlobalValuesManager;

namespace {

MusicManager* Sound() { return MusicManager::instance; }

}  // namespace

// Runs on each activation, so the marks are read afresh from the flags. The object is active by
// now, so Show goes on to its opening steps and does not activate it a second time.
void StopPanel::OnEnable() {
    SetShown(musicBanned, !G::musicOn);
    SetShown(soundBanned, !G::soundOn);
    if (MusicManager* sound = Sound()) sound->MuteCounterSound();
    Show();
}

void StopPanel::Show() {
    if (!gameObject().activeSelf()) {
        gameObject().SetActive(true);  // OnEnable shows it
        return;
    }
    // Opening again during a slide-out has to call off what that close left pending. With closing_
    // false the end of the slide leaves the panel up, and CancelInvoke drops the waiting HideMask,
    // which would otherwise take the mask from an open panel.
    closing_ = false;
    CancelInvoke();
    SetShown(mask, true);
    if (bk) screens::SlideIn(*bk, screens::kSlideSeconds, true);
    StopTime();
}

void StopPanel::StopTime() {
    engine::Time::SetTimeScale(0);
    ScreenHold::Begin();
}

// Restarting or leaving from here ends the hold with the screen.
void StopPanel::OnDisable() { ScreenHold::End(); }

void StopPanel::Close(const std::string& btnName) {
    // A second press during the slide stops here, so the sounds and the guide event come once per
    // close. Show lowers the flag again.
    if (closing_) return;
    closing_ = true;
    if (MusicManager* sound = Sound()) sound->PlayClickSound();
    if (bk) {
        screens::SlideOut(*bk, screens::kSlideSeconds, true);
        // The tween below moves nothing, from 0 to 0; it is a timer as long as the slide. Its
        // callback checks the handle in case the panel is gone by then.
        engine::Handle<StopPanel> self(this);
        // Finished on unscaled time too, so a panel closed while frozen still goes.
        engine::Tweens::ToInt([] { return 0; }, [](int) {}, 0, screens::kSlideSeconds, Token())
            .SetUpdate(true)
            .OnComplete([self] {
                if (self && self->closing_) self->gameObject().SetActive(false);
            });
    } else {
        gameObject().SetActive(false);
    }
    Invoke("HideMask", kMaskDelay, [this] { SetShown(mask, false); });
    MusicManager::canPlayEngineSound = true;
    if (MusicManager* sound = Sound()) {
        // The engine runs again only under a held throttle, as when it started.
        if (G::isSpeedUp) sound->PlayEngineSound();
        sound->recoveyCounterSound();
    }
    engine::Time::SetTimeScale(1);
    ScreenHold::End();
    ReportLevelGuideEvent(kGuideEventPrefix + btnName);
}

void StopPanel::SoundBtnClick() {
    if (G::soundOn) {
        Log::Info("关闭音效");
        Prefs::SetInt("SoundOn", 0);
        G::soundOn = false;
    } else {
        Log::Info("开启音效");
        Prefs::SetInt("SoundOn", 1);
        G::soundOn = true;
    }
    SetShown(soundBanned, !G::soundOn);
}

void StopPanel::MusicBtnClick() {
    if (G::musicOn) {
        Log::Info("关闭音乐");
        Prefs::SetInt("MusicOn", 0);
        G::musicOn = false;
        // Unlike the sound switch, this one also acts at once on what is playing: the background
        // music stops here and starts again in the other branch.
        if (MusicManager* sound = Sound()) sound->StopBKMusic();
    } else {
        Log::Info("开启音乐");
        Prefs::SetInt("MusicOn", 1);
        G::musicOn = true;
        if (MusicManager* sound = Sound()) sound->PlayBkMusic();
    }
    SetShown(musicBanned, !G::musicOn);
}

void StopPanel::HomeBtn() {
    engine::Time::SetTimeScale(1);
    if (MusicManager* sound = Sound()) sound->PlayClickSound();
    ReportLevelGuideEvent("用户点击-暂停-首页");
    // These flags are static and belong to no scene, so the ride's state is cleared by hand before
    // the front end loads.
    G::isBattle = G::isTrySkin = G::isOverPanelShow = G::isSpeedUp = G::isCanSpawnSnowBall = false;
    WithAds("hide banner", [](services::QmAdManager& ads) { ads.hideBannerAd(); });
    if (MusicManager* sound = Sound()) sound->RefreshEngineSound();
    engine::Engine::Current().LoadScene(kFrontEndSceneName);
}

}  // namespace game
