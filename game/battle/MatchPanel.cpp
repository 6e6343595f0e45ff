/*
 * Plays the battle intro and starts the battle when it ends. OnEnable draws the skins, fills in
 * avatars and names, brings the track number into range and starts the ShowEnemyIcon coroutine,
 * which reveals the opponents and then calls StartBattle. There the battle flags are set and the
 * ride scene loads. The re-match variant shares this path and differs in its skin draw and in
 * which flags it resets.
 */
#include "game/battle/MatchPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/art/ScreenArt.h"
#include "game/audio/MusicManager.h"
#include "game/battle/BattleReports.h"
#include "game/battle/BattleStart.h"
#include "game/battle/EnemyIcon.h"
#include "game/battle/RandomNameManager.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelConfig.h"
#include "game/state/ScreenFlowHelpers.h"
#include "services/analytics/QmGameAnalytics.h"

namespace game {

using G = GlobalValuesManager;

// Names are drawn once per panel object, while OnEnable draws the skins anew at each opening.
void MatchPanel::Awake() {
    if (RandomNameManager::instance) RandomNameManager::instance->ReSetName();
}

void MatchPanel::ShowAd() {
    WithAds("match banner", [](services::QmAdManager& ads) { ads.showBannerAd(kBannerLocation); });
}

void MatchPanel::OnEnable() {
    ShowAd();
    if (rematch_) G::isOverPanelShow = false;
    const std::array<int, 4> skins = DrawOpponentSkins(draw_, G::choseBike);
    for (std::size_t i = 0; i < enemyIcons.size(); ++i) {
        if (!enemyIcons[i]) continue;
        // The index must be set before Refresh, since the icon may already have drawn itself with
        // its old index when it was enabled.
        enemyIcons[i]->skinIndex = skins[i];
        enemyIcons[i]->Refresh();
    }
    if (playerHead) playerHead->bikeId = G::ClampBike(G::choseBike);
    // The order has to match enemyIcons and the indices of NameOf: 0 Blue, 1 Purple, 2 Yellow, 3
    // White.
    const std::array<engine::Handle<engine::ui::Text>*, 4> names = {&EnemyBuleNameTxt, &EnemyPurpleNameTxt,
                                                                    &EnemyYellowNameTxt, &EnemyWhiteNameTxt};
    for (std::size_t i = 0; i < names.size(); ++i)
        if (*names[i]) (*names[i])->text = RandomNameManager::NameOf(static_cast<int>(i));
    const bool testAi = G::instance && G::instance->isTestAi;
    const int levels = G::levelConfig ? G::levelConfig->GetLevelCount() : 0;
    // The count must be above 0 because the remainder below divides by it. With 10 tracks, 23
    // becomes 3 and -3 becomes 7; adding `levels` is needed because % keeps a negative sign. With
    // the test switch on, the chosen track is left alone.
    if (!testAi && levels > 0) {
        // A stored track number from an older catalogue (or an edited store) must still index it.
        G::currentAILevel = ((G::currentAILevel % levels) + levels) % levels;
        engine::Prefs::SetInt("CurrentAILevel", G::currentAILevel);
    }
    StartCoroutine(ShowEnemyIcon());
}

// Hides all four first, as a panel opened again would still show them from the last time. One wait
// before the first reveal and one after each of the four make the 5 s.
engine::Routine MatchPanel::ShowEnemyIcon() {
    for (auto* go : {&EnemyFourGo, &EnemyThreeGo, &EnemyTwoGo, &EnemyOneGo}) SetShown(*go, false);
    co_await engine::WaitForSeconds(kRevealSeconds);
    for (auto* go : {&EnemyFourGo, &EnemyThreeGo, &EnemyTwoGo, &EnemyOneGo}) {
        SetShown(*go, true);
        if (MusicManager* sound = MusicManager::instance) sound->PlaySound(MusicManager::kReveal, false, 1);
        co_await engine::WaitForSeconds(kRevealSeconds);
    }
    StartBattle();
}

// Sets the flags for the coming ride and loads it. A first battle also clears the pending
// challenge, the open-panel flag and the snowball flag; a re-match leaves the first and last of
// these alone and has already cleared the open-panel flag in OnEnable.
void MatchPanel::StartBattle() {
    const int level = BattleAnalyticsLevel();
    auto report = [level] {
        services::ServiceCall("battle start report",
                              [level] { services::QmGameAnalytics::GameStart(level, "对战："); });
    };
    if (rematch_) {
        report();
        G::isBattle = true;
        G::isSpeedUp = G::isGameOver = false;
    } else {
        G::isBattle = true;
        report();
        G::showChallengeInGame = 0;
        G::isOverPanelShow = G::isSpeedUp = G::isCanSpawnSnowBall = false;
    }
    if (MusicManager* sound = MusicManager::instance) sound->RefreshEngineSound();
    // The time scale is not tied to a scene, so it is set to normal before the ride loads.
    engine::Time::SetTimeScale(1);
    engine::Engine::Current().LoadScene(kRideSceneName);
}

}  // namespace game
