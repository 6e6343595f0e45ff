#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class AttributePanel;
class NewBikeGrid;
class RewardPanel;
class ScreenArt;
class ScrollRectSnapController;

// The shop: one entry per bike, the displayed bike drawn large with its attribute bars, and the
// buttons to buy it with coins, try it for one ride after a video, or ride the bike in use.
// Short of coins, it opens the coin-video screen.
class ShopPanel : public engine::Component {
public:
    static constexpr float kUnlockMaskSeconds = 2;

    engine::Handle<engine::ui::Text> cointxt;
    engine::Handle<engine::GameObject> coinIcon;
    engine::Handle<engine::GameObject> watchVideoSuccessMsg, watchVideoFailMsg;
    std::vector<engine::Handle<NewBikeGrid>> newBikeGridList;         // bike i + 1 (bike 1 included)
    std::vector<engine::Handle<engine::GameObject>> choseLightsList;  // bike i + 1 selected
    engine::Handle<RewardPanel> rewardPanel;
    engine::Handle<engine::GameObject> trySkinBtn, BuyBtn, StartGameBtn;
    engine::Handle<engine::ui::Text> BuyBtnPriceTxt;
    engine::Handle<engine::GameObject> Mask;
    std::vector<engine::Handle<engine::Animator>> bikeAni;  // the unlock animation of bike i + 2
    engine::Handle<AttributePanel> attributePanel;
    engine::Handle<ScreenArt> bikePicture;
    engine::Handle<engine::ui::Text> bikeName;
    engine::Handle<ScrollRectSnapController> cards;
    // The screen shown again when the shop closes.
    engine::Handle<engine::GameObject> returnTo;

    int showBikeIndex = 1;

    void Close();
    void ChoseBike(int skinIndex, bool isUnlock);
    void TrySkinBtnClick();
    void WatchVideoToGetCoin();
    void BuyBike();
    void ShowUnlockBuy(int skinIndex);
    void CloseMask();
    // Rides the displayed bike: on trial when it is locked and its video paid, else put in use.
    void StartGame();
    // Puts the bike on display: picture, name, bars and the buttons that fit it.
    void Display(int bikeId);
    NewBikeGrid* Grid(int bikeId) const;

protected:
    void OnEnable() override;
    void Update() override;
};

// One entry of the shop: a bike's card with its price, lock and in-use mark.
class NewBikeGrid : public engine::Component {
public:
    int skinIndex = 1;
    int price = 0;
    engine::Handle<engine::GameObject> ChoseLight, Mask, EquipBtn;
    engine::Handle<ShopPanel> shopPanel;

    // The entry is tapped: shows the bike and, when owned, puts it in use.
    void ChoseBike();
    // Buys the bike with coins in one saved transaction; short of coins, opens the coin-video screen.
    // True when bought.
    bool Buy();
    void UnlockSkin();

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace game
