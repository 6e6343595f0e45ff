#include "game/frontend/SetPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/audio/MusicManager.h"
#include "game/frontend/FrontEndCalls.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/ScreenFlowHelpers.h"

namespace game {

using G = GlobalValuesManager;

void SetPanel::OnEnable() {
    SetShown(musicBanned, !G::musicOn);
    SetShown(soundBanned, !G::soundOn);
}

void SetPanel::SoundBtnClick() {
    G::soundOn = !G::soundOn;
    engine::Prefs::SetInt("SoundOn", G::soundOn ? 1 : 0);
    engine::Log::Info(G::soundOn ? "开启音效" : "关闭音效");
    SetShown(soundBanned, !G::soundOn);
    frontend::Click();
}

void SetPanel::MusicBtnClick() {
    G::musicOn = !G::musicOn;
    engine::Prefs::SetInt("MusicOn", G::musicOn ? 1 : 0);
    engine::Log::Info(G::musicOn ? "开启音乐" : "关闭音乐");
    SetShown(musicBanned, !G::musicOn);
    if (MusicManager* sound = MusicManager::instance) {
        if (G::musicOn) {
            sound->PlayBkMusic();
        } else {
            sound->StopBKMusic();
        }
    }
}

}  // namespace game
