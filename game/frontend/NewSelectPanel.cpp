/*
 * Shows the level pages with their ads, draws the state of each level button and starts the ride
 * for a chosen level. On enabling, the panel turns to the current level's page and then focuses
 * that level's button, while each LevelGridOne redraws itself shortly after it is enabled.
 * Progress comes from two places, the values in GlobalValuesManager and the stored Prefs, so
 * LoadScene writes the chosen level to both.
 */
#include "game/frontend/NewSelectPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "game/frontend/FrontEndCalls.h"
#include "game/frontend/ScrollRectSnapController.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/ScreenFlowHelpers.h"
#include "services/QmUtils.h"
#include "services/ads/QmAdLocation.h"
#include "services/ads/QmAdManager.h"
#include "services/ads/QmAdParame.h"
#include "services/core/ServiceCall.h"

namespace game {

using G = GlobalValuesManager;
using engine::Prefs;

namespace {
constexpr engine::Color kStarredNumber = engine::Color::Bytes(251, 185, 58, 255);
constexpr int kMaxStars = 3;
constexpr float kUnset = services::QmAdParame::kUnset;
// Widget margins in the screen's canvas units.
constexpr float kPrivacyTop = 150, kPrivacyRight = 0;
constexpr float kMoreGamesLeft = 0, kMoreGamesBottom = 250, kMoreGamesScale = 0.8f;
}  // namespace

void NewSelectPanel::OnEnable() {
    engine::Log::Info("show homepage ad ");
    WithAds("level select ads", [this](services::QmAdManager& ads) {
        ads.showBannerAd(services::QmAdLocation::Home);
        // Each widget is placed by two margins, and the sides it does not use are passed as
        // kUnset.
        const services::QmAdParame privacy(&gameObject(), kUnset, kPrivacyTop, kPrivacyRight, kUnset);
        services::QmUtils::showPrivacyWidget(&privacy);
        const services::QmAdParame moreGames(&gameObject(), kMoreGamesLeft, kUnset, kUnset, kMoreGamesBottom,
                                             kMoreGamesScale);
        services::QmUtils::showMoreGamesWidget(&moreGames);
        for (int location : kCustomAds) ads.showCustomAd(services::QmAdParame(location, false));
    });
    // Opens on the page of the level to play, with the focus on it.
    const int level = G::ClampLevel(G::currentLevel);
    // Levels count from 1 and pages from 0: with five to a page, level 5 gives 4 / 5 = page 0 and
    // level 6 gives 5 / 5 = page 1.
    if (pages) pages->GoTo((level - 1) / kLevelsPerPage, true);
    // Once the buttons under this screen are enabled too.
    Invoke("FocusLevel", 0, [this, level] {
        if (!navigator) return;
        for (LevelGridOne* grid : gameObject().GetComponentsInChildren<LevelGridOne>(false)) {
            if (grid->selfLevel == level) navigator->Focus(grid->gameObject().GetComponent<engine::ui::Button>());
        }
    });
}

void NewSelectPanel::OnDisable() {
    engine::Log::Info("隐藏首页：1，2，3");
    // The widgets sit under this screen and leave with it.
    WithAds("hide level select ads", [](services::QmAdManager& ads) {
        // Only the custom ads are taken down here; the Home banner is hidden by the main menu when
        // it is enabled.
        for (int location : kCustomAds) ads.hideCustomAd(location);
    });
}

void NewSelectPanel::LoadScene(int levelnum) {
    frontend::Click();
    // The click sounds even when the level is refused. A level must be unlocked in Prefs, where a
    // missing entry counts as level 1, and lie within 1 to PlayableLevelCount.
    if (Prefs::GetInt("UnlockLevel", 1) < levelnum || levelnum < 1 || levelnum > G::PlayableLevelCount()) return;
    G::currentLevel = levelnum;
    // Refresh reads this entry to place the arrow, so it has to follow currentLevel.
    Prefs::SetInt("CurrentLevel", levelnum);
    G::isBattle = false;
    frontend::StartRide(G::currentLevel);
}

void NewSelectPanel::Close() {
    frontend::Click();
    // Switching the screen off runs OnDisable, so its custom ads are hidden before the other
    // screen comes up.
    gameObject().SetActive(false);
    SetShown(returnTo, true);
}

void LevelGridOne::OnEnable() {
    if (number) number->text = std::to_string(selfLevel);
    Invoke("Refresh", kRefreshDelay, [this] { Refresh(); });
}

void LevelGridOne::Refresh() {
    const std::string key = "StarLevel" + std::to_string(selfLevel);
    const bool open = G::unlockLevel >= selfLevel;
    if (Prefs::HasKey(key)) {
        // The file is the player's to edit: at most three stars.
        const int stars = std::clamp(Prefs::GetInt(key), 0, kMaxStars);
        // With 2 stars, indices 0 and 1 are shown and index 2 is hidden.
        for (int i = 0; i < kMaxStars; ++i) SetShown(starList[static_cast<size_t>(i)], i < stars);
        SetShown(StarList, true);
        if (number) number->color = kStarredNumber;
    } else {
        for (const auto& star : starList) SetShown(star, false);
        // Without a stored result an open level shows the star holder with its stars off, and a
        // closed one hides it too.
        SetShown(StarList, open);
    }
    SetShown(ChoseArrow, Prefs::GetInt("CurrentLevel", 1) == selfLevel);
    SetShown(lightFrame, Prefs::GetInt("UnlockLevel", 1) >= selfLevel);
    SetShown(lockImg, !open);
}

}  // namespace game
