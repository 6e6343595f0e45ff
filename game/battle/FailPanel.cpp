/*
 * Shows the result of a lost battle and leads out of it. Show finds its scene objects, silences
 * the engines, reports the loss and then fills in either the unfinished picture or the player's
 * place from the Finish object's rank list. HomeBtnClick ends battle mode and loads the front end,
 * while ReMatch stays in this scene and opens the match screen. Both exits restore the time scale.
 */
#include "game/battle/FailPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicManager.h"
#include "game/battle/AIMatchDifficultyMgr.h"
#include "game/battle/BattleReports.h"
#include "game/battle/RankMgr.h"
#include "game/frontend/ScreenParts.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/ScreenFlowHelpers.h"
#include "game/track/markers/Finish.h"
#include "game/vehicle/RiderLookup.h"
#include "services/analytics/QmGameAnalytics.h"

namespace game {

using G = GlobalValuesManager;

namespace {

constexpr int kBannerLocation = 6;
constexpr int kHiddenCustomAds[] = {8, 9, 10, 11};
constexpr float kChineseRankX = 5;

}  // namespace

void FailPanel::Start() { FindParts(); }

// Looks up only what is still missing. Show calls it as well as Start, because a panel that begins
// hidden may be shown before its Start has run.
void FailPanel::FindParts() {
    if (!rankMgr) {
        if (engine::GameObject* object = engine::GameObject::Find(RankMgr::kObjectName))
            rankMgr = object->GetComponent<RankMgr>();
    }
    if (!playerHead) {
        if (engine::Transform* head = riders::PlayerHead()) playerHead = &head->gameObject();
    }
}

void FailPanel::Show(bool isFail) {
    gameObject().SetActive(true);
    FindParts();
    if (rankMgr) rankMgr->MuteEngineSounds();
    AIMatchDifficultyMgr::Record(true);
    SetShown(playerHead, false);
    SetShown(mask, true);
    MusicManager::canPlayEngineSound = false;
    G::isOverPanelShow = false;

    WithAds("battle loss banner", [](services::QmAdManager& ads) { ads.showBannerAd(kBannerLocation); });
    const int level = BattleAnalyticsLevel();
    services::ServiceCall("battle loss report", [level] { services::QmGameAnalytics::GameFail(level, "对战："); });

    // The event text joins track, distance and reason: track 7 with distance 120 begins
    // "对战关卡:7_距离:120_失败原因:", followed by the reason.
    if (isFail) {
        const std::string event = "对战关卡:" + std::to_string(G::currentAILevel) +
                                  "_距离:" + std::to_string(G::failDistance) + "_失败原因:" + G::failReason;
        services::ServiceCall("battle loss event", [&event] { services::QmGameAnalytics::EventWithName(event); });
        SetShown(G::isEnglish ? unfinishedImg : unfinishedImgCN, true);
        // A crash has no place, so the number picture and the rank text are emptied.
        SetShown(numberImg, false);
        if (ranktxt) ranktxt->text.clear();
    } else {
        if (MusicManager* sound = MusicManager::instance) sound->PlaySound(MusicManager::kFail, false, 1);
        SetShown(inputPanel, false);
        ShowPlace();
    }
    // The slide starts after the texts and pictures are set, so the panel comes in already filled.
    if (bk) screens::SlideIn(*bk, kSlideSeconds);
    if (MusicManager* sound = MusicManager::instance) sound->PauseCountingSound();
}

// Works out the place from the finish order, then shows it as a picture in English or as a line of
// text in Chinese, hiding the other language's number.
void FailPanel::ShowPlace() {
    if (!finish) {
        if (engine::GameObject* line = engine::GameObject::Find(Finish::kObjectName))
            finish = line->GetComponent<Finish>();
    }
    if (finish) {
        const auto& order = finish->finalRankList;
        auto it = std::find(order.begin(), order.end(), Finish::kPlayerKey);
        // The list counts from 0 and places from 1: index 3 gives place 4. The result is capped at
        // 5, and a player who is not in the list leaves `ranking` unchanged.
        if (it != order.end()) ranking = std::min(static_cast<int>(it - order.begin()) + 1, kLowestPlace);
    }
    const std::string place = std::to_string(ranking);
    if (G::isEnglish) {
        // Place 4 gives "NewImage/AiFail/4", so a picture has to exist under that path for each
        // place that can be shown.
        numberImgPicture = kPlacePictures + place;
        if (numberTxt) numberTxt->text = place;
        SetShown(numberImg, true);
        SetShown(mingCiImage, true);
        if (ranktxt) ranktxt->gameObject().SetActive(false);
    } else {
        if (ranktxt) {
            ranktxt->text = "第" + place + "名";
            ranktxt->gameObject().SetActive(true);
        }
        SetShown(numberImg, false);
        if (rankRT) {
            // Only x is moved, to suit the Chinese line; the height from the layout is kept and z
            // becomes 0.
            const engine::Vec3 at = rankRT->transform().localPosition();
            rankRT->transform().SetLocalPosition({kChineseRankX, at.y, 0});
        }
    }
}

void FailPanel::HomeBtnClick() {
    if (MusicManager* sound = MusicManager::instance) sound->PlayClickSound();
    // Static flags survive the scene change, so battle mode has to be switched off here or the
    // next ride would still be a battle.
    G::isOverPanelShow = G::isBattle = false;
    // The time scale outlives the scene: the front end must not start frozen.
    engine::Time::SetTimeScale(1);
    if (MusicManager* sound = MusicManager::instance) sound->RefreshEngineSound();
    engine::Engine::Current().LoadScene(kFrontEndSceneName);
    G::isSpeedUp = G::isCanSpawnSnowBall = false;
}

// isBattle stays set, and the scene is not reloaded here: the match screen does that at the end of
// its intro. The time scale must be back at 1 first, because the intro waits in game time and
// would hang at 0.
void FailPanel::ReMatch(const std::string& /*info*/) {
    engine::Time::SetTimeScale(1);
    if (MusicManager* sound = MusicManager::instance) {
        sound->PlayClickSound();
        sound->RefreshEngineSound();
    }
    G::isOverPanelShow = false;
    SetShown(GameMatchPanel, true);
}

void FailPanel::HideAd() { HideCustomAds("hide battle loss ads", kHiddenCustomAds); }

}  // namespace game
