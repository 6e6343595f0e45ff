#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class RewardPanel;
class ScreenArt;

// The main menu: the coin counter, the bike in use, the buttons to ride, to the level select, the
// shop, the spin wheel and battle mode, and the settings drawer. When the front end loads it reads
// the remote switches into the game state, once.
class NewMainPanel : public engine::Component {
public:
    static constexpr float kDrawerOpenX = 360;  // canvas units
    static constexpr float kDrawerSeconds = 0.5f;
    static constexpr float kDrawerFlagDelay = 0.6f;  // s: the open flag flips after the slide
    static constexpr int kInvitationAdLocation = 3;
    static constexpr int kInvitationFromLevel = 2;  // highest level reached

    engine::Handle<engine::GameObject> setContent;
    engine::Handle<engine::GameObject> shopPanel, turntablePanel, selectPanel;
    // Battle mode's intro and lock screen, on this canvas.
    engine::Handle<engine::GameObject> matchPanel, AIUnlockPanel;
    // The battle invitation, every so many openings of the menu.
    engine::Handle<engine::GameObject> ChallengeMsg;
    engine::Handle<RewardPanel> rewardPanel;
    engine::Handle<engine::ui::Text> cointxt;
    engine::Handle<engine::GameObject> coinIcon;
    engine::Handle<ScreenArt> bikePicture;
    engine::Handle<engine::GameObject> watchVideoSuccessMsg, watchVideoFailMsg;
    bool openSetPanel = false;

    void SetBtnClick();
    void SetOpenSetPanel();
    void ShowShopPanel();
    void ShowMatchPanel();
    void JustShowMatchPanel();
    void ShowTurntablePanel();
    void ShowSelectPanel();
    void StartGame();
    void WatchVideoToGetCoin();

    // Opens a screen of the front end by name: "main", "levels", "shop", "wheel", "settings".
    // False for another name.
    bool Open(std::string_view screen);
    // The scene's main menu, if the front end is up.
    static NewMainPanel* Find();

    static void ReadRemoteSwitches();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void OfferBattle();
    void ShowOnly(const engine::Handle<engine::GameObject>& screen);
};

}  // namespace game
