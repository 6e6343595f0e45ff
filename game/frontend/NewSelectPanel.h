#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
namespace ui {
class FocusNavigator;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class ScrollRectSnapController;

// The level select: pages of five level buttons; a level that is open starts a ride.
class NewSelectPanel : public engine::Component {
public:
    static constexpr int kLevelsPerPage = 5;
    static constexpr int kCustomAds[3] = {1, 2, 3};  // ad locations shown while the select is up

    engine::Handle<ScrollRectSnapController> pages;
    engine::Handle<engine::GameObject> returnTo;
    engine::Handle<engine::ui::FocusNavigator> navigator;

    // Starts the level, if it is open.
    void LoadScene(int levelnum);
    void Close();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// One level button: its number, the best stars, a lock while the level is closed, the arrow on
// the level to play next.
class LevelGridOne : public engine::Component {
public:
    static constexpr float kRefreshDelay = 0.01f;  // s: after the page list numbered the buttons

    int selfLevel = 1;
    std::array<engine::Handle<engine::GameObject>, 3> starList;
    engine::Handle<engine::GameObject> StarList, lightFrame, ChoseArrow, lockImg;
    engine::Handle<engine::ui::Text> number;
    engine::Handle<NewSelectPanel> selectPanel;

    void Refresh();

protected:
    void OnEnable() override;
};

}  // namespace game
