/*
 * Flips the global sound and music flags, saves each as 0 or 1, and keeps the two "banned" marks
 * in step with them. Show and Close hand the ad widgets back and forth: Show puts a banner and the
 * privacy widget on this object, Close hides both and places the more-games, icon and privacy
 * widgets under mainPanel. The ad calls run inside callbacks given to WithAds.
 */
#include "game/frontend/SetPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/audio/MusicManager.h"
#include "game/frontend/FrontEndCalls.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/ScreenFlowHelpers.h"
#include "services/QmUtils.h"
#include "services/ads/QmAdLocation.h"
#include "services/ads/QmAdManager.h"
#include "services/ads/QmAdParame.h"

namespace game {

using G = GlobalValuesManager;
using services::QmAdParame;
using services::QmUtils;

namespace {
// Stands for an edge the widget is not placed from; the margins are passed as left, top, right,
// bottom.
constexpr float kUnset = QmAdParame::kUnset;
// Widget margins in the canvas units of the object they sit under: on the drawer beside the
// switches; on the main menu in the free places under the coin counter and the settings button.
constexpr float kSheetPrivacyRight = 10, kSheetPrivacyBottom = 75;
constexpr float kMenuPrivacyRight = 0, kMenuPrivacyTop = 150;
constexpr float kMoreGamesLeft = 0, kMoreGamesTop = 200, kMoreGamesScale = 0.8f;
constexpr float kIconAdTop = 300, kIconAdRight = 0;
}  // namespace

void SetPanel::OnEnable() {
    // The marks show the off state, hence the negation.
    SetShown(musicBanned, !G::musicOn);
    SetShown(soundBanned, !G::soundOn);
}

void SetPanel::Show() {
    WithAds("settings ads", [this](services::QmAdManager& ads) {
        ads.showBannerAd(services::QmAdLocation::Skin);
        const QmAdParame privacy(&gameObject(), kUnset, kUnset, kSheetPrivacyRight, kSheetPrivacyBottom);
        QmUtils::showPrivacyWidget(&privacy);
    });
}

void SetPanel::Close() {
    frontend::Click();
    WithAds("settings closed ads", [this](services::QmAdManager& ads) {
        // Hidden first, because it is shown again below under the main menu with other margins.
        QmUtils::hidePrivacyWidget();
        // The main menu keeps its play button clear of banners.
        ads.hideBannerAd();
        engine::GameObject* menu = mainPanel.Get();
        const QmAdParame moreGames(menu, kMoreGamesLeft, kMoreGamesTop, kUnset, kUnset, kMoreGamesScale);
        QmUtils::showMoreGamesWidget(&moreGames);
        ads.showNativeIconAd(QmAdParame(menu, kUnset, kIconAdTop, kIconAdRight, kUnset));
        const QmAdParame privacy(menu, kUnset, kMenuPrivacyTop, kMenuPrivacyRight, kUnset);
        QmUtils::showPrivacyWidget(&privacy);
    });
}

void SetPanel::SoundBtnClick() {
    G::soundOn = !G::soundOn;
    engine::Prefs::SetInt("SoundOn", G::soundOn ? 1 : 0);
    engine::Log::Info(G::soundOn ? "开启音效" : "关闭音效");
    SetShown(soundBanned, !G::soundOn);
    // Comes after the flag has changed, so Click runs under the new setting.
    frontend::Click();
}

void SetPanel::MusicBtnClick() {
    G::musicOn = !G::musicOn;
    engine::Prefs::SetInt("MusicOn", G::musicOn ? 1 : 0);
    engine::Log::Info(G::musicOn ? "开启音乐" : "关闭音乐");
    SetShown(musicBanned, !G::musicOn);
    // Without a manager, only the flag, the saved value and the mark change.
    if (MusicManager* sound = MusicManager::instance) {
        if (G::musicOn) {
            sound->PlayBkMusic();
        } else {
            sound->StopBKMusic();
        }
    }
}

}  // namespace game
