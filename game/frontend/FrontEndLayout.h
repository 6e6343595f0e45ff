#pragma once

#include <utility>

#include "engine/core/Math.h"
#include "engine/ui/Button.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class FocusNavigator;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class AttributePanel;
class LanguageLocalization;
class TrySkinPanel;
class NewMainPanel;
class RewardPanel;

// The front end's screens, built in code with the object names the game looks up: under `parent`
// a canvas "Canvas" holding the main menu "NewMainPanel" (with its settings drawer "SetContent"),
// the level select "NewSelectPanel", the shop "ShopPanel", the spin wheel "TurntablePanel", the
// coin-video screen "RewardPanel" and the two message pop-ups. Returns the main menu.
NewMainPanel& BuildFrontEndScreens(engine::Transform& parent);

// The loading screen "LoadPanel" on a canvas of its own in the current scene; it loads the front
// end once its bar is full.
engine::GameObject& BuildLoadingScreen();

// The skin-trial offer "TrySkinPanel" on the ride's canvas, hidden.
TrySkinPanel& BuildTrySkinScreen(engine::Transform& canvas);

namespace frontend_layout {

// Shared by the front end's builders (canvas units on the 1920 × 1080 reference).
struct Parts {
    engine::Transform& canvas;
    engine::GameObject& successMsg;
    engine::GameObject& failMsg;
};

// A full-screen page with its language switch and focus navigator, hidden.
struct Page {
    engine::GameObject& root;
    LanguageLocalization& languages;
    engine::ui::FocusNavigator& navigator;
};
Page MakePage(engine::Transform& canvas, const char* name, const char* english, const char* chinese);
// The coin counter of a page, top right: returns its text; `icon` gets the coin picture.
engine::ui::Text& CoinBar(engine::Transform& page, engine::GameObject*& icon, engine::ui::Button*& more);
// The back button of a page, top left.
engine::ui::Button& BackButton(engine::Transform& page);
template <typename Action>
void OnClick(engine::ui::Button& button, Action action) {
    button.onClick.AddListener(std::move(action));
}

// The four attribute bars with their labels, cells and frames.
void BuildBars(AttributePanel& panel, LanguageLocalization& languages, engine::Transform& parent);
RewardPanel& BuildRewardPanel(const Parts& parts);
// Where a skin island stands and for which bike (its videos are withdrawn from `needUnlockLevel` on).
struct IslandPlace {
    int bike;
    int needUnlockLevel;
    engine::Vec2 anchor;
    engine::Vec2 position;  // canvas units from the anchor
};
// "IslandSlot<bike>" holding the island "SkinIsland" and the plain display "SkinSelf" that takes
// its place once the bike is owned.
engine::GameObject& BuildSkinIsland(engine::Transform& page, LanguageLocalization& languages, const Parts& parts,
                                    const IslandPlace& place);
engine::GameObject& BuildShop(const Parts& parts, RewardPanel& reward, engine::GameObject& mainMenu);
engine::GameObject& BuildWheel(const Parts& parts, engine::GameObject& mainMenu);

// A weighted prize wheel with its spin button, for a layout to place under a canvas. It draws
// and shows a prize but pays none, so no screen of the game holds one.
inline constexpr const char* kPrizeWheelTemplate = "Prefabs/SpinWheel";
void RegisterPrizeWheelTemplate();

}  // namespace frontend_layout
}  // namespace game
