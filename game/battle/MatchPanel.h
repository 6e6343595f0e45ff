#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/battle/OpponentSkins.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class EnemyIcon;
class ScreenArt;

// The battle intro: the player's avatar and the four opponents with their drawn names and skins,
// revealed one a second, then the ride scene in battle mode (5 s in all, game time). Opened from
// the menus and from the invitation between levels; GameMatchPanel is the re-match variant.
class MatchPanel : public engine::Component {
public:
    static constexpr float kRevealSeconds = 1;
    static constexpr int kBannerLocation = 2;

    MatchPanel() : MatchPanel(kMatchPanelDraw, false) {}

    engine::Handle<ScreenArt> playerHead;
    engine::Handle<engine::ui::Text> EnemyBuleNameTxt, EnemyPurpleNameTxt, EnemyYellowNameTxt, EnemyWhiteNameTxt;
    engine::Handle<engine::GameObject> EnemyOneGo, EnemyTwoGo, EnemyThreeGo, EnemyFourGo;
    std::array<engine::Handle<EnemyIcon>, 4> enemyIcons;  // Blue, Purple, Yellow, White

    void ShowAd();
    engine::Routine ShowEnemyIcon();

protected:
    MatchPanel(const OpponentSkinDraw& draw, bool rematch) : draw_(draw), rematch_(rematch) {}

    void Awake() override;
    void OnEnable() override;

private:
    void StartBattle();

    const OpponentSkinDraw draw_;
    const bool rematch_;
};

// The re-match from a battle result: skins from bikes 1..13 only.
class GameMatchPanel : public MatchPanel {
public:
    GameMatchPanel() : MatchPanel(kGameMatchPanelDraw, true) {}
};

}  // namespace game
