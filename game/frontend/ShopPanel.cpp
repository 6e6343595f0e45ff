/*
 * Runs the shop through two cooperating classes: the panel and its bike cards. A tapped card calls
 * the panel's Display, which redraws everything about one bike, then ChoseBike, which moves the
 * selection light and puts an owned bike in use. A purchase starts at the panel's button, is
 * carried out by the card, and comes back to the panel to celebrate and redraw. The bike in use,
 * the trial and the coin-redraw flag live as statics in GlobalValuesManager, while showBikeIndex
 * holds the bike on display, which may be locked.
 */
#include "game/frontend/ShopPanel.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/art/BikeArt.h"
#include "game/art/ScreenArt.h"
#include "game/audio/MusicManager.h"
#include "game/frontend/AttributePanel.h"
#include "game/frontend/BikePurchase.h"
#include "game/frontend/FrontEndCalls.h"
#include "game/frontend/RewardBands.h"
#include "game/frontend/RewardPanel.h"
#include "game/frontend/ScrollRectSnapController.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/RewardVideo.h"
#include "game/state/ScreenFlowHelpers.h"

namespace game {

using G = GlobalValuesManager;
using engine::Log;

void ShopPanel::OnEnable() {
    frontend::ShowCoins(cointxt);
    frontend::ShowSkinAds("isInterstitial_shop");
    Display(G::choseBike);
    if (cards) cards->GoTo(G::choseBike - 1, true);
    for (size_t i = 0; i < choseLightsList.size(); ++i)
        SetShown(choseLightsList[i], static_cast<int>(i) + 1 == G::choseBike);
}

// changeCoin is a one-shot flag: several coin changes between two frames cost one redraw, and
// clearing it here stops the redraw from repeating.
void ShopPanel::Update() {
    if (!G::changeCoin) return;
    frontend::ShowCoins(cointxt);
    G::changeCoin = false;
}

// Matches on skinIndex, not on list position, so the list order does not matter; null entries are
// skipped and an unknown bike gives null.
NewBikeGrid* ShopPanel::Grid(int bikeId) const {
    for (const auto& grid : newBikeGridList) {
        if (grid && grid->skinIndex == bikeId) return grid.Get();
    }
    return nullptr;
}

// The id is clamped first and the rest reads showBikeIndex, so picture, price and buttons cannot
// disagree. A bike without a card shows price 0.
void ShopPanel::Display(int bikeId) {
    showBikeIndex = G::ClampBike(bikeId);
    const bool owned = RewardBands::Owned(showBikeIndex);
    if (bikePicture) bikePicture->bikeId = showBikeIndex;
    if (bikeName) bikeName->text = BikePalette(showBikeIndex).name;
    if (attributePanel) attributePanel->displayedBike = showBikeIndex;
    SetShown(BuyBtn, !owned);
    SetShown(trySkinBtn, !owned);
    SetShown(StartGameBtn, owned);
    if (BuyBtnPriceTxt) {
        const NewBikeGrid* grid = Grid(showBikeIndex);
        BuyBtnPriceTxt->text = std::to_string(grid ? grid->price : 0);
    }
    // An owned bike leaves tryBikeId as it was; NewBikeGrid::ChoseBike resets it afterwards.
    if (!owned) G::tryBikeId = showBikeIndex;
}

// The light moves even for a locked bike, but the bike in use changes just when isUnlock is true.
void ShopPanel::ChoseBike(int skinIndex, bool isUnlock) {
    frontend::Click();
    for (const auto& light : choseLightsList) SetShown(light, false);
    if (isUnlock && G::instance) G::instance->ChoseBike(skinIndex);
    // Testing for at least 1 first keeps a zero or negative id from becoming a huge index once
    // cast.
    if (skinIndex >= 1 && static_cast<size_t>(skinIndex) <= choseLightsList.size())
        SetShown(choseLightsList[static_cast<size_t>(skinIndex - 1)], true);
}

void ShopPanel::TrySkinBtnClick() {
    engine::Handle<ShopPanel> self(this);
    RequestRewardVideo(
        "shop try",
        [self] {
            // The answer arrives after the click has returned, so the handle is tested before the
            // panel is touched.
            if (!self) return;
            G::isTrySkin = true;
            G::tryBikeId = self->showBikeIndex;
            SetShown(self->trySkinBtn, false);
            SetShown(self->StartGameBtn, true);
            ShowMessage(self->watchVideoSuccessMsg, RewardVideoSuccessMessage(RewardVideoUse::ShopTry));
            Log::Info("激励视频播放成功");
        },
        RewardVideoFailureOn(self), Token());
}

void ShopPanel::WatchVideoToGetCoin() {
    if (!rewardPanel) return;
    rewardPanel->coinTarget = coinIcon;
    rewardPanel->Show();
}

void ShopPanel::BuyBike() {
    if (NewBikeGrid* grid = Grid(showBikeIndex)) grid->Buy();
}

void ShopPanel::ShowUnlockBuy(int skinIndex) {
    ShowMessage(watchVideoSuccessMsg, "Unlock Bike!");
    // The list starts at bike 2, so bike 5 takes element 3. For bike 1 the cast wraps round, and
    // the skinIndex test below rejects it before any access.
    const size_t model = static_cast<size_t>(skinIndex - 2);
    if (skinIndex >= 2 && model < bikeAni.size() && bikeAni[model]) bikeAni[model]->SetEnabled(true);
    if (MusicManager* sound = MusicManager::instance) sound->PlayDangQiSpeedUpSound();
    SetShown(Mask, true);
    // At 2 seconds the mask outlasts the 1.4-second pop of ShopSceneBikeAni.
    Invoke("CloseMask", kUnlockMaskSeconds, [this] { CloseMask(); });
}

void ShopPanel::CloseMask() { SetShown(Mask, false); }

void ShopPanel::StartGame() {
    // A paid trial of a locked bike must skip this block, since clearing isTrySkin would end the
    // trial before the ride. In every other case the displayed bike is chosen, if owned, and a
    // leftover trial is dropped.
    if (!(G::isTrySkin && !RewardBands::Owned(showBikeIndex))) {
        ChoseBike(showBikeIndex, RewardBands::Owned(showBikeIndex));
        G::isTrySkin = false;
    }
    G::isBattle = false;
    frontend::StartRide(G::AnalyticsLevel());
}

void ShopPanel::Close() {
    frontend::Click();
    for (const auto& light : choseLightsList) SetShown(light, false);
    gameObject().SetActive(false);
    SetShown(returnTo, true);
    G::changeCoin = true;
}

void NewBikeGrid::OnEnable() {
    const bool owned = RewardBands::Owned(skinIndex);
    SetShown(ChoseLight, skinIndex == G::choseBike);
    SetShown(Mask, !owned);
}

// Checked each frame, so the card that loses its place needs no call when another bike is put in
// use.
void NewBikeGrid::Update() { SetShown(EquipBtn, skinIndex == G::choseBike); }

void NewBikeGrid::ChoseBike() {
    Log::Info("选择了车辆:" + std::to_string(skinIndex));
    if (!shopPanel) return;
    shopPanel->Display(skinIndex);
    // Pages count from 0 and bikes from 1.
    if (shopPanel->cards) shopPanel->cards->GoTo(skinIndex - 1);
    const bool owned = RewardBands::Owned(skinIndex);
    shopPanel->ChoseBike(skinIndex, owned);
    G::tryBikeId = owned ? 1 : skinIndex;
}

// Ownership is tested before the coins, so a second press on a bought bike neither charges again
// nor opens the coin screen. Coins equal to the price are enough.
bool NewBikeGrid::Buy() {
    frontend::Click();
    if (RewardBands::Owned(skinIndex)) return false;
    if (G::coin < price) {
        Log::Info("金币不足");
        if (shopPanel) shopPanel->WatchVideoToGetCoin();
        return false;
    }
    Log::Info("解锁车辆");
    if (!BikePurchase::Buy(skinIndex, price)) return false;
    G::isAllUnlockSkin = true;
    UnlockSkin();
    // Comes after UnlockSkin, whose Display call has already pointed the attribute panel at the
    // bought bike.
    if (shopPanel && shopPanel->attributePanel) shopPanel->attributePanel->CheckBikeByShop();
    return true;
}

// Needs the purchase to be recorded already: Display asks for ownership again and would otherwise
// bring back the buy and try buttons.
void NewBikeGrid::UnlockSkin() {
    SetShown(Mask, false);
    SetShown(EquipBtn, true);
    if (!shopPanel) return;
    shopPanel->ShowUnlockBuy(skinIndex);
    shopPanel->ChoseBike(skinIndex, true);
    shopPanel->Display(skinIndex);
}

}  // namespace game
