/*
 * Runs the main menu: it refreshes the coins and the bike, opens the other screens, slides the
 * settings drawer and now and then offers a battle. Much of its state is in GlobalValuesManager,
 * where flags such as changeCoin and isUnlockBike are raised elsewhere and consumed in Update.
 * Opening the shop, wheel or level select switches this object off, so each return runs OnEnable
 * again, which redraws the coins and counts towards the next invitation.
 */
#include "game/frontend/NewMainPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/art/ScreenArt.h"
#include "game/frontend/FrontEndCalls.h"
#include "game/frontend/RewardBands.h"
#include "game/frontend/RewardPanel.h"
#include "game/frontend/SetPanel.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/ScreenFlowHelpers.h"
#include "services/QmUtils.h"
#include "services/core/ServiceCall.h"

namespace game {

using G = GlobalValuesManager;
using services::QmUtils;

void NewMainPanel::ReadRemoteSwitches() {
    services::ServiceCall("remote switches", [] {
        G::isShowAiUnlckPanel = QmUtils::getConfigBooleanValue("isShow_AIUnlock", false);
        G::show_challenge = QmUtils::getConfigIntValue("isShow_challenge", 1);
        G::show_challenge_frequency = QmUtils::getConfigIntValue("show_challenge_frequency", 2);
        G::isShowNewGuide = QmUtils::getConfigBooleanValue("isShow_NewGuide", false);
        G::showStarAniLevel = QmUtils::getConfigIntValue("showStarAniLevel", 0);
        G::isShowLevelOneRotateBtn = QmUtils::getConfigBooleanValue("isShowLevelOneRotateBtn", true);
        G::starChaseLevel = QmUtils::getConfigIntValue("starChaseLevel", 1);
        // Once hasShowRate is stored as non-zero the remote value is no longer read, and
        // isShowRatePanel keeps what it had.
        if (engine::Prefs::GetInt("hasShowRate", 0) == 0)
            G::isShowRatePanel = QmUtils::getConfigIntValue("isShow_RatePanel", 0);
    });
}

NewMainPanel* NewMainPanel::Find() { return engine::FindObjectOfType<NewMainPanel>(true); }

void NewMainPanel::Start() {
    openSetPanel = false;
    frontend::ShowCoins(cointxt);
    ReadRemoteSwitches();
}

void NewMainPanel::OnEnable() {
    // The screens' banners sit where the play button is.
    WithAds("main menu banner", [](services::QmAdManager& ads) { ads.hideBannerAd(); });
    frontend::ShowCoins(cointxt);
    if (bikePicture) bikePicture->bikeId = G::choseBike;
    OfferBattle();
}

void NewMainPanel::OfferBattle() {
    if (G::unlockLevel < kInvitationFromLevel || (G::show_challenge != 1 && G::show_challenge != 3)) return;
    // Counts the openings that pass the level and switch checks above. With a frequency of 2 and
    // the counter at 0, the first opening makes it 1 and returns; the second makes it 2, shows the
    // message and sets it back to 0. A frequency of 1 or less shows it at each such opening.
    if (++G::isShowChallengeMsg < G::show_challenge_frequency) return;
    SetShown(ChallengeMsg, true);
    WithAds("invitation ads", [](services::QmAdManager& ads) {
        ads.showBannerAd(kInvitationAdLocation);
        if (QmUtils::getConfigBooleanValue("isInterstitial_challenge", false))
            ads.showIntersititialAd(kInvitationAdLocation);
    });
    G::isShowChallengeMsg = 0;
}

void NewMainPanel::Update() {
    // While the shop is open the flag is left raised, so the change is not lost and the counter
    // catches up once the shop is closed.
    if (G::changeCoin && !(shopPanel && shopPanel->activeSelf())) {
        frontend::ShowCoins(cointxt);
        G::changeCoin = false;
    }
    if (G::isUnlockBike) {
        G::isUnlockBike = false;
        // Assumes that all are owned and lets one missing bike disprove it. The loop starts at 2,
        // so bike 1 is not checked.
        G::isAllUnlockSkin = true;
        for (int n = 2; n <= G::kBikeCount; ++n) {
            if (!RewardBands::Owned(n)) G::isAllUnlockSkin = false;
        }
    }
    if (bikePicture) bikePicture->bikeId = G::choseBike;
}

void NewMainPanel::SetBtnClick() {
    SetPanel* sheet = setContent ? setContent->GetComponent<SetPanel>() : nullptr;
    // Closing, the sheet clicks itself.
    if (openSetPanel && sheet) {
        sheet->Close();
    } else {
        frontend::Click();
    }
    // Out of sight the drawer is switched off, so that keys cannot reach its buttons.
    if (setContent) {
        setContent->SetActive(true);
        if (!openSetPanel && sheet) sheet->Show();
        // openSetPanel still holds the state before this press, so true means the drawer is
        // closing and slides back to 0.
        engine::Tweens::LocalMoveX(setContent->transform(), openSetPanel ? 0 : kDrawerOpenX, kDrawerSeconds);
    }
    // The flag flips 0.6 s after the press and the slide takes 0.5 s, so a closing drawer has left
    // the view before SetOpenSetPanel switches it off.
    Invoke("SetOpenSetPanel", kDrawerFlagDelay, [this] { SetOpenSetPanel(); });
}

void NewMainPanel::SetOpenSetPanel() {
    openSetPanel = !openSetPanel;
    if (setContent && !openSetPanel) setContent->SetActive(false);
}

void NewMainPanel::ShowOnly(const engine::Handle<engine::GameObject>& screen) {
    frontend::Click();
    gameObject().SetActive(false);
    SetShown(screen, true);
}

void NewMainPanel::ShowShopPanel() { ShowOnly(shopPanel); }
void NewMainPanel::ShowTurntablePanel() { ShowOnly(turntablePanel); }
void NewMainPanel::ShowSelectPanel() { ShowOnly(selectPanel); }

void NewMainPanel::ShowMatchPanel() {
    frontend::Click();
    // Stays false unless the switch is on and UnlockAiMatch is still 0, so battle mode is open by
    // default. The lambda writes to this local by reference, and the value is read right after the
    // call.
    bool locked = false;
    services::ServiceCall("battle lock switch", [&locked] {
        locked =
            QmUtils::getConfigBooleanValue("isShow_AIUnlock", false) && engine::Prefs::GetInt("UnlockAiMatch", 0) == 0;
    });
    SetShown(locked && AIUnlockPanel ? AIUnlockPanel : matchPanel, true);
}

// Accepts the invitation: it closes the message and goes to the match panel without the lock check
// that ShowMatchPanel makes.
void NewMainPanel::JustShowMatchPanel() {
    frontend::Click();
    SetShown(ChallengeMsg, false);
    SetShown(matchPanel, true);
}

void NewMainPanel::StartGame() {
    frontend::Click();
    G::isBattle = false;
    frontend::StartRide(G::AnalyticsLevel());
}

void NewMainPanel::WatchVideoToGetCoin() {
    if (!rewardPanel) return;
    // Set before Show, so that the reward panel already has this menu's coin icon as its target
    // when it opens.
    rewardPanel->coinTarget = coinIcon;
    rewardPanel->Show();
}

bool NewMainPanel::Open(std::string_view screen) {
    if (screen == "main") return true;
    if (screen == "levels") {
        ShowSelectPanel();
    } else if (screen == "shop") {
        ShowShopPanel();
    } else if (screen == "wheel") {
        ShowTurntablePanel();
    } else if (screen == "settings") {
        // SetBtnClick toggles, so it is called only while the drawer is closed; otherwise asking
        // for the settings would shut them.
        if (!openSetPanel) SetBtnClick();
    } else {
        return false;
    }
    return true;
}

}  // namespace game
